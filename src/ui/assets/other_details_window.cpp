/*
 * Edits the optional details of an asset in place. asset_ refers to the caller's asset, and each
 * field's textChanged handler writes into it while the user types. opened_ is a copy taken at
 * construction, so reject can both tell whether anything changed and put the edited fields back.
 * Exit accepts only once the unit count holds an amount.
 */
#include "ui/assets/other_details_window.h"

#include "foundation/amounts.h"
#include "foundation/unsaved_changes.h"
#include "ui/common/amount_entry.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_other_details_window.h"

#include <QLabel>
#include <QLineEdit>

namespace vardelin::ui {

OtherDetailsWindow::OtherDetailsWindow(Asset& asset, const Control& control, Messages& messages,
                                       QWidget* parent)
    : QDialog(parent), asset_(asset), messages_(messages), opened_(asset),
      form_(std::make_unique<::Ui::OtherDetailsWindow>()) {
    form_->setupUi(this);
    // Captions 1 to 7 of the entity, in the order of the fields.
    QLabel* captions[] = {form_->serialNumberLabel,     form_->numberOfUnitsLabel,
                          form_->locationLabel,         form_->supplierLabel,
                          form_->insuranceDetailsLabel, form_->otherDetails1Label,
                          form_->otherDetails2Label};
    // Caption i takes otherDetailLabel[i], so the label order decides which caption goes with
    // which field; the unit count's caption is among the seven.
    for (std::size_t i = 0; i < std::size(captions); ++i)
        captions[i]->setText(toQString(control.otherDetailLabel[i]));

    const std::pair<QLineEdit*, std::string Asset::*> texts[] = {
        {form_->serialNumber, &Asset::serialNumber},
        {form_->location, &Asset::location},
        {form_->supplier, &Asset::supplier},
        {form_->insuranceDetails, &Asset::insuranceDetails},
        {form_->otherDetails1, &Asset::otherDetails1},
        {form_->otherDetails2, &Asset::otherDetails2}};
    for (const auto& [field, member] : texts) {
        // Filled before the handler is connected, so loading the field does not write back into
        // the asset.
        field->setText(toQString(asset_.*member));
        EntryFilter::install(field, KeyFilterMode::Text);
        connect(field, &QLineEdit::textChanged, this,
                [this, member](const QString& text) { asset_.*member = toCp1252(text); });
    }
    form_->numberOfUnits->setText(toQString(entryAmountText(asset_.numberOfUnits)));
    EntryFilter::install(form_->numberOfUnits, KeyFilterMode::Decimal);
    connect(form_->numberOfUnits, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text that is not an amount leaves the last good count in the asset; the leave check and
        // Exit refuse that text.
        if (auto units = amountOf(text)) asset_.numberOfUnits = static_cast<float>(*units);
    });
    FieldLeave::install(form_->numberOfUnits,
                        [this] { return checkAmountField(form_->numberOfUnits, messages_); });
    connect(form_->exitButton, &QPushButton::clicked, this, [this] {
        // The count is checked here as well as on leaving the field; a failure keeps the window
        // open with focus on the count.
        if (checkAmountField(form_->numberOfUnits, messages_))
            accept();
        else
            form_->numberOfUnits->setFocus();
    });
    placeAsBefore(this);
}

OtherDetailsWindow::~OtherDetailsWindow() = default;

void OtherDetailsWindow::reject() {
    // Declining the question leaves every change, and the window, in place.
    if (!confirmDiscard(messages_, asset_ != opened_, asset_.assetCode)) return;
    // Only the six text fields and the unit count are copied back from opened_; no other member of
    // the asset is touched.
    for (auto member : {&Asset::serialNumber, &Asset::location, &Asset::supplier,
                        &Asset::insuranceDetails, &Asset::otherDetails1, &Asset::otherDetails2})
        asset_.*member = opened_.*member;
    asset_.numberOfUnits = opened_.numberOfUnits;
    QDialog::reject();
}

} // namespace vardelin::ui
