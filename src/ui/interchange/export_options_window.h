#pragma once
// "Export Options": the sort order and the asset, classification and
// cost-centre ranges of one export, edited in place of the entity's defaults.
#include "reports/report_options.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QLabel;

namespace Ui {
class ExportOptionsWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class ExportOptionsWindow : public QDialog {
    Q_OBJECT
public:
    // Edits `options` directly; they hold what was chosen when the window closes.
    ExportOptionsWindow(AppState& state, Messages& messages, ReportOptions& options,
                        QWidget* parent = nullptr);
    ~ExportOptionsWindow() override;

    // Every way out (Exit or Esc) takes the boxes and keeps the window open
    // while the asset range runs backwards.
    void done(int result) override;

private:
    void takeCodes();
    void showRangeEnd(QLineEdit* box, QLabel* label, const char* end);

    Messages& messages_;
    ReportOptions& options_;
    std::unique_ptr<::Ui::ExportOptionsWindow> form_;
};

} // namespace vardelin::ui
