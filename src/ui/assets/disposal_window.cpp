/*
 * Runs the Disposal of Asset dialog. Leaving the code box looks the asset up and shows it, setting
 * recordNo_ and the baseline that changed() compares against: a copy of the asset and a snapshot
 * of the fields. Typing into the date and price writes straight into asset_ through textChanged
 * handlers, while the leave checks judge what was typed. Accept and Unsell write through a
 * WriteScope and hand the result to afterWriting, which on success clears the window and reloads
 * the codes. A recordNo_ of 0 means no asset is chosen, and the date check, changed(), Accept and
 * Unsell all test it first.
 */
#include "ui/assets/disposal_window.h"

#include "assets/asset_lookup.h"
#include "assets/disposal.h"
#include "foundation/amounts.h"
#include "foundation/text.h"
#include "foundation/unsaved_changes.h"
#include "store/transaction.h"
#include "ui/assets/asset_code_box.h"
#include "ui/common/amount_entry.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_disposal_window.h"

#include <QSignalBlocker>

namespace vardelin::ui {

DisposalWindow::DisposalWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::DisposalWindow>()) {
    form_->setupUi(this);
    connectFields();
    if (Status s = state_.entity.GetControl(); !s) showFailure(messages_, MessageKind::Error, s);
    // The window starts with no asset chosen, so both buttons stay disabled until a code is looked
    // up.
    clearWindow();
    reloadCodes();
    placeAsBefore(this);
    form_->code->setFocus();
}

DisposalWindow::~DisposalWindow() = default;

