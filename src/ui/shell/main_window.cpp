#include "shell/main_window.h"

#include "common/app_state.h"
#include "common/help_window.h"
#include "common/messages.h"
#include "common/text_conversion.h"
#include "common/window_placement.h"
#include "engine/cpi_window.h"
#include "store/control.h"
#include "store/entity_session.h"
#include "store/index_rebuild.h"
#include "store/system_check.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace vardelin::ui {
namespace {

// The report windows are not part of the program yet; their commands stay
// visible but cannot be chosen.
constexpr bool kReportWindowsReady = false;

QLabel* valueLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(40, 'x')));
    return label;
}

// A command whose window is not part of the program yet.
QAction* notYet(QMenu* menu, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setEnabled(false);
    return action;
}

} // namespace

bool otherDetailsReportAvailable(const Control& control) {
    return control.optionalDataInput != "N";
}

MainWindow::MainWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages) {
    setWindowTitle("VARDELIN");

    auto* menuBar = new QMenuBar;
    buildMenus(menuBar);
    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    buildToolBar(toolBar);

    entityValue_ = valueLabel("entity");
    nameValue_ = valueLabel("name");
    totalValue_ = valueLabel("totalAssets");
    yearStartValue_ = valueLabel("yearStart");
    yearEndValue_ = valueLabel("yearEnd");
    auto* details = new QGroupBox("Details of Currently Loaded Entity");
    auto* form = new QFormLayout(details);
    form->addRow("Entity", entityValue_);
    form->addRow("Name", nameValue_);
    form->addRow("Total Assets", totalValue_);
    form->addRow("Year Start Date", yearStartValue_);
    form->addRow("Year End Date", yearEndValue_);

    auto* help = new QPushButton("&Help");
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, &MainWindow::onHelp);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(toolBar);
    layout->addWidget(details);
    layout->addLayout(buttons);

    // Wide enough for the whole menu bar on one line.
    const QMargins margins = layout->contentsMargins();
    setMinimumWidth(menuBar->sizeHint().width() + margins.left() + margins.right());

    centreOnScreen(this);
    load();
}

void MainWindow::buildMenus(QMenuBar* menuBar) {
    auto top = [&](const QString& caption) {
        QAction* action = menuBar->addAction(caption);
        action->setEnabled(false);
        return action;
    };
    top("&Add/Edit Asset");
    top("&Disposal of Asset");

    QMenu* reports = menuBar->addMenu("&Reports");
    notYet(reports, "&Depreciation Schedule");
    notYet(reports, "&Journal Entries");
    notYet(reports, "&Asset Movement Report");
    notYet(reports, "&Capital Gains Report");
    notYet(reports, "De&preciation Calc Analysis");
    notYet(reports, "L&ist Assets");
    otherDetailsReport_ = notYet(reports, "&Other Details Report");
    notYet(reports, "&List Asset Ledgers in Work Area");

    QMenu* period = menuBar->addMenu("New &Period");
    notYet(period, "New &Year");
    notYet(period, "New &Month");

    top("E&mail Data");

    QMenu* utilities = menuBar->addMenu("&Utilities");
    notYet(utilities, "&Delete an Asset");
    connect(utilities->addAction("&Edit Entity Details"), &QAction::triggered, this,
            &MainWindow::onEditEntityDetails);
    notYet(utilities, "E&xport Data");
    notYet(utilities, "Impor&t Assets");
    connect(utilities->addAction("&Update CPI Table"), &QAction::triggered, this,
            &MainWindow::onUpdateCpiTable);
    notYet(utilities, "Default Report &Options");
    notYet(utilities, "&Backup Entity");
    notYet(utilities, "D&uplicate Entity");
    notYet(utilities, "&Rename Entity");
    connect(utilities->addAction("Re-Build &Index"), &QAction::triggered, this,
            &MainWindow::onRebuildIndex);
    notYet(utilities, "&Change Commencement Date");
    notYet(utilities, "C&hange Method");
    notYet(utilities, "Change &Ledger Details");
    notYet(utilities, "Change Classification");
    connect(utilities->addAction("Compress Record File"), &QAction::triggered, this,
            &MainWindow::onCompressRecordFile);
    notYet(utilities, "&System Check");

    connect(menuBar->addAction("&Exit"), &QAction::triggered, this, &MainWindow::onExit);
}

void MainWindow::buildToolBar(QToolBar* toolBar) {
    const QStyle* style = this->style();
    auto button = [&](QStyle::StandardPixmap icon, const QString& text, bool ready) {
        QAction* action = toolBar->addAction(style->standardIcon(icon), text);
        action->setEnabled(ready);
        return action;
    };
    button(QStyle::SP_FileDialogNewFolder, "Add Assets", false);
    button(QStyle::SP_FileDialogDetailedView, "Print Reports", false);
    button(QStyle::SP_DialogSaveButton, "Save", false);
    button(QStyle::SP_DialogApplyButton, "Sell Asset", false);
    connect(button(QStyle::SP_DialogCloseButton, "Exit", true), &QAction::triggered, this,
            &MainWindow::onExit);
}

void MainWindow::load() {
    // Opens the files, marks the entity in use ("XGB") and rebuilds the index
    // when its record count or code width disagrees. Failures are shown there;
    // the window opens all the same. A record that cannot be read is always
    // reported by its reader, so there is no quiet reading to switch off.
    loadEntity(state_.entity, messages_);
    otherDetailsReport_->setEnabled(kReportWindowsReady &&
                                    otherDetailsReportAvailable(state_.entity.control));
    showDetails();
}

void MainWindow::showDetails() {
    const Control& control = state_.entity.control;
    entityValue_->setText(toQString(state_.entity.entityCode));
    nameValue_->setText(toQString(control.registerTitle));
    totalValue_->setText(QString::number(control.recordCount));
    yearStartValue_->setText(toQString(control.yearStartDate));
    yearEndValue_->setText(toQString(control.yearEndDate));
}

void MainWindow::onEditEntityDetails() {
    state_.newEntityMode = false;
    done(EditEntity);
}

void MainWindow::onUpdateCpiTable() {
    CpiWindow window(state_, messages_, this);
    window.exec();
}

void MainWindow::onRebuildIndex() {
    rebuildIndex(state_.entity, messages_);
    showDetails();
}

void MainWindow::onCompressRecordFile() {
    Status s = compressRecordFile(state_.entity, messages_);
    if (!s && s.error != errors::refused && s.error != errors::cancelled)
        messages_.message(MessageKind::Error, s.message);
    showDetails();
}

void MainWindow::onHelp() {
    showHelp(state_, this, 1);
}

void MainWindow::onExit() {
    reject();
}

void MainWindow::done(int result) {
    // Closing by any route releases the entity: "RGB" in its control file.
    if (state_.entity.entityOpen) {
        if (Status s = state_.entity.releaseEntity(); !s)
            messages_.message(MessageKind::Error, s.message);
    }
    QDialog::done(result);
}

} // namespace vardelin::ui
