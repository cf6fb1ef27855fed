/*
 * Collects a range of entity codes for the entity listing and produces that listing on the chosen
 * output. options_ starts from the entity's control defaults for ListEntities, with sorting off,
 * and each edit of either box writes straight into it. produce checks the range before passing the
 * options to produceReport.
 */
#include "ui/reports/ledger_selection_window.h"

#include "reports/report_option_checks.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/printing/printer_mode_window.h"
#include "ui/reports/print_selection_window.h"
#include "ui/reports/report_outputs.h"
#include "ui_ledger_selection_window.h"

namespace vardelin::ui {

LedgerSelectionWindow::LedgerSelectionWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::LedgerSelectionWindow>()) {
    form_->setupUi(this);
    showSelectionReportName(form_->reportName, ReportNo::ListEntities);
    // The open entity's answers keep the run's period within its year; the
    // listing reads no assets, so it is never sorted.
    options_ = ReportOptions::fromControlDefaults(state_.entity.control);
    options_.startSelectionWindow(ReportNo::ListEntities);
    options_.reportSortOption = kSortNone;

    EntryFilter::install(form_->fromEntity, KeyFilterMode::Text, form_->toEntity);
    EntryFilter::install(form_->toEntity, KeyFilterMode::Text, form_->displayButton);
    const std::pair<QLineEdit*, std::string ReportOptions::*> boxes[] = {
        {form_->fromEntity, &ReportOptions::reportFromEntity},
        {form_->toEntity, &ReportOptions::reportToEntity}};
    for (const auto& [box, member] : boxes) {
        // An empty or blank box stores a one-character bound rather than an empty code: '\0' for
        // the start of the range and '\xFF' for its end.
        const char bound = member == &ReportOptions::reportFromEntity ? '\0' : '\xFF';
        connect(box, &QLineEdit::textChanged, this, [this, member, bound](const QString& text) {
            const std::string code = toCp1252(text.trimmed());
            options_.*member = code.empty() ? std::string(1, bound) : code;
        });
    }
    connectOutputButtons(form_->displayButton, form_->printButton, form_->fileButton,
                         [this](ReportOutput output) { produce(output); });
    connect(form_->modeButton, &QPushButton::clicked, this, [this] {
        // The printer mode window is modal and changes nothing in this window's options.
        PrinterModeWindow window(state_, this);
        window.exec();
    });
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    form_->fromEntity->setFocus();
}

LedgerSelectionWindow::~LedgerSelectionWindow() = default;

void LedgerSelectionWindow::produce(ReportOutput output) {
    // A failed range check shows a warning and puts the focus on the "to" box.
    if (Status s = checkEntityRange(options_); !s) {
        showFailure(messages_, MessageKind::Warning, s);
        form_->toEntity->setFocus();
        return;
    }
    produceReport(output, state_, messages_, state_.entity, ReportNo::ListEntities, options_, this);
}

} // namespace vardelin::ui
