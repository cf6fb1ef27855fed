#include "ui/shell/main_window.h"

#include "foundation/text.h"
#include "reports/report_run.h"
#include "store/control.h"
#include "store/entity_session.h"
#include "store/index_rebuild.h"
#include "store/system_check.h"
#include "store/transaction.h"
#include "ui/assets/asset_window.h"
#include "ui/assets/delete_asset_window.h"
#include "ui/assets/disposal_window.h"
#include "ui/common/action_looks.h"
#include "ui/common/app_state.h"
#include "ui/common/help_window.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/engine/cpi_window.h"
#include "ui/maintenance/system_check_window.h"
#include "ui/reports/calculation_analysis_window.h"
#include "ui/reports/default_answers_window.h"
#include "ui/reports/ledger_selection_window.h"
#include "ui/reports/print_selection_window.h"
#include "ui_main_window.h"

#include <QStyle>

#include <utility>

namespace vardelin::ui {
bool otherDetailsReportAvailable(const Control& control) {
    return control.optionalDataInput != YesNo::No;
}

MainWindow::MainWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::MainWindow>()) {
    form_->setupUi(this);
    layout()->setMenuBar(form_->menuBar);
    // The toolbar's pictures are the style's own.
    const QStyle* style = this->style();
    const std::pair<QAction*, QStyle::StandardPixmap> icons[] = {
        {form_->addAssetsTool, QStyle::SP_FileDialogNewFolder},
        {form_->printReportsTool, QStyle::SP_FileDialogDetailedView},
        {form_->saveTool, QStyle::SP_DialogSaveButton},
        {form_->sellAssetTool, QStyle::SP_DialogApplyButton},
        {form_->exitTool, QStyle::SP_DialogCloseButton}};
    for (const auto& [action, icon] : icons) action->setIcon(toolbarIcon(style, icon));
    connectActions();

    // Wide enough for the whole menu bar on one line.
    const QMargins margins = layout()->contentsMargins();
    setMinimumWidth(form_->menuBar->sizeHint().width() + margins.left() + margins.right());

    centreOnScreen(this);
    load();
}

MainWindow::~MainWindow() = default;

void MainWindow::connectActions() {
    connect(form_->addEditAsset, &QAction::triggered, this, &MainWindow::onAddEditAsset);
    connect(form_->addAssetsTool, &QAction::triggered, this, &MainWindow::onAddEditAsset);
    connect(form_->disposalOfAsset, &QAction::triggered, this, &MainWindow::onDisposalOfAsset);
    connect(form_->sellAssetTool, &QAction::triggered, this, &MainWindow::onDisposalOfAsset);
    connect(form_->deleteAsset, &QAction::triggered, this, &MainWindow::onDeleteAsset);
    connect(form_->editEntityDetails, &QAction::triggered, this, &MainWindow::onEditEntityDetails);
    connect(form_->updateCpiTable, &QAction::triggered, this, &MainWindow::onUpdateCpiTable);
    connect(form_->rebuildIndex, &QAction::triggered, this, &MainWindow::onRebuildIndex);
    connect(form_->compressRecordFile, &QAction::triggered, this,
            &MainWindow::onCompressRecordFile);
    connect(form_->systemCheck, &QAction::triggered, this, [this] {
        SystemCheckWindow window(state_, messages_, this);
        window.exec();
        showDetails();
    });
    connectChangeWindows();
    connectMailWindow();
    connectArchiveWindows();
    connect(form_->depreciationCalcAnalysis, &QAction::triggered, this, [this] {
        if (!assetsInRegister()) return;
        CalculationAnalysisWindow window(state_, messages_, this);
        window.exec();
    });
    const std::pair<QAction*, ReportNo> reports[] = {
        {form_->depreciationSchedule, ReportNo::DepreciationSchedule},
        {form_->printReportsTool, ReportNo::DepreciationSchedule},
        {form_->journalEntries, ReportNo::Journals},
        {form_->assetMovementReport, ReportNo::Movement},
        {form_->capitalGainsReport, ReportNo::CapitalProfits},
        {form_->listAssets, ReportNo::ListAssets},
        {form_->otherDetailsReport, ReportNo::OtherDetails},
        {form_->listAssetLedgers, ReportNo::ListEntities}};
    for (const auto& [action, reportNo] : reports)
        connect(action, &QAction::triggered, this,
                [this, reportNo] { openReportSelection(reportNo); });
    connect(form_->defaultReportOptions, &QAction::triggered, this,
            &MainWindow::onDefaultReportOptions);
    connectInterchangeWindows();
    connect(form_->exitMenu, &QAction::triggered, this, &MainWindow::onExit);
    connect(form_->exitTool, &QAction::triggered, this, &MainWindow::onExit);
    connect(form_->helpButton, &QPushButton::clicked, this, &MainWindow::onHelp);
}

