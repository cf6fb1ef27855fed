/*
 * Lets the user enter, edit and save one asset at a time. Every field writes into asset_ as it
 * changes, unless showing_ is set, which marks text that showAsset or another method puts in from
 * asset_. The window is in one of three modes: Empty, New or Existing. Leaving the code field
 * looks up the code inside a WriteScope and loads the asset found, with loaded_ and a form
 * snapshot as the baseline for changed(). Accept validates the fields and saves a copy through
 * acceptAsset. Closing asks before dropping changes and checks the index once.
 */
#include "ui/assets/asset_window.h"

#include "assets/asset_accept.h"
#include "assets/asset_checks.h"
#include "foundation/amounts.h"
#include "foundation/date_entry.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "foundation/unsaved_changes.h"
#include "store/asset_protocols.h"
#include "store/transaction.h"
#include "ui/assets/other_details_window.h"
#include "ui/common/amount_entry.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/common/window_requests.h"
#include "ui_asset_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>

#include <initializer_list>
#include <type_traits>
#include <utility>

namespace vardelin::ui {
namespace {

// A list's position plus one is the method number (listPosition stores index + 1, showAsset
// subtracts 1), so these labels must stay in method-number order.
constexpr const char* kMethodLabels[] = {"Prime Cost", "Diminishing Value", "None",
                                         "Written Off Year 1"};

// A rate below 0 is one never entered: an empty field.
QString rateText(float rate) {
    return rate < 0 ? QString() : toQString(entryAmountText(rate));
}

// Returns a reference, so callers can read or write the chosen book's date; any book other than
// Tax gives the book-value date.
std::string& depreciationDateOf(Asset& asset, Book book) {
    return book == Book::Tax ? asset.taxDepreciationDate : asset.bookDepreciationDate;
}

// Focus that comes back when the window is reactivated or a popup closes is not a move into the
// field. For example, switching back to the application while in the code field does not clear the
// asset.
bool movedByUser(QEvent* event) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

AssetWindow::AssetWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::AssetWindow>()) {
    form_->setupUi(this);
    Entity& entity = state_.entity;
    // A failed control read is shown, but the window still opens with whatever the control holds.
    if (Status s = entity.GetControl(); !s) showFailure(messages_, MessageKind::Error, s);
    const Control& control = entity.control;
    form_->entityFrame->setTitle("Entity - " + toQString(upperAscii(entity.entityCode)));
    form_->registerTitle->setText(toQString(control.registerTitle));

    // The lists are filled before connectFields, so the index changes that adding items causes are
    // not stored into asset_.
    fillLists();
    // Only the books the register keeps are shown; onAccept checks only the amount fields that are
    // visible.
    form_->taxPanel->setVisible(keepsTax(control.registerType));
    form_->bookPanel->setVisible(keepsBook(control.registerType));
    const bool costCentres = control.costCentresActive == YesNo::Yes;
    form_->costCentreLabel->setVisible(costCentres);
    form_->costCentre->setVisible(costCentres);
    form_->otherDetailsButton->setVisible(control.optionalDataInput == YesNo::Yes);
    // Opened from the schedule's selection window, it opens no second one.
    form_->scheduleButton->setEnabled(!scheduleSelectionOpen());

    // What comes and goes with the asset shown keeps its place, so that the
    // fields never move under the user.
    for (QWidget* changing :
         std::initializer_list<QWidget*>{form_->pooled, form_->luxuryLimitLabel, form_->luxuryLimit,
                                         form_->soldLabel, form_->saleDate}) {
        QSizePolicy policy = changing->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        changing->setSizePolicy(policy);
    }

    // Connections come before clearAsset, whose showAsset fills every field under showing_, so
    // nothing is written back into asset_.
    connectFields();
    reloadCodes();
    clearAsset();
    setMode(State::Empty);
    placeAsBefore(this);
    form_->code->setFocus();
}

AssetWindow::~AssetWindow() = default;

void AssetWindow::fillLists() {
    const Control& control = state_.entity.control;
    for (const std::string& name : control.classDescription)
        form_->classification->addItem(toQString(name));
    for (const std::string& name : control.costCentreName)
        form_->costCentre->addItem(toQString(name));
    for (const char* label : kMethodLabels) {
        form_->taxMethod->addItem(label);
        form_->bookMethod->addItem(label);
    }
}

template <typename T>
void AssetWindow::connectAmount(QLineEdit* field, T Asset::*member, QWidget* next,
                                std::function<bool()> onLeave) {
    EntryFilter::install(field, KeyFilterMode::Decimal, next);
    // A rate cleared is a rate never entered.
    bool rate = false;
    // Comparing with the rate members only compiles for float members, hence the if constexpr;
    // members of other types are never rates.
    if constexpr (std::is_same_v<T, float>)
        rate = member == &Asset::taxRate || member == &Asset::bookRate;
    // A cleared rate stores the value a fresh Asset holds in taxRate, for either book. Text that
    // does not parse leaves the member as it was.
    connect(field, &QLineEdit::textChanged, this, [this, member, rate](const QString& text) {
        // Text that the window itself puts in must not be taken as typing.
        if (showing_) return;
        if (rate && text.trimmed().isEmpty())
            asset_.*member = static_cast<T>(Asset{}.taxRate);
        else if (auto value = amountOf(text))
            asset_.*member = static_cast<T>(*value);
    });
    // The field's own leave step runs only after the amount check passes.
    FieldLeave::install(field, [this, field, onLeave = std::move(onLeave)] {
        if (!checkAmountField(field, messages_)) return false;
        return onLeave ? onLeave() : true;
    });
}

// Pairs each amount field with the Field that an accept failure can name. Field::none marks fields
// that onAccept's refocus never picks.
std::vector<std::pair<QLineEdit*, Field>> AssetWindow::amountFields() const {
    const Ui::AssetWindow& f = *form_;
    return {{f.taxCost, Field::taxCost},
            {f.taxWdv, Field::taxOriginalWdv},
            {f.taxRate, Field::none},
            {f.bookCost, Field::bookCost},
            {f.bookWdv, Field::bookOriginalWdv},
            {f.bookRate, Field::none},
            {f.luxuryLimit, Field::luxuryLimit},
            {f.privateUse, Field::none},
            {f.balancingCharge, Field::none}};
}

// Must run after showAsset, so that both the asset copy and the form snapshot match what is on
// screen.
void AssetWindow::markLoaded() {
    loaded_ = asset_;
    snapshot_ = FormSnapshot::take(this, form_->code);
}

// An Empty window never counts as changed, so no discard question is asked when no asset is
// loaded.
bool AssetWindow::changed() const {
    return mode_ != State::Empty && (asset_ != loaded_ || snapshot_.changed());
}

void AssetWindow::connectText(QLineEdit* field, std::string Asset::*member) {
    connect(field, &QLineEdit::textChanged, this, [this, member](const QString& text) {
        // Text is stored as data-file bytes as typed; dates keep their typed form until
        // onDateLeave replaces them.
        if (!showing_) asset_.*member = toCp1252(text);
    });
}

void AssetWindow::connectFields() {
    Ui::AssetWindow& f = *form_;
    const Control& control = state_.entity.control;

    // Enter moves along the order of entry; the other fields follow the tab order.
    EntryFilter::install(f.code, KeyFilterMode::Text, f.description);
    EntryFilter::install(f.description, KeyFilterMode::Text, f.acquisitionDate);
    // After the acquisition date, Enter goes to the tax cost when the register keeps tax,
    // otherwise to the book cost.
    EntryFilter::install(f.acquisitionDate, KeyFilterMode::Date,
                         keepsTax(control.registerType) ? f.taxCost : f.bookCost);
    EntryFilter::install(f.taxDate, KeyFilterMode::Date, f.acceptButton);
    EntryFilter::install(f.bookDate, KeyFilterMode::Date, f.acceptButton);
    for (QWidget* field : std::initializer_list<QWidget*>{
             f.leaseTransfer, f.pooled, f.classification, f.costCentre, f.taxMethod, f.bookMethod,
             f.luxury, f.cgtExempt, f.transferCode})
        EntryFilter::install(field, KeyFilterMode::Text);
    // Both cost fields get an extra leave step that works only on new assets (onCostLeave).
    connectAmount(f.taxCost, &Asset::taxCost, f.taxWdv, [this] { return onCostLeave(Book::Tax); });
    connectAmount(f.taxWdv, &Asset::taxOriginalWdv, f.taxRate);
    connectAmount(f.taxRate, &Asset::taxRate, f.taxDate);
    connectAmount(f.bookCost, &Asset::bookCost, f.bookWdv,
                  [this] { return onCostLeave(Book::BookValue); });
    connectAmount(f.bookWdv, &Asset::bookOriginalWdv, f.bookRate);
    connectAmount(f.bookRate, &Asset::bookRate, f.bookDate);
    connectAmount(f.luxuryLimit, &Asset::luxuryLimit);
    connectAmount(f.privateUse, &Asset::privateUsePercent, nullptr,
                  [this] { return onPrivateUseLeave(); });
    connectAmount(f.balancingCharge, &Asset::balancingCharge);
    connectText(f.description, &Asset::description);
    connectText(f.acquisitionDate, &Asset::acquisitionDate);
    connectText(f.taxDate, &Asset::taxDepreciationDate);
    connectText(f.bookDate, &Asset::bookDepreciationDate);
    connectText(f.transferCode, &Asset::balancingTransferCode);

    FieldLeave::install(f.code, [this] { return onCodeLeave(); });
    FieldLeave::install(f.acquisitionDate, [this] {
        return onDateLeave(form_->acquisitionDate, &Asset::acquisitionDate);
    });
    FieldLeave::install(
        f.taxDate, [this] { return onDateLeave(form_->taxDate, &Asset::taxDepreciationDate); });
    FieldLeave::install(
        f.bookDate, [this] { return onDateLeave(form_->bookDate, &Asset::bookDepreciationDate); });
    // eventFilter watches focus moving into these fields. Entering the code of an Empty window
    // clears the form, and entering a depreciation date may offer the half-year date.
    for (QWidget* watched : {static_cast<QWidget*>(f.code), static_cast<QWidget*>(f.taxDate),
                             static_cast<QWidget*>(f.bookDate)})
        watched->installEventFilter(this);
    connect(f.code, &AssetCodeBox::rowChosen, this, &AssetWindow::onRowChosen);

    // Connected to a method, not a lambda, so that showAsset can call it directly to set the
    // limit's visibility.
    connect(f.luxury, &QCheckBox::toggled, this, &AssetWindow::onLuxuryToggled);
    connect(f.cgtExempt, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) asset_.cgtExemptFlag = yesNo(on);
    });
    connect(f.leaseTransfer, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) asset_.leaseTransferFlag = yesNo(on);
    });
    // Ticking offers the half-year date; unticking does not take the offer back.
    connect(f.pooled, &QCheckBox::toggled, this, [this](bool on) {
        // pooled_ is cleared only by setMode, when the window leaves New.
        if (on && !showing_) pooled_ = true;
    });
    // Stores position + 1; for example, the third classification (index 2) is stored as 3. Index
    // -1, meaning nothing is selected, is ignored.
    auto listPosition = [this](QComboBox* list, auto store) {
        connect(list, &QComboBox::currentIndexChanged, this, [this, store](int index) {
            if (!showing_ && index >= 0) store(static_cast<std::int16_t>(index + 1));
        });
    };
    listPosition(f.classification, [this](std::int16_t n) { asset_.classificationNo = n; });
    listPosition(f.costCentre, [this](std::int16_t n) { asset_.costCentreNo = n; });
    listPosition(f.taxMethod, [this](std::int16_t n) { asset_.taxMethod = methodFromNumber(n); });
    listPosition(f.bookMethod, [this](std::int16_t n) { asset_.bookMethod = methodFromNumber(n); });

    connect(f.acceptButton, &QPushButton::clicked, this, &AssetWindow::onAccept);
    connect(f.editCodeButton, &QPushButton::clicked, this, &AssetWindow::onEditCode);
    connect(f.otherDetailsButton, &QPushButton::clicked, this, &AssetWindow::onOtherDetails);
    connect(f.scheduleButton, &QPushButton::clicked, this,
            [this] { openScheduleSelection(state_, messages_, this); });
    // Exit goes through reject, which ends in done() and its discard check.
    connect(f.exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void AssetWindow::showAsset() {
    Ui::AssetWindow& f = *form_;
    // showing_ stays set for the whole fill. showBookDateAndRate saves and restores it, so it does
    // not clear it part way through.
    showing_ = true;
    f.description->setText(toQString(asset_.description));
    f.acquisitionDate->setText(toQString(asset_.acquisitionDate));
    f.leaseTransfer->setChecked(asset_.leaseTransferFlag == YesNo::Yes);
    // A number of 0 gives index -1, which leaves the list with nothing selected.
    f.classification->setCurrentIndex(asset_.classificationNo - 1);
    f.costCentre->setCurrentIndex(asset_.costCentreNo - 1);
    f.taxCost->setText(toQString(entryAmountText(asset_.taxCost)));
    f.taxWdv->setText(toQString(entryAmountText(asset_.taxOriginalWdv)));
    f.taxMethod->setCurrentIndex(methodNumber(asset_.taxMethod) - 1);
    f.bookCost->setText(toQString(entryAmountText(asset_.bookCost)));
    f.bookWdv->setText(toQString(entryAmountText(asset_.bookOriginalWdv)));
    f.bookMethod->setCurrentIndex(methodNumber(asset_.bookMethod) - 1);
    showBookDateAndRate(Book::Tax);
    showBookDateAndRate(Book::BookValue);
    f.luxury->setChecked(asset_.luxuryFlag == YesNo::Yes);
    // Called directly because toggled fires only when the state changes. Under showing_ it only
    // sets the limit's visibility.
    onLuxuryToggled(f.luxury->isChecked());
    f.luxuryLimit->setText(toQString(entryAmountText(asset_.luxuryLimit)));
    f.cgtExempt->setChecked(asset_.cgtExemptFlag == YesNo::Yes);
    f.privateUse->setText(toQString(entryAmountText(asset_.privateUsePercent)));
    f.balancingCharge->setText(toQString(entryAmountText(asset_.balancingCharge)));
    f.transferCode->setText(toQString(asset_.balancingTransferCode));
    // The sale date shows only for a sold asset; its retained size keeps the other fields in
    // place.
    const bool sold = !isBlank(asset_.saleDate);
    f.soldLabel->setVisible(sold);
    f.saleDate->setVisible(sold);
    f.saleDate->setText(toQString(asset_.saleDate));
    showing_ = false;
}

void AssetWindow::showBookDateAndRate(Book book) {
    // The old value is kept, so a call from inside showAsset leaves showing_ set, and a call on
    // its own restores it to false.
    const bool wasShowing = std::exchange(showing_, true);
    const bool tax = book == Book::Tax;
    (tax ? form_->taxDate : form_->bookDate)->setText(toQString(depreciationDateOf(asset_, book)));
    (tax ? form_->taxRate : form_->bookRate)
        ->setText(rateText(tax ? asset_.taxRate : asset_.bookRate));
    showing_ = wasShowing;
}

void AssetWindow::setMode(State mode) {
    mode_ = mode;
    form_->acceptButton->setEnabled(mode != State::Empty);
    form_->editCodeButton->setVisible(mode == State::Existing);
    form_->pooled->setVisible(mode == State::New);
    // Outside New, the pooled box is unticked silently and any half-year offer is dropped.
    if (mode != State::New) {
        const bool wasShowing = std::exchange(showing_, true);
        form_->pooled->setChecked(false);
        showing_ = wasShowing;
        pooled_ = false;
    }
}

void AssetWindow::clearAsset() {
    asset_ = Asset{};
    // recordNo_ 0 marks an asset that is not yet saved; onAccept treats it as an addition.
    recordNo_ = 0;
    showAsset();
}

void AssetWindow::reloadCodes() {
    // A failed reload only warns; the box keeps the rows that were read.
    if (Status s = form_->code->reload(state_.entity); !s)
        showFailure(messages_, MessageKind::Warning, s);
}

void AssetWindow::focusLater(QWidget* field) {
    QPointer<QWidget> target = field;
    // Deferred to the event loop, so focus moves only after the current leave handling has
    // returned. The QPointer skips the call if the field is gone.
    QTimer::singleShot(0, this, [target] {
        if (target) target->setFocus(Qt::OtherFocusReason);
    });
}

bool AssetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && movedByUser(event)) {
        if (watched == form_->code)
            onCodeEntered();
        else if (watched == form_->taxDate)
            onDepreciationDateEntered(Book::Tax);
        else if (watched == form_->bookDate)
            onDepreciationDateEntered(Book::BookValue);
    }
    // The base result is returned, so the watched fields still receive their events.
    return QDialog::eventFilter(watched, event);
}

