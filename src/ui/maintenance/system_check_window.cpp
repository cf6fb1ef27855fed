/*
 * Runs the entity's system check from a dialog. The constructor opens the entity files and the
 * index control to show the index version. Run Test calls runSystemTest and fills the count
 * labels. Scan walks the record file through scanRecordFile inside one WriteScope; its step
 * callback updates the progress labels and pumps events so Abort and closing still work, and a
 * ScanPrompter turns the scan's messages and questions into mismatch lines. While a scan runs,
 * done only requests an abort, and onScan closes the window when it ends. List Keys prepares the
 * key listing and shows it in a DisplayWindow.
 */
#include "ui/maintenance/system_check_window.h"

#include "foundation/text.h"
#include "store/key_index.h"
#include "store/transaction.h"
#include "ui/common/app_state.h"
#include "ui/common/help_window.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui/reports/display_window.h"
#include "ui/reports/prepared_report.h"
#include "ui_system_check_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace vardelin::ui {
namespace {

constexpr const char* kStatusReport = "System Status Report";
constexpr const char* kStatusInProgress = "System Status Report in Progress";
constexpr int kHelpContext = 25; // the help page of this window
// Compared as text with what the scan asks, so it must match the question scanRecordFile sends
// word for word.
constexpr const char* kRepairQuestion = "Make Record Code same as Index Code?";

} // namespace

// What the scan asks and shows goes to the window's messages; before it, the
// mismatch the scan met is shown in the three lists, and a record left as it
// was puts the problem text in the status panel.
class SystemCheckWindow::ScanPrompter : public Prompter {
public:
    explicit ScanPrompter(SystemCheckWindow& window) : window_(window) {}

    ScanProgress current;       // the key being scanned
    bool inLoop = false;        // between the first key and the end of the walk
    bool writeAnswered = false; // the current key's record is to be repaired

    // A message shown during the walk is taken to concern the current key, so the key's mismatch
    // line is added before the message appears.
    void message(MessageKind kind, std::string_view text) override {
        if (inLoop) addCurrentMismatch();
        window_.messages_.message(kind, text);
    }
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override {
        // Only the repair question adds a line and may set the problem status; any other question
        // passes through, though its answer also lands in writeAnswered.
        if (inLoop && text == kRepairQuestion) addCurrentMismatch();
        writeAnswered = window_.messages_.askYesNo(kind, text, defaultNo);
        // A declined repair leaves the record unchanged, so the status panel shows the problem
        // text.
        if (inLoop && text == kRepairQuestion && !writeAnswered) window_.setStatus(kProblemText);
        return writeAnswered;
    }
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override {
        return window_.messages_.input(title, prompt, proposed);
    }
    void beep() override {
        // A beep during the walk brings the lists into view without adding a line.
        if (inLoop) window_.showMismatchLists(true);
        window_.messages_.beep();
    }

private:
    void addCurrentMismatch() {
        // The read's status is discarded; an unreadable record shows the code of a
        // default-constructed Asset.
        Asset asset;
        (void)window_.state_.entity.GetRecord(current.recordNo, asset);
        window_.addMismatchLine(asset.assetCode, trim(current.key), current.recordNo);
    }
    SystemCheckWindow& window_;
};

SystemCheckWindow::SystemCheckWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::SystemCheckWindow>()) {
    form_->setupUi(this);
    connect(form_->runTestButton, &QPushButton::clicked, this, &SystemCheckWindow::onRunTest);
    connect(form_->scanButton, &QPushButton::clicked, this, &SystemCheckWindow::onScan);
    connect(form_->abortButton, &QPushButton::clicked, this, &SystemCheckWindow::onAbort);
    connect(form_->listKeysButton, &QPushButton::clicked, this, &SystemCheckWindow::onListKeys);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);

    form_->scanFrame->hide();
    form_->carLimitFrame->hide();
    Entity& entity = state_.entity;
    // The index is built here only to read its tree control; a code width of 2 marks the seven-bit
    // index version shown before any test runs.
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    // Each step runs only when the one before it succeeded, so only the first failure is shown,
    // and the window opens anyway.
    Status opened = entity.openEntityFiles();
    if (opened) opened = index.getTreeControl();
    if (opened) opened = entity.GetControl();
    if (!opened) showFailure(messages_, MessageKind::Error, opened);
    setStatus(kStatusReport);
    SystemTestResult version;
    version.sevenBitIndex = index.codeWidth == 2;
    form_->indexVersion->setText(QString::fromLatin1(version.indexVersionText()));
    centreOnScreen(this);
}

