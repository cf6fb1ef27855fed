#pragma once
// "Print Selection" of "List Asset Ledgers in Work Area": the range of entity
// codes to list (an empty box: from the first, or to the last).
#include "reports/report_options.h"

#include <QDialog>

#include <memory>

namespace Ui {
class LedgerSelectionWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;
enum class ReportOutput;

class LedgerSelectionWindow : public QDialog {
    Q_OBJECT
public:
    LedgerSelectionWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~LedgerSelectionWindow() override;

    const ReportOptions& options() const { return options_; }

private:
    void produce(ReportOutput output);

    AppState& state_;
    Messages& messages_;
    ReportOptions options_;
    std::unique_ptr<::Ui::LedgerSelectionWindow> form_;
};

} // namespace vardelin::ui
