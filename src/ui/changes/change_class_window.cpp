/*
 * A dialog that moves the assets of a code range from one classification to another. It gives
 * AssetRangeFields only the four code widgets, so the class and cost-centre lists are null. Accept
 * takes the codes, reads both classification choices, and runs changeClassification inside the
 * base class's bulk-change transaction.
 */
#include "ui/changes/change_class_window.h"

#include "assets/bulk_changes.h"
#include "ui/changes/asset_range_fields.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/window_placement.h"
#include "ui_change_class_window.h"

namespace vardelin::ui {

ChangeClassWindow::ChangeClassWindow(AppState& state, Messages& messages, QWidget* parent)
    : ChangeRunDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::ChangeClassWindow>()) {
    form_->setupUi(this);
    if (Status s = state_.entity.GetControl(); !s)
        showFailure(messages_, MessageKind::Error, std::move(s));
    range_ = new AssetRangeFields(
        state_, messages_,
        {form_->fromAsset, form_->toAsset, form_->fromAssetEnd, form_->toAssetEnd}, this);
    for (QComboBox* box : {form_->originalClass, form_->newClass})
        AssetRangeFields::fillClassifications(box, state_.entity.control, 1);
    connect(form_->acceptButton, &QPushButton::clicked, this, &ChangeClassWindow::onAccept);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    form_->fromAsset->setFocus();
}

ChangeClassWindow::~ChangeClassWindow() = default;

void ChangeClassWindow::onAccept() {
    // A second Accept during a run is ignored, and a refused code leaves the focus in its box.
    if (running() || !range_->takeCodes()) return;
    beginRun();
    form_->acceptButton->setEnabled(false);
    const AssetRange range = range_->range();
    const int original = form_->originalClass->currentIndex() + 1;
    const int newClass = form_->newClass->currentIndex() + 1;
    // The range was copied first, so emptying the boxes does not alter this run.
    range_->clearCodes();
    Entity& entity = state_.entity;
    // The lambda captures by reference and is called within runBulkChange, while range and the
    // class numbers are still alive.
    runBulkChange(entity, messages_, form_->statusPanel, [&](int* changed) {
        return changeClassification(entity, original, newClass, range.fromAsset, range.toAsset,
                                    messages_, panelProgress(form_->statusPanel), changed,
                                    stopCheck());
    });
    form_->acceptButton->setEnabled(true);
    endRun();
}

} // namespace vardelin::ui