SystemCheckWindow::~SystemCheckWindow() = default;

void SystemCheckWindow::done(int result) {
    // Accept, reject and Escape all end here. During a scan the result is saved and an abort
    // requested, and onScan finishes by calling QDialog::done with that result.
    if (scanning_) {
        scanAbort_ = true;
        closeAfterScan_ = true;
        closeResult_ = result;
        return;
    }
    QDialog::done(result);
}

void SystemCheckWindow::keyPressEvent(QKeyEvent* event) {
    // The window's notes send the user to the help with F1.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        showHelp(state_, this, kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void SystemCheckWindow::setStatus(const std::string& text) {
    form_->statusPanel->setText(toQString(text));
}

// Abort is left out on purpose: it is enabled only while a scan runs.
void SystemCheckWindow::setCommandsEnabled(bool enabled) {
    for (QPushButton* command : {form_->runTestButton, form_->scanButton, form_->listKeysButton})
        command->setEnabled(enabled);
}

void SystemCheckWindow::onRunTest() {
    SystemTestResult result;
    Status status;
    {
        // The wait cursor is scoped to the test, so it is gone before any failure box appears.
        WaitCursor wait;
        form_->scanFrame->hide();
        setStatus(kStatusInProgress);
        status = runSystemTest(state_.entity, result);
    }
    if (!status) {
        showFailure(messages_, MessageKind::Error, std::move(status)); // beeps first
        return;
    }
    showTestResult(result);
}

void SystemCheckWindow::showTestResult(const SystemTestResult& r) {
    form_->indexCountIndex->setNum(r.indexCount);
    // keysWalked fills both second columns, so each can be compared with indexCount and
    // recordCount.
    form_->indexCountRecord->setNum(r.keysWalked);
    form_->recordCountIndex->setNum(r.recordCount);
    form_->recordCountRecord->setNum(r.keysWalked);
    form_->blankCodes->setNum(r.blankCodes);
    form_->blankDescriptions->setNum(r.blankDescriptions);
    form_->blankDescriptionList->clear();
    for (const std::string& code : r.blankDescriptionCodes)
        form_->blankDescriptionList->addItem(toQString(code));
    form_->carLimitList->clear();
    for (const std::string& code : r.carsWithoutLimit)
        form_->carLimitList->addItem(toQString(code));
    form_->carLimitFrame->setVisible(!r.carsWithoutLimit.empty());
    form_->indexVersion->setText(QString::fromLatin1(r.indexVersionText()));
    setStatus(r.statusText);
}

// Prepares the frame for a new scan; the mismatch lists stay hidden until the first mismatch shows
// them.
void SystemCheckWindow::resetScanFrame(int totalRecords) {
    form_->scanCode->clear();
    form_->scanRecord->setNum(0);
    form_->scanTotal->setNum(0);
    form_->totalRecords->setNum(totalRecords);
    form_->mismatchWarning->clear();
    for (QListWidget* list : {form_->recordCodeList, form_->indexCodeList, form_->recordNumberList})
        list->clear();
    showMismatchLists(false);
}

void SystemCheckWindow::showMismatchLists(bool shown) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             form_->codeMismatchLabel, form_->recordCodeLabel, form_->indexCodeLabel,
             form_->recordNumberLabel, form_->recordCodeList, form_->indexCodeList,
             form_->recordNumberList})
        w->setVisible(shown);
}

void SystemCheckWindow::addMismatchLine(const std::string& recordCode, const std::string& indexCode,
                                        int recordNo) {
    // The lists become visible with the first line added.
    showMismatchLists(true);
    form_->recordCodeList->addItem(toQString(trim(recordCode)));
    form_->indexCodeList->addItem(toQString(indexCode));
    form_->recordNumberList->addItem(QString::number(recordNo));
    // All three lists scroll together so the newest row stays aligned across them.
    for (QListWidget* list : {form_->recordCodeList, form_->indexCodeList, form_->recordNumberList})
        list->scrollToBottom();
}

