/*
 * Runs the entity details dialog. It loads a Control (a fresh one for a new entity, or the chosen
 * entity's, where a failed read keeps OK disabled), shows it in the form and keeps control_
 * updated as each field changes, while checks on leaving a field validate the code and the dates.
 * The three grid windows edit the same control_ in place. OK rechecks the dates and saves, under
 * the entity's write scope when editing, before the dialog closes. Cancel compares control_ with
 * the loaded copy and the form snapshot before asking whether to discard, and closing by the title
 * bar is refused unless leaving_ is set.
 */
#include "ui/entity/entity_window.h"

#include "assets/period_changes.h"
#include "engine/car_limits.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "foundation/unsaved_changes.h"
#include "store/entity_details.h"
#include "store/entity_files.h"
#include "store/entity_session.h"
#include "store/transaction.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/entity/classification_grid_window.h"
#include "ui/entity/description_grid_window.h"
#include "ui_entity_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QProxyStyle>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace vardelin::ui {
namespace {

// The profile key of the word that, typed as the password, reveals the
// record-count field. Without it (or when it is not six letters) there is none.
constexpr const char* kServiceWordKey = "serviceword";

constexpr const char* kCommencementEditWarning =
    "Are you sure that you want to edit the Commencement Date\n"
    "Doing so will invalidate all written down values that you entered when setting up Vardelin";

// Passwords are shown as "#".
class HashPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the password field gets this style, so only its hidden characters show as '#';
        // every other hint falls through to the base style.
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString numberText(double value) {
    // Up to 15 significant digits, so a limit of 57581 shows as "57581" and not with trailing
    // zeros.
    return QString::number(value, 'g', 15);
}

bool isServiceWord(const std::string& word) {
    // Exactly six ASCII letters: "abcdef" qualifies, "abc12f" or a five-letter word does not, and
    // then serviceWord_ stays empty and the record count cannot be opened.
    if (word.size() != 6) return false;
    for (unsigned char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

} // namespace

EntityWindow::EntityWindow(AppState& state, Messages& messages, Mode mode, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), newEntity_(mode == Mode::NewEntity),
      form_(std::make_unique<::Ui::EntityWindow>()) {
    std::string word =
        state_.profile.getString(state_.settings.profileSection, kServiceWordKey, "");
    if (isServiceWord(word)) serviceWord_ = toQString(word);

    if (newEntity_) {
        control_ = newEntityControl();
    } else {
        // On a failed read the error is shown, but the window still opens with whatever the entity
        // holds.
        if (Status s = state_.entity.GetControl(); !s) {
            showFailure(messages_, MessageKind::Error, s);
            // A control file read only in part is not written back.
            controlRead_ = false;
        }
        control_ = state_.entity.control;
        // Recorded only in edit mode; a new entity keeps 0, and each date check receives this
        // value.
        openedCommencementDay_ = dayNumber(state_.settings.dates, control_.commencementDate);
    }

    form_->setupUi(this);
    form_->topForm->setRowVisible(form_->entityCode, newEntity_);
    auto* hashStyle = new HashPasswordStyle;
    // QWidget::setStyle does not take ownership, so the style is parented to the field and deleted
    // with it.
    hashStyle->setParent(form_->password);
    form_->password->setStyle(hashStyle);
    // Filling comes before connecting, so setting the texts does not run the store slots. Taking
    // loaded_ and snapshot_ afterwards means Cancel sees no change until the user edits something.
    fillFields();
    connectFields();

    form_->entityCode->setVisible(newEntity_);
    // OK starts disabled for a new entity until a valid code is left, and stays disabled when the
    // control read failed.
    form_->okButton->setEnabled(!newEntity_ && controlRead_);
    loaded_ = control_;
    snapshot_ = FormSnapshot::take(this);
    centreOnScreen(this);
    (newEntity_ ? form_->entityCode : form_->registerTitle)->setFocus();
}

EntityWindow::~EntityWindow() = default;

void EntityWindow::fillFields() {
    form_->entityCode->clear();
    form_->registerTitle->setText(toQString(control_.registerTitle));
    form_->taxFileNumber->setText(toQString(control_.taxFileNumber));
    form_->commencementDate->setText(toQString(control_.commencementDate));
    form_->yearStartDate->setText(toQString(control_.yearStartDate));
    form_->yearEndDate->setText(toQString(control_.yearEndDate));

    // Any register type other than Tax or BookValue shows as the third entry.
    int type = control_.registerType == RegisterType::Tax         ? 0
               : control_.registerType == RegisterType::BookValue ? 1
                                                                  : 2;
    form_->registerType->setCurrentIndex(type);
    // Called directly because the activated signal fires only on a user's choice. This applies
    // chooseRegisterType's effect on opening too, and the result lands in loaded_.
    onRegisterTypeChosen(type);

    form_->costCentresActive->setChecked(control_.costCentresActive == YesNo::Yes);
    form_->costCentresButton->setEnabled(form_->costCentresActive->isChecked());
    form_->optionalDataInput->setChecked(control_.optionalDataInput == YesNo::Yes);
    form_->descriptionsButton->setEnabled(form_->optionalDataInput->isChecked());
    form_->searchEnabled->setChecked(control_.searchEnabled == 1);
    form_->roundingFlag->setChecked(control_.roundingFlag == YesNo::Yes);
    form_->abbreviatedReports->setChecked(control_.abbreviatedReports == 1);
    // An out-of-range stored margin, for example 12, shows as the last entry 9 rather than no
    // selection.
    form_->printMargin->setCurrentIndex(std::clamp<int>(control_.printMargin, 0, 9));

    form_->glDepreciation->setText(toQString(control_.glDepreciation));
    form_->glProfitIncome->setText(toQString(control_.glProfitIncome));
    form_->glLossExpense->setText(toQString(control_.glLossExpense));
    form_->glProfitCapital->setText(toQString(control_.glProfitCapital));
    form_->luxuryLimit->setText(numberText(control_.entityLuxuryLimit));
    form_->password->setText(toQString(control_.entityPassword));
}

void EntityWindow::connectFields() {
    // Key kinds; Enter moves on (from the code to the title).
    EntryFilter::install(form_->entityCode, KeyFilterMode::Text, form_->registerTitle);
    // Each of these fields gets the plain text key filter and no Enter target.
    for (QWidget* field : std::initializer_list<QWidget*>{
             form_->registerTitle, form_->taxFileNumber, form_->registerType,
             form_->costCentresActive, form_->optionalDataInput, form_->searchEnabled,
             form_->roundingFlag, form_->abbreviatedReports, form_->printMargin,
             form_->glDepreciation, form_->glProfitIncome, form_->glLossExpense,
             form_->glProfitCapital, form_->luxuryLimit, form_->password})
        EntryFilter::install(field, KeyFilterMode::Text);
    for (QLineEdit* field : {form_->commencementDate, form_->yearStartDate, form_->yearEndDate})
        EntryFilter::install(field, KeyFilterMode::Date);
    EntryFilter::install(form_->recordCount, KeyFilterMode::WholeNumber);

    // Checks on leaving.
    FieldLeave::install(form_->entityCode, [this] { return onCodeLeave(); });
    FieldLeave::install(form_->commencementDate,
                        [this] { return onDateLeave(DateField::Commencement); });
    FieldLeave::install(form_->yearStartDate, [this] { return onDateLeave(DateField::YearStart); });
    FieldLeave::install(form_->yearEndDate, [this] { return onDateLeave(DateField::YearEnd); });
    // Lets eventFilter see the commencement field's focus-in events, which trigger the edit
    // warning.
    form_->commencementDate->installEventFilter(this);

    // Free texts are stored as typed; their double quotes become apostrophes on leaving.
    auto storeText = [this](QLineEdit* field, std::string Control::*member) {
        connect(field, &QLineEdit::textChanged, this,
                [this, member](const QString& text) { control_.*member = toCp1252(text); });
        FieldLeave::install(field, [this, field, member] {
            makeQuoteSafe(field, control_.*member);
            // Quote replacement never refuses the leave.
            return true;
        });
    };
    storeText(form_->registerTitle, &Control::registerTitle);
    storeText(form_->taxFileNumber, &Control::taxFileNumber);
    storeText(form_->glDepreciation, &Control::glDepreciation);
    storeText(form_->glProfitIncome, &Control::glProfitIncome);
    storeText(form_->glLossExpense, &Control::glLossExpense);
    storeText(form_->glProfitCapital, &Control::glProfitCapital);
    // The password has its own slot because typing the service word must not be stored as the
    // password.
    connect(form_->password, &QLineEdit::textChanged, this, &EntityWindow::onPasswordChanged);
    FieldLeave::install(form_->password, [this] {
        makeQuoteSafe(form_->password, control_.entityPassword);
        return true;
    });
    connect(form_->luxuryLimit, &QLineEdit::textChanged, this, &EntityWindow::onLuxuryLimitChanged);
    connect(form_->recordCount, &QLineEdit::textChanged, this, &EntityWindow::onRecordCountChanged);

    // activated rather than currentIndexChanged, so only a user's choice reaches the slot.
    connect(form_->registerType, &QComboBox::activated, this, &EntityWindow::onRegisterTypeChosen);
    connect(form_->costCentresActive, &QCheckBox::toggled, this,
            &EntityWindow::onCostCentresActive);
    connect(form_->optionalDataInput, &QCheckBox::toggled, this,
            &EntityWindow::onOptionalDataInput);
    connect(form_->searchEnabled, &QCheckBox::toggled, this,
            [this](bool on) { control_.searchEnabled = on ? 1 : 0; });
    connect(form_->roundingFlag, &QCheckBox::toggled, this,
            [this](bool on) { control_.roundingFlag = yesNo(on); });
    connect(form_->abbreviatedReports, &QCheckBox::toggled, this,
            [this](bool on) { control_.abbreviatedReports = on ? 1 : 0; });
    connect(form_->printMargin, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the combo has no selection, and that leaves the stored margin
        // unchanged.
        if (index >= 0) control_.printMargin = static_cast<std::int16_t>(index);
    });

    connect(form_->costCentresButton, &QPushButton::clicked, this, &EntityWindow::onCostCentres);
    connect(form_->descriptionsButton, &QPushButton::clicked, this, &EntityWindow::onDescriptions);
    connect(form_->classificationsButton, &QPushButton::clicked, this,
            &EntityWindow::onClassifications);
    connect(form_->okButton, &QPushButton::clicked, this, &EntityWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &EntityWindow::onCancel);
}

QLineEdit* EntityWindow::dateField(DateField which) const {
    switch (which) {
    case DateField::Commencement:
        return form_->commencementDate;
    case DateField::YearStart:
        return form_->yearStartDate;
    // YearEnd and any other value map to the year-end field.
    default:
        return form_->yearEndDate;
    }
}

void EntityWindow::onRegisterTypeChosen(int index) {
    // Index 2 and any other index mean TaxAndBook.
    chooseRegisterType(control_, index == 0   ? RegisterType::Tax
                                 : index == 1 ? RegisterType::BookValue
                                              : RegisterType::TaxAndBook);
}

void EntityWindow::onCostCentresActive(bool on) {
    control_.costCentresActive = yesNo(on);
    form_->costCentresButton->setEnabled(on);
}

void EntityWindow::onOptionalDataInput(bool on) {
    control_.optionalDataInput = yesNo(on);
    form_->descriptionsButton->setEnabled(on);
}

bool EntityWindow::checkCode(bool confirming) {
    std::string code = trim(toCp1252(form_->entityCode->text()));
    // On leaving the field an empty code passes so the user can move about, but from OK it beeps
    // and fails; either way OK is disabled.
    if (code.empty()) {
        // Without a code there is nothing to create.
        form_->okButton->setEnabled(false);
        if (confirming) messages_.beep();
        return !confirming;
    }
    if (Status s = checkEntityCode(code); !s) {
        showFailure(messages_, MessageKind::Error, s);
        form_->okButton->setEnabled(false);
        return false;
    }
    const Settings& settings = state_.settings;
    // An existing control file for this code means the entity exists already; the field is cleared
    // so the same code is not offered again.
    if (fileExists(
            setFileNames(settings.workDirectory, settings.programFolder, code).controlFile)) {
        messages_.message(MessageKind::Error, kEntityExistsMessage);
        form_->okButton->setEnabled(false);
        form_->entityCode->clear();
        return false;
    }
    form_->okButton->setEnabled(true);
    return true;
}

bool EntityWindow::onCodeLeave() {
    return checkCode(false);
}

bool EntityWindow::onDateLeave(DateField which) {
    QLineEdit* field = dateField(which);
    switch (enterEntityDate(control_, which, toCp1252(field->text()), openedCommencementDay_,
                            state_.settings.dates, messages_)) {
    // Invalid keeps focus in the field; Blank lets it go with its text unchanged.
    case DateEntry::Invalid:
        return false;
    case DateEntry::Blank:
        return true;
    case DateEntry::Stored:
    case DateEntry::Kept:
        // The date in display form, or the stored one kept after a No.
        field->setText(toQString(entityDate(control_, which)));
        // Only a new entity's year start updates the proposed car limit, and only after a date was
        // stored or kept.
        if (which == DateField::YearStart && newEntity_) proposeCarLimit();
        return true;
    }
    return true;
}

bool EntityWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_->commencementDate && event->type() == QEvent::FocusIn) {
        // Entering the field by the user's own move (not the focus coming back
        // from a message box or a refused entry) warns about editing it.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab, Backtab, mouse and shortcut count as the user's own move; OtherFocusReason, used
        // when showing the record count, and focus returning from popups do not.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
            QTimer::singleShot(0, this, &EntityWindow::onCommencementEntered);
    }
    return QDialog::eventFilter(watched, event);
}