void AssetWindow::onCodeEntered() {
    // Only an Empty window is cleared; returning to the code while an asset is being edited keeps
    // it.
    if (mode_ == State::Empty) clearAsset();
}

void AssetWindow::onRowChosen(int) {
    // Picking a row moves on to the description, as leaving the code field does.
    form_->description->setFocus(Qt::OtherFocusReason);
}

bool AssetWindow::onCodeLeave() {
    const std::string code = form_->code->code();
    // An empty code lets focus leave without loading anything.
    if (code.empty()) return true;
    // The asset shown is already this code's: leaving again keeps what was typed.
    if (mode_ != State::Empty && code == asset_.assetCode) return true;
    // Another code would load over what was typed for this one.
    if (!confirmDiscard(messages_, changed(), asset_.assetCode)) {
        // When the user keeps the changes, the loaded asset's code goes back into the box and
        // focus may leave.
        form_->code->setCode(asset_.assetCode);
        return true;
    }

    Asset found;
    int recordNo = 0;
    CodeEntry entry;
    {
        WriteScope scope(state_.entity);
        // The lookup's outcome comes back as entry, so the scope's finish status is not used.
        entry = enterAssetCode(state_.entity, code, messages_, found, recordNo);
        (void)scope.finish(Status::success());
    }
    switch (entry) {
    case CodeEntry::Existing:
    case CodeEntry::New:
        asset_ = found;
        recordNo_ = recordNo;
        showAsset();
        // A new code puts the window in New, which shows the pooled box and turns on the cost and
        // date offers.
        setMode(entry == CodeEntry::New ? State::New : State::Existing);
        markLoaded();
        break;
    // Declined: the box is emptied, the window goes Empty and focus stays on the code.
    case CodeEntry::Declined:
        form_->code->clearCode();
        setMode(State::Empty);
        return false;
    // Refused: the typed code stays and focus stays on it.
    case CodeEntry::Refused:
        return false;
    case CodeEntry::IndexRebuilt:
        // After an index rebuild only the codes are reloaded; no asset is loaded, but focus still
        // moves on.
        reloadCodes();
        break;
    }
    // Deferred, because this runs inside the code box's own leave handling.
    focusLater(form_->description);
    return true;
}