void SystemCheckWindow::showMismatches(const ScanResult& result) {
    // Rebuilt from the result instead of keeping the lines added during the walk, so the lines
    // match the result's mismatches and their post-repair record codes.
    for (QListWidget* list : {form_->recordCodeList, form_->indexCodeList, form_->recordNumberList})
        list->clear();
    for (const ScanMismatch& m : result.mismatches)
        addMismatchLine(m.recordCode, m.indexCode, m.recordNo);
}

void SystemCheckWindow::onScan() {
    // processEvents inside the step can deliver events while a scan runs, so a second scan never
    // starts inside the first.
    if (scanning_) return;
    Entity& entity = state_.entity;
    // The control's record count is shown while scanning; the result's own total replaces it when
    // the scan ends.
    resetScanFrame(entity.control.recordCount);
    form_->scanFrame->show();
    scanAbort_ = false;
    scanning_ = true;
    setCommandsEnabled(false);
    form_->abortButton->setEnabled(true);
    form_->abortButton->setFocus();

    ScanPrompter prompter(*this);
    ScanResult result;
    auto step = [&](const ScanProgress& progress) {
        // The record code a repair wrote replaces the one shown when asked.
        if (!result.mismatches.empty() && result.mismatches.back().repaired &&
            form_->recordCodeList->count() > 0)
            form_->recordCodeList->item(form_->recordCodeList->count() - 1)
                ->setText(toQString(result.mismatches.back().recordCode));
        // Set before events are processed, so any question about this key refers to it, and
        // writeAnswered starts false for every key.
        prompter.current = progress;
        prompter.inLoop = true;
        prompter.writeAnswered = false;
        form_->scanCode->setText(toQString(trim(progress.key)));
        form_->scanRecord->setNum(progress.recordNo);
        form_->scanTotal->setNum(progress.total + 1);
        // Lets Abort, closing and repainting happen during the scan; returning false ends the
        // walk.
        QApplication::processEvents();
        return !scanAbort_;
    };

    // A repair writes the record: the whole scan is one transaction. What was
    // repaired before a later record could not be read is kept; a record
    // whose repair failed part way is put back with everything else.
    WriteScope scope(entity);
    Status status = scanRecordFile(entity, prompter, result, step);
    // From here on the prompter adds no mismatch lines.
    prompter.inLoop = false;
    const bool repaired = std::any_of(result.mismatches.begin(), result.mismatches.end(),
                                      [](const ScanMismatch& m) { return m.repaired; });
    // A failure where the repair was answered yes but the last mismatch is not marked repaired
    // means that record's write failed part way.
    const bool writeFailed = !status && prompter.writeAnswered && !result.mismatches.empty() &&
                             !result.mismatches.back().repaired;
    // Example: two records repaired, then a later record cannot be read; repaired is true and
    // writeFailed false, so both repairs are kept instead of rolled back.
    if (!status && repaired && !writeFailed && entity.transaction())
        entity.transaction()->keepOnFailure();
    status = scope.finish(std::move(status));

    showMismatches(result);
    showMismatchLists(!result.mismatches.empty());
    form_->totalRecords->setNum(result.totalRecords);
    form_->scanTotal->setNum(result.scanned);
    form_->mismatchWarning->setText(QString::fromLatin1(result.warningLine));
    // A scan that met a problem leaves the problem text in the status panel, even after the last
    // message.
    if (result.problem) setStatus(kProblemText);
    form_->abortButton->setEnabled(false);
    scanning_ = false;
    setCommandsEnabled(true);
    form_->scanButton->setFocus();
    // Reported only after the frame is updated and the commands are enabled again.
    if (!status) showFailure(messages_, MessageKind::Error, std::move(status));
    // A close requested during the scan takes effect only now, after the transaction has ended and
    // the result is shown.
    if (closeAfterScan_) QDialog::done(closeResult_);
}

void SystemCheckWindow::onAbort() {
    // Only sets the flag; the step callback reads it before the next key.
    if (scanning_) scanAbort_ = true;
}

void SystemCheckWindow::onListKeys() {
    PreparedReport report(state_.entity, messages_, ReportNo::KeyListing);
    Status status = report.prepare();
    // A cancelled preparation returns quietly; any other failure is shown.
    if (status.error == errors::cancelled) return;
    if (!status) {
        showFailure(messages_, MessageKind::Error, std::move(status));
        return;
    }
    DisplayWindow window(state_, messages_, report.buffer(), this);
    window.exec();
}

} // namespace vardelin::ui
