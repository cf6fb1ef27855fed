/*
 * Runs the program's first window: the start-up checks, the start window and the menu actions that
 * need no open entity. runStartWindow returns early with the checks' exit code. Otherwise it shows
 * the window, hands it the running-copy lock and queues the command-line entity for when the event
 * loop starts. The new, open and delete actions first release any entity still open. An accepted
 * new or open leads into showEntity, which alternates between the main window and the entity
 * window. Closing the window also releases the open entity.
 */
#include "ui/shell/start_window.h"

#include "ui/common/action_looks.h"
#include "ui/common/app_state.h"
#include "ui/common/help_window.h"
#include "ui/common/messages.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui/entity/entity_window.h"
#include "ui/entity/open_entity_window.h"
#include "ui/printing/page_setup_window.h"
#include "ui/printing/printer_mode_window.h"
#include "ui/reports/report_outputs.h"
#include "ui/settings/today_date_window.h"
#include "ui/settings/user_options_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/startup_checks.h"
#include "ui_start_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLockFile>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <optional>
#include <utility>

namespace vardelin::ui {

namespace {

// The start window's picture: a ledger page with a falling column chart, the
// written-down value year by year.
QPixmap ledgerPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 64-unit square and scaled by u, so the 64 and 160 pixel pictures
    // match; at size 160, u is 2.5.
    const qreal u = size / 64.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x79));
    p.drawRoundedRect(QRectF(2 * u, 2 * u, 60 * u, 60 * u), 10 * u, 10 * u);
    p.setBrush(QColor(0xfa, 0xfa, 0xf5));
    p.drawRect(QRectF(13 * u, 9 * u, 38 * u, 46 * u));
    p.setPen(QPen(QColor(0xb8, 0xc4, 0xd0), 1.2 * u));
    // Four ruled lines run from x 17 to 47 units, at y 15, 20, 25 and 30.
    for (int row = 0; row < 4; ++row)
        p.drawLine(QPointF(17 * u, (15 + row * 5) * u), QPointF(47 * u, (15 + row * 5) * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    // Five bars, each 4.6 units wide with their left edges 6.2 units apart, share a base at y 51;
    // each top is 51 minus its height, so the first bar runs from 31 to 51.
    const qreal heights[] = {20, 15, 11, 8, 6};
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF((17 + i * 6.2) * u, (51 - heights[i]) * u, 4.6 * u, heights[i] * u));
    return pixmap;
}

} // namespace

int runStartWindow(AppState& state, Messages& messages) {
    std::unique_ptr<QLockFile> lock;
    // A value here means the program must end: 1 after a refused date separator, 0 when the user
    // does not want a second copy. lock is filled only when it was taken.
    if (std::optional<int> end = runStartUpChecks(state, messages, lock)) return *end;
    // Runs only after the checks, so the date order is already settled.
    writeFirstStartDemo(state, messages);
    StartWindow window(state, messages);
    window.keepInstanceLock(std::move(lock));
    window.show();
    // A zero-delay timer fires once QApplication::exec has started the event loop, so the start
    // window is on screen before the open window appears.
    QTimer::singleShot(0, &window, &StartWindow::openCommandLineEntity);
    return QApplication::exec();
}

StartWindow::StartWindow(AppState& state, Messages& messages, QWidget* parent)
    : QMainWindow(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::StartWindow>()) {
    form_->setupUi(this);
    setWindowTitle(QString::fromStdString("VARDELIN Version " + state_.settings.programVersion));
    setWindowIcon(QIcon(ledgerPicture(64)));
    form_->picture->setPixmap(ledgerPicture(160));
    form_->versionLabel->setText(
        QString::fromStdString("Version " + state_.settings.programVersion));
    // The toolbar's pictures are the style's own.
    const QStyle* s = style();
    form_->newLedgerTool->setIcon(toolbarIcon(s, QStyle::SP_FileIcon));
    form_->openExistingTool->setIcon(toolbarIcon(s, QStyle::SP_DialogOpenButton));
    form_->exitTool->setIcon(toolbarIcon(s, QStyle::SP_DialogCloseButton));
    disableEmptyMenus(form_->menuBar);
    connectActions();
    // Escape closes the window through the same handler as Exit.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &StartWindow::onExit);
    centreOnScreen(this);
}

StartWindow::~StartWindow() = default;

// The window owns the lock until it is destroyed; an empty pointer, meaning no lock was taken, is
// kept as given.
void StartWindow::keepInstanceLock(std::unique_ptr<QLockFile> lock) {
    instanceLock_ = std::move(lock);
}