bool AssetWindow::onDateLeave(QLineEdit* field, std::string Asset::*member) {
    const std::string text = toCp1252(field->text());
    // A blank date passes here; onAccept still rejects a blank acquisition date through
    // isValidDate.
    if (isBlank(text)) return true;
    const std::optional<std::string> date = enteredDate(state_.settings.dates, text);
    if (!date) {
        messages_.message(MessageKind::Warning, "Invalid Date");
        return false;
    }
    // The date as enteredDate returns it is stored, and it replaces the field's text only when it
    // differs from what was typed.
    asset_.*member = *date;
    if (*date != text) {
        const bool wasShowing = std::exchange(showing_, true);
        field->setText(toQString(*date));
        showing_ = wasShowing;
    }
    return true;
}

bool AssetWindow::onCostLeave(Book book) {
    // Only a new asset's cost fills in defaults. leaveNewAssetCost may change that book's date and
    // rate (pooled_ is passed in), so both are redrawn.
    if (mode_ != State::New) return true;
    leaveNewAssetCost(asset_, book, pooled_, state_.entity.control, state_.settings.dates,
                      messages_);
    showBookDateAndRate(book);
    return true;
}

void AssetWindow::onDepreciationDateEntered(Book book) {
    // Offered only for a new pooled asset, each time the user moves into that book's date.
    if (mode_ != State::New || !pooled_) return;
    if (offerHalfYearDate(asset_, book, state_.entity.control, state_.settings.dates, messages_))
        showBookDateAndRate(book);
}