void EntityWindow::onCommencementEntered() {
    // Checked again after the delay: no warning when the window is closing, focus has already
    // moved on, or the date is blank.
    if (leaving_ || !form_->commencementDate->hasFocus() ||
        isBlank(toCp1252(form_->commencementDate->text())))
        return;
    messages_.message(MessageKind::Error, kCommencementEditWarning);
}

void EntityWindow::onPasswordChanged(const QString& text) {
    if (!serviceWord_.isEmpty() && text == serviceWord_) {
        // The service word opens the record count for correction.
        form_->password->clear();
        // The count is shown with its current value and selected, so typing replaces it.
        form_->recordCount->setText(QString::number(control_.recordCount));
        form_->recordCount->show();
        form_->recordCount->setFocus(Qt::OtherFocusReason);
        form_->recordCount->selectAll();
        return;
    }
    control_.entityPassword = toCp1252(text);
}

void EntityWindow::onRecordCountChanged(const QString& text) {
    std::string digits = trim(toCp1252(text));
    // Text that is not all digits leaves the previous count in place.
    if (isAllDigits(digits)) control_.recordCount = std::stoi(digits);
}

void EntityWindow::onLuxuryLimitChanged(const QString& text) {
    bool numeric = false;
    // Text that does not parse, for example "12x", leaves the previous limit in place.
    double limit = text.trimmed().toDouble(&numeric);
    if (numeric) control_.entityLuxuryLimit = limit;
}

