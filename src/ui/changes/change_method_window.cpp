/*
 * A dialog that sets a new rate and depreciation method for the assets of a chosen range. It shows
 * the entity's commencement and year dates and starts the rate at 30. Accept reads the rate, the
 * method and the full range, including the class and cost-centre lists. It then runs
 * changeAssetMethod in one bulk transaction with two progress outputs. The second output is the
 * iteration panel, hidden until a run starts.
 */
#include "ui/changes/change_method_window.h"

#include "assets/bulk_changes.h"
#include "foundation/amounts.h"
#include "ui/changes/asset_range_fields.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_change_method_window.h"

namespace vardelin::ui {

ChangeMethodWindow::ChangeMethodWindow(AppState& state, Messages& messages, QWidget* parent)
    : ChangeRunDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::ChangeMethodWindow>()) {
    form_->setupUi(this);
    if (Status s = state_.entity.GetControl(); !s)
        showFailure(messages_, MessageKind::Error, std::move(s));
    range_ = new AssetRangeFields(state_, messages_, rangeWidgetsOf(*form_), this);
    EntryFilter::install(form_->rate, KeyFilterMode::Decimal);
    connect(form_->acceptButton, &QPushButton::clicked, this, &ChangeMethodWindow::onAccept);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);

    const Control& control = state_.entity.control;
    form_->commencement->setText(toQString(control.commencementDate));
    form_->yearStart->setText(toQString(control.yearStartDate));
    form_->yearEnd->setText(toQString(control.yearEndDate));
    form_->rate->setText("30");
    form_->iterationFrame->hide();
    centreOnScreen(this);
    form_->rate->setFocus();
}

ChangeMethodWindow::~ChangeMethodWindow() = default;

void ChangeMethodWindow::onAccept() {
    if (running() || !range_->takeCodes()) return;
    beginRun();
    form_->acceptButton->setEnabled(false);
    form_->iterationFrame->show();
    // The rate box takes digits and a point only; an empty box is a rate of 0.
    const float rate =
        static_cast<float>(enteredAmount(toCp1252(form_->rate->text())).value_or(0.0));
    const Method method =
        form_->straightLine->isChecked() ? Method::PrimeCost : Method::DiminishingValue;
    const AssetRange range = range_->range();
    range_->clearCodes();
    Entity& entity = state_.entity;
    Status s = runBulkChange(entity, messages_, form_->statusPanel, [&](int* changed) {
        // Overall progress goes to the status panel and per-asset iteration text to iterationText.
        return changeAssetMethod(entity, rate, method, range, messages_,
                                 panelProgress(form_->statusPanel),
                                 panelProgress(form_->iterationText), changed, stopCheck());
    });
    // One run per opening; a refusal before it leaves Accept to try again.
    form_->acceptButton->setEnabled(s.error == errors::refused);
    endRun();
}

} // namespace vardelin::ui
