/*
 * Lets the user pick a range of assets and a valuation date, then runs repositionAssetCosts over
 * them through runBulkChange. The control record is read first, so the year start and end shown,
 * and the valuation date prefilled from the year start, come from the file. AssetRangeFields,
 * owned by the window as its Qt parent, handles the code fields.
 */
#include "ui/changes/reposition_window.h"

#include "assets/bulk_changes.h"
#include "ui/changes/asset_range_fields.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_reposition_window.h"

namespace vardelin::ui {

RepositionWindow::RepositionWindow(AppState& state, Messages& messages, QWidget* parent)
    : ChangeRunDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::RepositionWindow>()) {
    form_->setupUi(this);
    if (Status s = state_.entity.GetControl(); !s)
        showFailure(messages_, MessageKind::Error, std::move(s));
    range_ = new AssetRangeFields(state_, messages_, rangeWidgetsOf(*form_), this);
    EntryFilter::install(form_->valuationDate, KeyFilterMode::Date);
    // No next field is given, so Enter here follows the tab order.
    FieldLeave::install(form_->valuationDate, [this] { return onDateLeave(); });
    connect(form_->acceptButton, &QPushButton::clicked, this, &RepositionWindow::onAccept);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);

    const Control& control = state_.entity.control;
    form_->yearStart->setText(toQString(control.yearStartDate));
    form_->yearEnd->setText(toQString(control.yearEndDate));
    form_->valuationDate->setText(toQString(control.yearStartDate));
    centreOnScreen(this);
    form_->valuationDate->setFocus();
}

RepositionWindow::~RepositionWindow() = default;

bool RepositionWindow::onDateLeave() {
    std::string date;
    Status s = checkValuationDateField(state_.settings.dates, state_.entity.control,
                                       toCp1252(form_->valuationDate->text()), &date);
    if (!s) {
        showFailure(messages_, MessageKind::Warning, std::move(s));
        return false;
    }
    if (!date.empty()) form_->valuationDate->setText(toQString(date));
    return true;
}

void RepositionWindow::onAccept() {
    // Nothing runs while a run is already going or while the range fields' codes are not taken.
    if (running() || !range_->takeCodes()) return;
    beginRun();
    form_->acceptButton->setEnabled(false);
    // The range and valuation date are copied before the codes are cleared, and the lambda uses
    // those copies.
    const AssetRange range = range_->range();
    const std::string valuation = toCp1252(form_->valuationDate->text());
    range_->clearCodes();
    Entity& entity = state_.entity;
    Status s = runBulkChange(entity, messages_, form_->statusPanel, [&](int* changed) {
        return repositionAssetCosts(entity, valuation, range, messages_,
                                    panelProgress(form_->statusPanel), changed, stopCheck());
    });
    form_->acceptButton->setEnabled(true);
    // A refused change sends the user back to the valuation date; other outcomes leave the focus
    // where it is.
    if (s.error == errors::refused) form_->valuationDate->setFocus();
    endRun();
}

} // namespace vardelin::ui
