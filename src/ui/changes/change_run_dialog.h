#pragma once
// The base of the windows whose Accept or OK runs over every asset of the
// register: the status panel shows the run's progress while the window keeps
// answering, and Exit (or closing the window) during the run stops it before
// the next asset; the window closes once the run has ended.
#include "engine/back_calculation.h"
#include "foundation/status.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace vardelin {
class Entity;
}

namespace vardelin::ui {

class Messages;

class ChangeRunDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    bool running() const { return running_; }
    void done(int result) override;

protected:
    // Shows each progress text in `panel` and lets pending events through.
    ProgressText panelProgress(QLabel* panel);
    StopCheck stopCheck() const;

    // Brackets a run: a stop asked before the run starts is forgotten, and
    // the window closes after it when the user closed it meanwhile.
    void beginRun();
    void endRun();
    bool stopRequested() const { return stopRequested_; }

    // Runs a bulk change (given the count of assets changed to fill) in one
    // transaction. A stop keeps the assets changed so far, each of them
    // whole, and says how many in the panel and a message; a failure part way
    // puts every record back and says so. Returns the change's status (a
    // refusal before the run has been shown).
    Status runBulkChange(Entity& entity, Messages& messages, QLabel* panel,
                         const std::function<Status(int* changed)>& change);

private:
    bool running_ = false;
    bool stopRequested_ = false;
    bool closeAfterRun_ = false;
    int closeResult_ = Rejected;
};

} // namespace vardelin::ui
