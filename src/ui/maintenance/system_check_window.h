#pragma once
// "System Check": the counts of the control file, the index and the record
// file, blank codes and descriptions ("&Run Test"); every indexed code against
// its record, with the repair of a record whose code differs ("&Scan Record
// File", which can be aborted); and the key listing in the report display.
#include "store/system_check.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class SystemCheckWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class SystemCheckWindow : public QDialog {
    Q_OBJECT
public:
    SystemCheckWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~SystemCheckWindow() override;

    bool scanning() const { return scanning_; }
    // Closing while a scan runs aborts it; the window closes when it ends.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ScanPrompter;

    void onRunTest();
    void onScan();
    void onAbort();
    void onListKeys();

    void showTestResult(const SystemTestResult& result);
    void resetScanFrame(int totalRecords);
    void showMismatchLists(bool shown);
    void addMismatchLine(const std::string& recordCode, const std::string& indexCode, int recordNo);
    // The lists as the scan left them: the record codes after any repair.
    void showMismatches(const ScanResult& result);
    void setStatus(const std::string& text);
    void setCommandsEnabled(bool enabled);

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::SystemCheckWindow> form_;
    bool scanning_ = false;
    bool scanAbort_ = false;
    bool closeAfterScan_ = false;
    int closeResult_ = Rejected;
};

} // namespace vardelin::ui