void StartWindow::connectActions() {
    // The items without a handler stay disabled: their windows are not part
    // of the program yet.
    const std::pair<QAction*, void (StartWindow::*)()> handlers[] = {
        {form_->newEntity, &StartWindow::onNewEntity},
        {form_->newLedgerTool, &StartWindow::onNewEntity},
        {form_->openExistingEntity, &StartWindow::onOpenExistingEntity},
        {form_->openExistingTool, &StartWindow::onOpenExistingEntity},
        {form_->restoreEntity, &StartWindow::onRestoreEntity},
        {form_->deleteExistingEntity, &StartWindow::onDeleteExistingEntity},
        {form_->exitMenu, &StartWindow::onExit},
        {form_->exitTool, &StartWindow::onExit},
        {form_->systemUtilities, &StartWindow::onSystemUtilities},
        {form_->setTodaysDate, &StartWindow::onSetTodaysDate},
        {form_->printerSelection, &StartWindow::onPrinterSelection},
        {form_->pageSetup, &StartWindow::onPageSetup},
        {form_->exerciseDisplay, &StartWindow::onExerciseDisplay},
        {form_->exercisePrint, &StartWindow::onExercisePrint},
        {form_->exerciseTextFile, &StartWindow::onExerciseTextFile},
        {form_->exerciseMode, &StartWindow::onPrinterSelection},
        {form_->helpContents, &StartWindow::onHelpContents}};
    // Several actions share one handler: each toolbar tool and its menu item, and exerciseMode
    // with printer selection.
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connectHelpItems();
}

// Searches all child actions for exact caption text, including the ampersand; returns the first
// match or nullptr.
QAction* StartWindow::action(const QString& caption) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == caption) return a;
    return nullptr;
}

void StartWindow::openCommandLineEntity() {
    // A blank or all-space code means nothing to open. showNormal restores a minimised window
    // before the open window appears.
    if (QString::fromStdString(state_.commandLineEntity).trimmed().isEmpty()) return;
    showNormal();
    onOpenExistingEntity();
}

void StartWindow::releaseOpenEntity() {
    // Does nothing when no entity is open. A failed release is reported as an error but does not
    // stop the caller.
    if (!state_.entity.entityOpen) return;
    if (Status s = state_.entity.releaseEntityAsStored(); !s)
        showFailure(messages_, MessageKind::Error, s);
}

void StartWindow::showEntity() {
    // Each pass builds a fresh main window. Only the EditEntity outcome opens the entity window
    // and loops back; any other outcome leaves.
    for (;;) {
        MainWindow main(state_, messages_, this);
        const int outcome = main.exec();
        if (outcome != MainWindow::EditEntity) break;
        // The main window has released the entity; OK or Cancel of the entity
        // window both lead back to the main window.
        EntityWindow edit(state_, messages_, EntityWindow::Mode::EditDetails, this);
        edit.exec();
    }
}

void StartWindow::onNewEntity() {
    releaseOpenEntity();
    EntityWindow window(state_, messages_, EntityWindow::Mode::NewEntity, this);
    if (window.exec() == QDialog::Accepted) showEntity();
}

void StartWindow::onOpenExistingEntity() {
    // The wait cursor covers the release and the building of the open window. It is reset before
    // exec, so the dialog is used with the normal cursor; std::optional allows ending it early.
    std::optional<WaitCursor> wait(std::in_place);
    releaseOpenEntity();
    OpenEntityWindow window(state_, messages_, OpenEntityWindow::Access::Open, this);
    wait.reset();
    if (window.exec() == QDialog::Accepted) showEntity();
}

void StartWindow::onDeleteExistingEntity() {
    std::optional<WaitCursor> wait(std::in_place);
    releaseOpenEntity();
    OpenEntityWindow window(state_, messages_, OpenEntityWindow::Access::Delete, this);
    wait.reset();
    window.exec();
}

void StartWindow::onExit() {
    close();
}

void StartWindow::onSystemUtilities() {
    UserOptionsWindow window(state_, messages_, this);
    window.exec();
    // A directory chosen in the window takes effect at once.
    state_.settings.workDirectory =
        readWorkDirectory(state_.profile, state_.settings.programFolder);
}

void StartWindow::onSetTodaysDate() {
    TodayDateWindow window(state_, messages_, this);
    window.exec();
}

void StartWindow::onPrinterSelection() {
    PrinterModeWindow window(state_, this);
    window.exec();
}

void StartWindow::onPageSetup() {
    PageSetupWindow window(state_, messages_, this);
    window.exec();
}

void StartWindow::onExerciseDisplay() {
    produceExercise(ReportOutput::Display);
}

void StartWindow::onExercisePrint() {
    produceExercise(ReportOutput::Print);
}

void StartWindow::onExerciseTextFile() {
    produceExercise(ReportOutput::TextFile);
}

void StartWindow::produceExercise(ReportOutput output) {
    // The exercise is read from the program folder: it needs no entity, and
    // the start window is only usable while none is open.
    Entity none(state_.settings);
    // The report gets an entity built from settings alone, with no entity opened.
    produceReport(output, state_, messages_, none, ReportNo::Familiarisation, ReportOptions{},
                  this);
}

void StartWindow::onHelpContents() {
    showHelp(state_, this, 1);
}

// The open entity is released and the close is always accepted, which ends the program.
void StartWindow::closeEvent(QCloseEvent* event) {
    releaseOpenEntity();
    event->accept();
}

} // namespace vardelin::ui
