/*
 * The base class that lets a long bulk change run on the GUI thread while the window still
 * answers. panelProgress pumps events, so Exit reaches done during a run. done then only records a
 * stop and the result, stopCheck reports the stop to the change, and endRun closes the window
 * afterwards. runBulkChange wraps the change in one WriteScope. It keeps the changes made before a
 * stop but passes failures on to finish.
 */
#include "ui/changes/change_run_dialog.h"

#include "assets/bulk_changes.h"
#include "store/transaction.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace vardelin::ui {

void ChangeRunDialog::done(int result) {
    if (running_) {
        // The run sees the stop through stopCheck. The window closes in endRun with the result
        // saved here.
        stopRequested_ = true;
        closeAfterRun_ = true;
        closeResult_ = result;
        return;
    }
    QDialog::done(result);
}

ProgressText ChangeRunDialog::panelProgress(QLabel* panel) {
    return [panel = QPointer<QLabel>(panel)](const std::string& text) {
        if (panel) panel->setText(toQString(text));
        // This is where a click on Exit or the close button is delivered to done during a run.
        QApplication::processEvents();
    };
}

StopCheck ChangeRunDialog::stopCheck() const {
    return [this] { return stopRequested_; };
}

void ChangeRunDialog::beginRun() {
    running_ = true;
    stopRequested_ = false;
    closeAfterRun_ = false;
}

void ChangeRunDialog::endRun() {
    running_ = false;
    if (closeAfterRun_) QDialog::done(closeResult_);
}

Status ChangeRunDialog::runBulkChange(Entity& entity, Messages& messages, QLabel* panel,
                                      const std::function<Status(int* changed)>& change) {
    int changed = 0;
    Status s;
    bool stopped = false;
    {
        WaitCursor wait;
        WriteScope scope(entity);
        s = change(&changed);
        // Counts as a stop only if the change was cancelled and the user asked for it.
        stopped = s.error == errors::cancelled && stopRequested_;
        // A stop is finished as success so the assets changed so far are kept. Any other failure
        // goes to finish as it is.
        Status kept = scope.finish(stopped ? Status::success() : s);
        // A failed finish replaces a success or a stop, so it is reported as an error with no
        // changes kept.
        if (!kept && (stopped || s.ok())) s = std::move(kept);
    }
    if (s.ok()) return s;
    if (s.error == errors::refused) return showFailure(messages, MessageKind::Warning, s);
    if (stopped && s.error == errors::cancelled) {
        const std::string text = bulkStoppedText(changed);
        panel->setText(toQString(text));
        messages.message(MessageKind::Information, text);
        return s;
    }
    // Rolled back: no record keeps the change.
    showFailure(messages, MessageKind::Error, s);
    const std::string text = bulkStoppedText(0);
    panel->setText(toQString(text));
    messages.message(MessageKind::Information, text);
    return s;
}

} // namespace vardelin::ui