void EntityWindow::proposeCarLimit() {
    // Only a zero limit or the last proposed one is replaced. For example, if 57581 was proposed
    // and left alone, a new year start proposes again; once the user types 60000, it stays.
    if (control_.entityLuxuryLimit != 0 && control_.entityLuxuryLimit != proposedLimit_) return;
    const std::optional<double> proposed =
        proposedEntityCarLimit(installedCarLimits(), control_, state_.settings.dates);
    // With no limit known for that year, the current value is kept.
    if (!proposed) return;
    proposedLimit_ = control_.entityLuxuryLimit = *proposed;
    // The value is already stored above, so the slot is blocked from parsing it a second time.
    const QSignalBlocker block(form_->luxuryLimit);
    form_->luxuryLimit->setText(numberText(*proposed));
}

void EntityWindow::makeQuoteSafe(QLineEdit* field, std::string& stored) {
    stored = quoteSafe(toCp1252(field->text()));
    // The field is rewritten only when quote replacement changed the text, and with signals
    // blocked so its textChanged slot does not store it again.
    if (QString safe = toQString(stored); safe != field->text()) {
        QSignalBlocker block(field);
        field->setText(safe);
    }
}

void EntityWindow::onCostCentres() {
    // Modal; the grid writes into control_ directly, so its edits stay even when it is left by Esc
    // and reach the save or the Cancel comparison.
    DescriptionGridWindow grid(DescriptionGridWindow::Descriptions::CostCentres, control_, this);
    grid.exec();
}