void DisposalWindow::connectFields() {
    // Enter moves code, date, price, then to Accept.
    EntryFilter::install(form_->code, KeyFilterMode::Text, form_->saleDate);
    EntryFilter::install(form_->saleDate, KeyFilterMode::Date, form_->salePrice);
    EntryFilter::install(form_->salePrice, KeyFilterMode::Decimal, form_->acceptButton);
    FieldLeave::install(form_->code, [this] { return onCodeLeave(); });
    FieldLeave::install(form_->saleDate, [this] { return onDateLeave(); });
    // This check only tests that the text is an amount; asset_.salePrice has already followed each
    // change.
    FieldLeave::install(form_->salePrice,
                        [this] { return checkAmountField(form_->salePrice, messages_); });
    // A row picked from the list is chosen as the code box is left.
    connect(form_->code, &AssetCodeBox::rowChosen, this, [this] { form_->saleDate->setFocus(); });

    connect(form_->saleDate, &QLineEdit::textChanged, this, &DisposalWindow::onDateChanged);
    connect(form_->salePrice, &QLineEdit::textChanged, this, &DisposalWindow::onPriceChanged);
    connect(form_->balancingCharge, &QCheckBox::clicked, this,
            &DisposalWindow::onBalancingChargeClicked);
    connect(form_->acceptButton, &QPushButton::clicked, this, &DisposalWindow::onAccept);
    connect(form_->unsellButton, &QPushButton::clicked, this, &DisposalWindow::onUnsell);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DisposalWindow::reloadCodes() {
    showFailure(messages_, MessageKind::Warning, form_->code->reload(state_.entity));
}

bool DisposalWindow::onCodeLeave() {
    const std::string code = form_->code->code();
    // An empty code lets focus go without a lookup, leaving any asset already chosen on show.
    if (code.empty()) return true;
    // Another asset would be shown over a sale typed for this one.
    if (recordNo_ != 0 && code != asset_.assetCode &&
        !confirmDiscard(messages_, changed(), asset_.assetCode)) {
        // When the discard is refused, the chosen asset's code is put back and focus may go, so
        // the typed sale is kept.
        form_->code->setCode(asset_.assetCode);
        return true;
    }
    int recordNo = 0;
    Asset asset;
    if (Status s = findAssetByCode(state_.entity, code, messages_, recordNo, asset); !s) {
        if (!s.shown) return true; // an empty index or a failed search: nothing happens
        // After a shown failure the box is cleared and focus kept; recordNo_ and asset_ still hold
        // any asset chosen before.
        form_->code->clearCode();
        return false;
    }
    // The chosen record is replaced only after a successful lookup.
    recordNo_ = recordNo;
    asset_ = asset;
    showAsset();
    return true;
}

void DisposalWindow::showAsset() {
    // A blank sale date marks an asset as unsold: its date shows empty, its price shows 0, and
    // Unsell stays disabled.
    const bool sold = !isBlank(asset_.saleDate);
    form_->acceptButton->setEnabled(true);
    form_->unsellButton->setEnabled(sold);
    form_->description->setText(toQString(asset_.description));
    // Shown without storing: the fields show what the record holds.
    const QSignalBlocker date(form_->saleDate);
    const QSignalBlocker price(form_->salePrice);
    form_->saleDate->setText(sold ? toQString(asset_.saleDate) : QString());
    form_->salePrice->setText(sold ? toQString(entryAmountText(asset_.salePrice)) : "0");
    // The tick shows only for a sold asset whose flag is SoldWithCharge.
    form_->balancingCharge->setChecked(sold && asset_.saleFlag == SaleFlag::SoldWithCharge);
    // The baseline is taken after the fields are filled, so showing an asset never counts as a
    // change.
    loaded_ = asset_;
    snapshot_ = FormSnapshot::take(this, form_->code);
}

void DisposalWindow::clearWindow() {
    recordNo_ = 0;
    asset_ = Asset{};
    form_->acceptButton->setEnabled(false);
    form_->unsellButton->setEnabled(false);
    form_->code->clearCode();
    form_->description->clear();
    // Blocked so that clearing the fields does not run the change handlers.
    const QSignalBlocker date(form_->saleDate);
    const QSignalBlocker price(form_->salePrice);
    form_->saleDate->clear();
    form_->salePrice->clear();
    form_->balancingCharge->setChecked(false);
}

void DisposalWindow::onDateChanged(const QString& text) {
    // Every keystroke is stored as typed; onDateLeave checks it and may rewrite the field.
    asset_.saleDate = toCp1252(text);
}

bool DisposalWindow::onDateLeave() {
    // With no asset chosen the date is not checked, and focus may leave.
    if (recordNo_ == 0) return true;
    std::string date;
    if (!checkDisposalDate(state_.settings.dates, asset_, toCp1252(form_->saleDate->text()),
                           messages_, date))
        return false;
    // A non-empty result replaces the typed text, and that setText stores it in asset_ through
    // onDateChanged.
    if (!date.empty()) form_->saleDate->setText(toQString(date));
    return true;
}

void DisposalWindow::onPriceChanged(const QString& text) {
    // Text that is not an amount leaves the last good price in asset_; checkAmountField refuses
    // that text on leaving and on Accept.
    if (auto price = amountOf(text)) asset_.salePrice = static_cast<float>(*price);
}

void DisposalWindow::onBalancingChargeClicked(bool ticked) {
    setBalancingCharge(asset_, ticked);
}

void DisposalWindow::onAccept() {
    if (recordNo_ == 0) return;
    // Accept by its shortcut leaves the date field without its leave check.
    if (!onDateLeave()) {
        form_->saleDate->setFocus();
        return;
    }
    if (!checkAmountField(form_->salePrice, messages_)) {
        form_->salePrice->setFocus();
        return;
    }
    WriteScope scope(state_.entity);
    // acceptDisposal's result and the scope's own are folded together before the cases below are
    // told apart.
    Status s = scope.finish(acceptDisposal(state_.entity, recordNo_, asset_, messages_));
    // No to saving a sale after the period's end: the sale stays to be mended.
    if (s.error == errors::cancelled) {
        form_->saleDate->setFocus();
        return;
    }
    // A failure tied to the sale price is shown as a warning and focus returns to the price, with
    // the asset still chosen.
    if (s.field == Field::salePrice) {
        showFailure(messages_, MessageKind::Warning, std::move(s));
        form_->salePrice->setFocus();
        return;
    }
    afterWriting(std::move(s));
}

bool DisposalWindow::changed() const {
    // With no asset chosen nothing counts as changed, so leaving never asks.
    return recordNo_ != 0 && (asset_ != loaded_ || snapshot_.changed());
}

void DisposalWindow::reject() {
    // Declining the question keeps the dialog open.
    if (confirmDiscard(messages_, changed(), asset_.assetCode)) QDialog::reject();
}

void DisposalWindow::onUnsell() {
    if (recordNo_ == 0) return;
    WriteScope scope(state_.entity);
    // Unsell writes the record as asset_ stands and takes the same afterWriting path as Accept.
    Status s = unsellAsset(state_.entity, recordNo_, asset_, messages_);
    afterWriting(scope.finish(std::move(s)));
}

void DisposalWindow::afterWriting(Status written) {
    if (!written) {
        showFailure(messages_, MessageKind::Error, std::move(written));
        return;
    }
    // Clearing before reloading leaves the window ready for the next code, with a list that
    // includes the record just written.
    clearWindow();
    reloadCodes();
    form_->code->setFocus();
}

} // namespace vardelin::ui