bool AssetWindow::onPrivateUseLeave() {
    const std::optional<double> typed = enteredAmount(toCp1252(form_->privateUse->text()));
    // Empty or unparsable text checks the stored percent instead.
    const Status checked = checkPrivateUse(typed.value_or(asset_.privateUsePercent));
    if (checked) return true;
    messages_.beep();
    showFailure(messages_, MessageKind::Warning, checked);
    return false;
}

void AssetWindow::onLuxuryToggled(bool on) {
    // Visibility follows the box even while showing; the flag and the default limit change only
    // when the user toggles it.
    form_->luxuryLimitLabel->setVisible(on);
    form_->luxuryLimit->setVisible(on);
    if (showing_) return;
    asset_.luxuryFlag = yesNo(on);
    // Ticked with no amount: the car limit of the year it was acquired in.
    if (on && fillCarLimit(asset_, state_.entity.control, state_.settings.dates)) {
        const bool wasShowing = std::exchange(showing_, true);
        form_->luxuryLimit->setText(toQString(entryAmountText(asset_.luxuryLimit)));
        showing_ = wasShowing;
    }
}

void AssetWindow::onAccept() {
    if (mode_ == State::Empty || busy_) return;
    // Only visible fields are checked, so a book panel the register hides cannot block saving.
    for (const auto& [field, which] : amountFields()) {
        if (field->isVisibleTo(this) && !checkAmountField(field, messages_)) {
            field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!isValidDate(state_.settings.dates, asset_.acquisitionDate)) {
        messages_.message(MessageKind::Warning, "Invalid Date");
        form_->acquisitionDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    // processEvents in the progress callback can deliver clicks and close requests. busy_ and the
    // disabled buttons keep those from re-entering onAccept, onEditCode or done.
    busy_ = true;
    form_->status->clear();
    for (QWidget* button : {form_->acceptButton, form_->editCodeButton, form_->exitButton})
        button->setEnabled(false);
    // The back-calculation may search for a while: its steps are shown as it goes.
    auto progress = [this](const std::string& line) {
        form_->status->setText(toQString(line));
        QApplication::processEvents();
    };
    // Decided before acceptAsset, which works on the copy of the record number.
    const bool adding = recordNo_ == 0;
    // acceptAsset works on copies, so a failed save leaves the form holding what was typed.
    Asset saved = asset_;
    int recordNo = recordNo_;
    Status s;
    {
        WriteScope scope(state_.entity);
        s = acceptAsset(state_.entity, saved, recordNo, messages_, progress);
        // Additions are recorded only for a new record and only after a successful save; finish
        // then receives the final status.
        if (s && adding) s = additions_.added(state_.entity, messages_);
        s = scope.finish(std::move(s));
    }
    busy_ = false;
    // Accept is not enabled again here: setMode enables it again after a failure, and after a
    // success setMode(Empty) leaves it disabled.
    for (QWidget* button : {form_->editCodeButton, form_->exitButton}) button->setEnabled(true);
    if (!s) {
        // A cancel is silent; any other failure is shown.
        if (s.error != errors::cancelled) showFailure(messages_, MessageKind::Warning, s);
        setMode(mode_);
        // Focus goes to the amount field the failure names, if it names one.
        for (const auto& [field, which] : amountFields())
            if (s.field != Field::none && which == s.field) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The count is read from the control after the save.
    emit assetCountChanged(state_.entity.control.recordCount);
    clearAsset();
    form_->code->clearCode();
    setMode(State::Empty);
    reloadCodes();
    form_->code->setFocus(Qt::OtherFocusReason);
}

void AssetWindow::onEditCode() {
    if (mode_ != State::Existing || busy_) return;
    std::string newCode;
    Status s;
    {
        WriteScope scope(state_.entity);
        s = editAssetCode(state_.entity, asset_.assetCode, messages_, &newCode);
        s = scope.finish(std::move(s));
    }
    // On cancel, the saved record is read again, so any unsaved edits on screen are replaced. The
    // Edit Code button is hidden until setMode shows it again.
    if (s.error == errors::cancelled) {
        // The asset as it is saved comes back.
        Asset saved;
        if (Status read = state_.entity.GetRecord(recordNo_, saved); read) {
            asset_ = saved;
            showAsset();
            markLoaded();
        } else {
            showFailure(messages_, MessageKind::Error, read);
        }
        form_->editCodeButton->setVisible(false);
        return;
    }
    // Changed (the new code stays in the box) or failed (shown): nothing is loaded.
    clearAsset();
    setMode(State::Empty);
    reloadCodes();
    if (s) form_->code->setCode(newCode);
    form_->code->setFocus(Qt::OtherFocusReason);
}

void AssetWindow::onOtherDetails() {
    // Runs modally over this window, with the asset being edited.
    OtherDetailsWindow window(asset_, state_.entity.control, messages_, this);
    window.exec();
}

void AssetWindow::done(int result) {
    // Closing is refused while accept runs, since processEvents can deliver a close request.
    if (busy_) return;
    // Esc, Exit and the title bar's close button leave typed changes only when told to.
    if (!closed_ && !confirmDiscard(messages_, changed(), asset_.assetCode)) return;
    // closed_ makes the discard question, the index check and the count signal happen only once,
    // even if done is called again.
    if (!closed_) {
        closed_ = true;
        WriteScope scope(state_.entity);
        (void)scope.finish(checkIndexOnClosing(state_.entity, messages_));
        emit assetCountChanged(state_.entity.control.recordCount);
    }
    QDialog::done(result);
}

} // namespace vardelin::ui