void EntityWindow::onDescriptions() {
    DescriptionGridWindow grid(DescriptionGridWindow::Descriptions::OtherDetails, control_, this);
    grid.exec();
}

void EntityWindow::onClassifications() {
    ClassificationGridWindow grid(control_, this);
    grid.exec();
}

void EntityWindow::onOk() {
    // A disabled OK does nothing.
    if (!form_->okButton->isEnabled()) return;
    if (newEntity_ && !checkCode(true)) {
        form_->entityCode->setFocus();
        return;
    }
    // The dates as typed, checked as on leaving them; the first one left
    // blank is refused by the save below, which requires all three.
    for (DateField which : {DateField::YearStart, DateField::YearEnd, DateField::Commencement}) {
        QLineEdit* field = dateField(which);
        if (!onDateLeave(which)) {
            field->setFocus();
            return;
        }
        // A blank date is cleared in control_ and the loop stops, so later dates are not checked.
        // For example, a blank year end leaves the commencement date unchecked, and the save's
        // failure names the year end.
        if (isBlank(toCp1252(field->text()))) {
            entityDate(control_, which).clear();
            break;
        }
    }
    // An edit saves under the entity's lock, so another copy at work on it
    // refuses the save rather than have its control file written over. A
    // new entity's creation takes the new code's lock itself.
    std::optional<WriteScope> scope;
    // The scope is held only while editing, and is finished below with the save's status.
    if (!newEntity_) scope.emplace(state_.entity);
    Status saved =
        saveEntityDetails(state_.entity, newEntity_ ? EntityMode::New : EntityMode::Edit, control_,
                          messages_, trim(toCp1252(form_->entityCode->text())));
    // finish combines its own outcome with the save's, and showFailure reports a failure and
    // passes the status on.
    if (scope) saved = showFailure(messages_, MessageKind::Error, scope->finish(std::move(saved)));
    if (!saved) {
        for (EntityDateField which :
             {EntityDateField::YearStart, EntityDateField::YearEnd, EntityDateField::Commencement})
            if (saved.field == statusField(which)) dateField(which)->setFocus();
        return;
    }
    // Set before done so closeEvent accepts and a pending commencement warning is skipped.
    leaving_ = true;
    done(Accepted);
}

void EntityWindow::onCancel() {
    // snapshot_ catches edits to form fields that control_ does not hold, such as the typed entity
    // code.
    const bool changed = control_ != loaded_ || snapshot_.changed();
    const std::string code = trim(toCp1252(form_->entityCode->text()));
    // Editing names the entity by its code in upper case; a new entity is named by its typed code
    // or "the new entity" when none is typed.
    const std::string what = !newEntity_    ? upperAscii(state_.entity.entityCode)
                             : code.empty() ? std::string("the new entity")
                                            : code;
    // When the discard is declined, the window stays open with everything as typed.
    if (!confirmDiscard(messages_, changed, what)) return;
    leaving_ = true;
    QDialog::reject();
}

void EntityWindow::reject() {
    // Routes Esc through the discard check instead of closing at once.
    onCancel();
}

void EntityWindow::closeEvent(QCloseEvent* event) {
    if (leaving_) {
        event->accept();
        return;
    }
    event->ignore();
    // The close is refused and the user is told to use OK or Cancel.
    messages_.message(MessageKind::Error, kExitByOkOrCancel);
}

} // namespace vardelin::ui
