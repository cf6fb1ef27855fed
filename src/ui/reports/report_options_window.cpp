/*
 * Shows the report questions panel for one report's run, filled with the run's current options.
 * The panel keeps the working copy, so `options()` reads it from the panel. "R&eturn to Report"
 * first takes the typed dates, then checks the options against the entity's control record and
 * date settings, and accepts only if both pass.
 */
#include "ui/reports/report_options_window.h"

#include "reports/report_option_checks.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/window_placement.h"
#include "ui/reports/report_questions_panel.h"
#include "ui_report_options_window.h"

namespace vardelin::ui {

QString reportOptionsCaption(ReportNo reportNo) {
    switch (reportNo) {
    case ReportNo::DepreciationSchedule:
        return "Depreciation Schedule Report Options";
    case ReportNo::ListAssets:
        return "List Asset Report Options";
    case ReportNo::Movement:
        return "Movement Report Options";
    case ReportNo::Journals:
        return "Journals Report Options";
    case ReportNo::CapitalProfits:
        return "Capital Profits Report Options";
    // Reports without a caption of their own, such as OtherDetails, get the plain caption.
    default:
        return "Report Options";
    }
}

ReportOptionsWindow::ReportOptionsWindow(AppState& state, Messages& messages, ReportNo reportNo,
                                         const ReportOptions& options, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::ReportOptionsWindow>()) {
    form_->setupUi(this);
    setWindowTitle(reportOptionsCaption(reportNo));
    // `setUp` fills the class and cost-centre lists, so it must come before `showOptions` selects
    // rows in them.
    form_->questions->setUp(state_.entity.control, reportNo, state_.settings.dates, messages_);
    form_->questions->showOptions(options);
    connect(form_->returnButton, &QPushButton::clicked, this,
            &ReportOptionsWindow::onReturnToReport);
    centreOnScreen(this);
}

ReportOptionsWindow::~ReportOptionsWindow() = default;

const ReportOptions& ReportOptionsWindow::options() const {
    return form_->questions->options();
}

void ReportOptionsWindow::onReturnToReport() {
    // The dates are taken here because pressing a button's accelerator may leave no box;
    // `takeDates` shows its own message and puts the focus back.
    if (!form_->questions->takeDates()) return;
    Status s = checkReportOptions(options(), state_.entity.control, state_.settings.dates);
    if (!s) {
        messages_.beep();
        showFailure(messages_, MessageKind::Warning, s);
        // Only fields that `fieldWidget` maps get the focus; for any other field the focus stays
        // where it is.
        if (QWidget* field = form_->questions->fieldWidget(s.field)) field->setFocus();
        return;
    }
    accept();
}

} // namespace vardelin::ui