void MainWindow::load() {
    // Opens the files, marks the entity in use ("XGB") and rebuilds the index
    // when its record count or code width disagrees. Failures are shown there;
    // the window opens all the same. A record that cannot be read is always
    // reported by its reader, so there is no quiet reading to switch off.
    loadEntity(state_.entity, messages_);
    if (!state_.entity.entityOpen) {
        // Not marked in use here (another running copy holds it, error 70, or
        // its files could not be opened): the window only shows the entity,
        // so nothing here can write over what the other copy saves.
        setWindowTitle("VARDELIN - Read Only");
        for (QAction* writing :
             {form_->addEditAsset, form_->addAssetsTool, form_->disposalOfAsset,
              form_->sellAssetTool, form_->deleteAsset, form_->editEntityDetails,
              form_->updateCpiTable, form_->rebuildIndex, form_->compressRecordFile, form_->newYear,
              form_->newMonth, form_->changeCommencementDate, form_->changeMethod,
              form_->changeLedgerDetails, form_->changeClassification, form_->defaultReportOptions,
              form_->importAssets})
            writing->setEnabled(false);
        form_->systemCheck->setEnabled(false); // its scan repairs records
        form_->emailData->setEnabled(false);   // it marks the control file
        disableArchiveItems();
    }
    form_->otherDetailsReport->setEnabled(otherDetailsReportAvailable(state_.entity.control));
    disableEmptyMenus(form_->menuBar);
    showDetails();
}

void MainWindow::showDetails() {
    const Control& control = state_.entity.control;
    // Codes are shown in capitals, as the open window lists them, whatever
    // spelling the files were created with.
    form_->entity->setText(toQString(upperAscii(state_.entity.entityCode)));
    form_->name->setText(toQString(control.registerTitle));
    form_->totalAssets->setText(QString::number(control.recordCount));
    form_->yearStart->setText(toQString(control.yearStartDate));
    form_->yearEnd->setText(toQString(control.yearEndDate));
}

void MainWindow::onAddEditAsset() {
    // Open to a register without assets too: this is where the first is added.
    AssetWindow window(state_, messages_, this);
    connect(&window, &AssetWindow::assetCountChanged, this, [this] { showDetails(); });
    window.exec();
    showDetails();
}

bool MainWindow::assetsInRegister() {
    if (state_.entity.control.recordCount > 0) return true;
    messages_.message(MessageKind::Error, kNoAssetsInRegister);
    return false;
}

void MainWindow::openReportSelection(ReportNo reportNo) {
    if (reportNo == ReportNo::ListEntities) {
        LedgerSelectionWindow window(state_, messages_, this);
        window.exec();
        return;
    }
    if (reportNeedsAssets(reportNo) && !assetsInRegister()) return;
    PrintSelectionWindow window(state_, messages_, reportNo, this);
    window.exec();
    showDetails(); // assets may have been added from it
}

void MainWindow::onDefaultReportOptions() {
    DefaultAnswersWindow window(state_, messages_, this);
    window.exec();
}

void MainWindow::onDisposalOfAsset() {
    if (!assetsInRegister()) return;
    DisposalWindow window(state_, messages_, this);
    window.exec();
    showDetails();
}

void MainWindow::onDeleteAsset() {
    if (!assetsInRegister()) return;
    DeleteAssetWindow window(state_, messages_, this);
    window.exec();
    showDetails();
}

void MainWindow::onEditEntityDetails() {
    done(EditEntity);
}

void MainWindow::onUpdateCpiTable() {
    CpiWindow window(state_, messages_, this);
    window.exec();
}

void MainWindow::onRebuildIndex() {
    // One transaction: a rebuild cut short leaves the index it started from.
    WriteScope scope(state_.entity);
    showFailure(messages_, MessageKind::Error,
                scope.finish(rebuildIndex(state_.entity, messages_)));
    showDetails();
}

void MainWindow::onCompressRecordFile() {
    // One transaction, so the entity stays locked while the record file is
    // closed and replaced.
    WriteScope scope(state_.entity);
    Status s = scope.finish(compressRecordFile(state_.entity, messages_));
    showFailure(messages_, MessageKind::Error, std::move(s));
    showDetails();
}

void MainWindow::onHelp() {
    showHelp(state_, this, 1);
}

void MainWindow::onExit() {
    reject();
}

void MainWindow::done(int result) {
    // Closing by any route releases the entity: "RGB" in its control file, read
    // afresh so that only the marker changes.
    if (state_.entity.entityOpen) {
        if (Status s = state_.entity.releaseEntityAsStored(); !s)
            showFailure(messages_, MessageKind::Error, s);
    }
    QDialog::done(result);
}

} // namespace vardelin::ui
