#pragma once
// The Report Options window ("&Override Defaults"): the report questions of
// one run. "R&eturn to Report" checks them and keeps them for the run; Escape
// leaves the run's options as they were.
#include "codes/report_no.h"
#include "reports/report_options.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ReportOptionsWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

// The window's caption for the report ("Depreciation Schedule Report Options", ...).
QString reportOptionsCaption(ReportNo reportNo);

class ReportOptionsWindow : public QDialog {
    Q_OBJECT
public:
    ReportOptionsWindow(AppState& state, Messages& messages, ReportNo reportNo,
                        const ReportOptions& options, QWidget* parent = nullptr);
    ~ReportOptionsWindow() override;

    // The options as accepted (the ones given until then).
    const ReportOptions& options() const;

private slots:
    void onReturnToReport();

private:
    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::ReportOptionsWindow> form_;
};

} // namespace vardelin::ui
