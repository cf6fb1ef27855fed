#include "entity/entity_window.h"

#include "common/app_state.h"
#include "common/entry_filter.h"
#include "common/field_leave.h"
#include "common/messages.h"
#include "common/text_conversion.h"
#include "common/window_placement.h"
#include "entity/classification_grid_window.h"
#include "entity/cost_centre_grid_window.h"
#include "entity/other_detail_grid_window.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/entity_details.h"
#include "store/entity_files.h"
#include "store/entity_session.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace vardelin::ui {
namespace {

// The profile key of the word that, typed as the password, reveals the
// record-count field. Without it (or when it is not six letters) there is none.
constexpr const char* kServiceWordKey = "serviceword";

constexpr const char* kCommencementEditWarning =
    "Are you sure that you want to edit the Commencement Date\n"
    "Doing so will invalidate all written down values that you entered when setting up Vardelin";
constexpr const char* kExitByOkOrCancel =
    "You Must Exit by choosing OK or Cancel\nFrom The Edit Form";

// Passwords are shown as "#".
class HashPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLineEdit* newField(QWidget* parent, const char* name, int maxLength, int widthChars) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    if (widthChars > 0)
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * widthChars +
                             16);
    return field;
}

QString numberText(double value) {
    return QString::number(value, 'g', 15);
}

bool isServiceWord(const std::string& word) {
    if (word.size() != 6) return false;
    for (unsigned char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

} // namespace

EntityWindow::EntityWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), newEntity_(state.newEntityMode) {
    setWindowTitle(tr("Vardelin Entity"));
    std::string word =
        state_.profile.getString(state_.settings.profileSection, kServiceWordKey, "");
    if (isServiceWord(word)) serviceWord_ = toQString(word);

    if (newEntity_) {
        control_ = newEntityControl();
    } else {
        if (Status s = state_.entity.GetControl(); !s) {
            messages_.message(MessageKind::Error, s.message);
            // A control file read only in part is not written back.
            controlRead_ = false;
        }
        control_ = state_.entity.control;
        openedCommencementDay_ = dayNumber(state_.settings.dates, control_.commencementDate);
    }

    buildFields();
    buildLayout();
    fillFields();
    connectFields();

    code_->setVisible(newEntity_);
    ok_->setEnabled(!newEntity_ && controlRead_);
    centreOnScreen(this);
    (newEntity_ ? code_ : title_)->setFocus();
}

void EntityWindow::buildFields() {
    code_ = newField(this, "entityCode", 10, 12);
    title_ = newField(this, "registerTitle", 60, 0);
    title_->setMinimumWidth(title_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    taxFileNumber_ = newField(this, "taxFileNumber", 12, 14);
    commencement_ = newField(this, "commencementDate", 12, 12);
    yearStart_ = newField(this, "yearStartDate", 12, 12);
    yearEnd_ = newField(this, "yearEndDate", 12, 12);

    registerType_ = new QComboBox(this);
    registerType_->setObjectName("registerType");
    registerType_->addItems({tr("Tax"), tr("Book"), tr("Tax & Book")});

    costCentresActive_ = new QCheckBox(tr("&Activate Cost Centres"), this);
    costCentresActive_->setObjectName("costCentresActive");
    costCentres_ = new QPushButton(tr("Cos&t Centres"), this);
    costCentres_->setObjectName("costCentresButton");
    optionalDataInput_ = new QCheckBox(tr("&Optional Data Input"), this);
    optionalDataInput_->setObjectName("optionalDataInput");
    descriptions_ = new QPushButton(tr("&Descriptions"), this);
    descriptions_->setObjectName("descriptionsButton");
    searching_ = new QCheckBox(tr("Enable &Searching"), this);
    searching_->setObjectName("searchEnabled");
    rounding_ = new QCheckBox(tr("&Round Reports"), this);
    rounding_->setObjectName("roundingFlag");
    abbreviated_ = new QCheckBox(tr("Abbreviated Re&port Style"), this);
    abbreviated_->setObjectName("abbreviatedReports");

    printMargin_ = new QComboBox(this);
    printMargin_->setObjectName("printMargin");
    for (int margin = 0; margin <= 9; ++margin) printMargin_->addItem(QString::number(margin));

    glDepreciation_ = newField(this, "glDepreciation", 10, 12);
    glProfitIncome_ = newField(this, "glProfitIncome", 10, 12);
    glLossExpense_ = newField(this, "glLossExpense", 10, 12);
    glProfitCapital_ = newField(this, "glProfitCapital", 10, 12);
    classifications_ = new QPushButton(tr("C&lassifications"), this);
    classifications_->setObjectName("classificationsButton");
    luxuryLimit_ = newField(this, "luxuryLimit", 10, 12);
    password_ = newField(this, "password", 6, 8);
    password_->setEchoMode(QLineEdit::Password);
    auto* hashStyle = new HashPasswordStyle;
    hashStyle->setParent(password_);
    password_->setStyle(hashStyle);
    recordCount_ = newField(this, "recordCount", 4, 6);
    recordCount_->setToolTip(tr("Number of asset records"));
    recordCount_->hide();

    ok_ = new QPushButton(tr("&OK"), this);
    ok_->setObjectName("okButton");
    cancel_ = new QPushButton(tr("&Cancel"), this);
    cancel_->setObjectName("cancelButton");
    // A click on OK or Cancel does not first leave the field being typed in:
    // OK makes every check itself and Cancel needs none.
    ok_->setFocusPolicy(Qt::TabFocus);
    ok_->setDefault(true);
    cancel_->setFocusPolicy(Qt::TabFocus);
}

void EntityWindow::buildLayout() {
    auto* top = new QFormLayout;
    top->addRow(tr("New Entity Code"), code_);
    top->addRow(tr("Register Title"), title_);
    top->addRow(tr("Tax File Number"), taxFileNumber_);
    top->setRowVisible(code_, newEntity_);

    auto* dates = new QFormLayout;
    dates->addRow(tr("Commencement Date"), commencement_);
    dates->addRow(tr("Financial Year Start Date"), yearStart_);
    dates->addRow(tr("Financial Year End Date"), yearEnd_);
    dates->addRow(tr("Register Type"), registerType_);

    auto* options = new QGroupBox(this);
    auto* optionsGrid = new QGridLayout(options);
    optionsGrid->addWidget(costCentresActive_, 0, 0);
    optionsGrid->addWidget(costCentres_, 0, 1);
    optionsGrid->addWidget(optionalDataInput_, 1, 0);
    optionsGrid->addWidget(descriptions_, 1, 1);
    optionsGrid->addWidget(searching_, 2, 0, 1, 2);
    optionsGrid->addWidget(rounding_, 3, 0, 1, 2);
    optionsGrid->addWidget(abbreviated_, 4, 0, 1, 2);
    auto* margin = new QFormLayout;
    auto* marginRow = new QHBoxLayout;
    marginRow->addWidget(printMargin_);
    marginRow->addStretch();
    margin->addRow(tr("Print Margin"), marginRow);
    optionsGrid->addLayout(margin, 5, 0, 1, 2);

    auto* ledger = new QGroupBox(tr("General Ledger Codes"), this);
    auto* ledgerForm = new QFormLayout(ledger);
    ledgerForm->addRow(tr("Depreciation [PL]"), glDepreciation_);
    ledgerForm->addRow(tr("Profit on Disposal (Income)"), glProfitIncome_);
    ledgerForm->addRow(tr("Loss on Disposal (Expense)"), glLossExpense_);
    ledgerForm->addRow(tr("Profit on Disposal (Capital)"), glProfitCapital_);
    auto* classRow = new QHBoxLayout;
    classRow->addStretch();
    classRow->addWidget(classifications_);
    ledgerForm->addRow(classRow);

    auto* other = new QFormLayout;
    other->addRow(tr("S57AF Luxury Limit "), luxuryLimit_);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(password_);
    passwordRow->addWidget(recordCount_);
    passwordRow->addStretch();
    other->addRow(tr("Password"), passwordRow);

    auto* left = new QVBoxLayout;
    left->addLayout(dates);
    left->addWidget(options);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(ledger);
    right->addLayout(other);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {code_,
                        title_,
                        taxFileNumber_,
                        commencement_,
                        yearStart_,
                        yearEnd_,
                        registerType_,
                        costCentresActive_,
                        costCentres_,
                        optionalDataInput_,
                        descriptions_,
                        searching_,
                        rounding_,
                        abbreviated_,
                        printMargin_,
                        glDepreciation_,
                        glProfitIncome_,
                        glLossExpense_,
                        glProfitCapital_,
                        classifications_,
                        luxuryLimit_,
                        password_,
                        recordCount_,
                        ok_,
                        cancel_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void EntityWindow::fillFields() {
    code_->clear();
    title_->setText(toQString(control_.registerTitle));
    taxFileNumber_->setText(toQString(control_.taxFileNumber));
    commencement_->setText(toQString(control_.commencementDate));
    yearStart_->setText(toQString(control_.yearStartDate));
    yearEnd_->setText(toQString(control_.yearEndDate));

    int type = control_.registerType == "T" ? 0 : control_.registerType == "B" ? 1 : 2;
    registerType_->setCurrentIndex(type);
    onRegisterTypeChosen(type);

    costCentresActive_->setChecked(control_.costCentresActive == "Y");
    costCentres_->setEnabled(costCentresActive_->isChecked());
    optionalDataInput_->setChecked(control_.optionalDataInput == "Y");
    descriptions_->setEnabled(optionalDataInput_->isChecked());
    searching_->setChecked(control_.searchEnabled == 1);
    rounding_->setChecked(control_.roundingFlag == "Y");
    abbreviated_->setChecked(control_.abbreviatedReports == 1);
    printMargin_->setCurrentIndex(std::clamp<int>(control_.printMargin, 0, 9));

    glDepreciation_->setText(toQString(control_.glDepreciation));
    glProfitIncome_->setText(toQString(control_.glProfitIncome));
    glLossExpense_->setText(toQString(control_.glLossExpense));
    glProfitCapital_->setText(toQString(control_.glProfitCapital));
    luxuryLimit_->setText(numberText(control_.entityLuxuryLimit));
    password_->setText(toQString(control_.entityPassword));
}

void EntityWindow::connectFields() {
    // Key kinds; Enter moves on (from the code to the title).
    EntryFilter::install(code_, KeyFilterMode::Text, title_);
    for (QWidget* field : std::initializer_list<QWidget*>{
             title_, taxFileNumber_, registerType_, costCentresActive_, optionalDataInput_,
             searching_, rounding_, abbreviated_, printMargin_, glDepreciation_, glProfitIncome_,
             glLossExpense_, glProfitCapital_, luxuryLimit_, password_})
        EntryFilter::install(field, KeyFilterMode::Text);
    for (QLineEdit* field : {commencement_, yearStart_, yearEnd_})
        EntryFilter::install(field, KeyFilterMode::Date);
    EntryFilter::install(recordCount_, KeyFilterMode::WholeNumber);

    // Checks on leaving.
    FieldLeave::install(code_, [this] { return onCodeLeave(); });
    FieldLeave::install(commencement_, [this] { return onDateLeave(DateField::Commencement); });
    FieldLeave::install(yearStart_, [this] { return onDateLeave(DateField::YearStart); });
    FieldLeave::install(yearEnd_, [this] { return onDateLeave(DateField::YearEnd); });
    commencement_->installEventFilter(this);

    // Free texts are stored as typed; their double quotes become apostrophes on leaving.
    auto storeText = [this](QLineEdit* field, std::string Control::*member) {
        connect(field, &QLineEdit::textChanged, this,
                [this, member](const QString& text) { control_.*member = toCp1252(text); });
        FieldLeave::install(field, [this, field, member] {
            makeQuoteSafe(field, control_.*member);
            return true;
        });
    };
    storeText(title_, &Control::registerTitle);
    storeText(taxFileNumber_, &Control::taxFileNumber);
    storeText(glDepreciation_, &Control::glDepreciation);
    storeText(glProfitIncome_, &Control::glProfitIncome);
    storeText(glLossExpense_, &Control::glLossExpense);
    storeText(glProfitCapital_, &Control::glProfitCapital);
    connect(password_, &QLineEdit::textChanged, this, &EntityWindow::onPasswordChanged);
    FieldLeave::install(password_, [this] {
        makeQuoteSafe(password_, control_.entityPassword);
        return true;
    });
    connect(luxuryLimit_, &QLineEdit::textChanged, this, &EntityWindow::onLuxuryLimitChanged);
    connect(recordCount_, &QLineEdit::textChanged, this, &EntityWindow::onRecordCountChanged);

    connect(registerType_, &QComboBox::activated, this, &EntityWindow::onRegisterTypeChosen);
    connect(costCentresActive_, &QCheckBox::toggled, this, &EntityWindow::onCostCentresActive);
    connect(optionalDataInput_, &QCheckBox::toggled, this, &EntityWindow::onOptionalDataInput);
    connect(searching_, &QCheckBox::toggled, this,
            [this](bool on) { control_.searchEnabled = on ? 1 : 0; });
    connect(rounding_, &QCheckBox::toggled, this,
            [this](bool on) { control_.roundingFlag = on ? "Y" : "N"; });
    connect(abbreviated_, &QCheckBox::toggled, this,
            [this](bool on) { control_.abbreviatedReports = on ? 1 : 0; });
    connect(printMargin_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) control_.printMargin = static_cast<std::int16_t>(index);
    });

    connect(costCentres_, &QPushButton::clicked, this, &EntityWindow::onCostCentres);
    connect(descriptions_, &QPushButton::clicked, this, &EntityWindow::onDescriptions);
    connect(classifications_, &QPushButton::clicked, this, &EntityWindow::onClassifications);
    connect(ok_, &QPushButton::clicked, this, &EntityWindow::onOk);
    connect(cancel_, &QPushButton::clicked, this, &EntityWindow::onCancel);
}

QLineEdit* EntityWindow::dateField(DateField which) const {
    switch (which) {
    case DateField::Commencement:
        return commencement_;
    case DateField::YearStart:
        return yearStart_;
    default:
        return yearEnd_;
    }
}

void EntityWindow::onRegisterTypeChosen(int index) {
    chooseRegisterType(control_, index == 0 ? "T" : index == 1 ? "B" : "O");
}

void EntityWindow::onCostCentresActive(bool on) {
    control_.costCentresActive = on ? "Y" : "N";
    costCentres_->setEnabled(on);
}

void EntityWindow::onOptionalDataInput(bool on) {
    control_.optionalDataInput = on ? "Y" : "N";
    descriptions_->setEnabled(on);
}

bool EntityWindow::checkCode(bool confirming) {
    std::string code = trim(toCp1252(code_->text()));
    if (code.empty()) {
        // Without a code there is nothing to create.
        ok_->setEnabled(false);
        if (confirming) messages_.beep();
        return !confirming;
    }
    if (std::string problem = entityCodeProblem(code); !problem.empty()) {
        messages_.message(MessageKind::Error, problem);
        ok_->setEnabled(false);
        return false;
    }
    const Settings& settings = state_.settings;
    if (fileExists(
            setFileNames(settings.workDirectory, settings.programFolder, code).controlFile)) {
        messages_.message(MessageKind::Error, kEntityExistsMessage);
        ok_->setEnabled(false);
        code_->clear();
        return false;
    }
    ok_->setEnabled(true);
    return true;
}

bool EntityWindow::onCodeLeave() {
    return checkCode(false);
}

bool EntityWindow::onDateLeave(DateField which) {
    QLineEdit* field = dateField(which);
    switch (enterEntityDate(control_, which, toCp1252(field->text()), openedCommencementDay_,
                            state_.settings.dates, messages_)) {
    case DateEntry::Invalid:
        return false;
    case DateEntry::Blank:
        return true;
    case DateEntry::Stored:
    case DateEntry::Kept:
        // The date in display form, or the stored one kept after a No.
        field->setText(toQString(entityDate(control_, which)));
        return true;
    }
    return true;
}

bool EntityWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == commencement_ && event->type() == QEvent::FocusIn) {
        // Entering the field by the user's own move (not the focus coming back
        // from a message box or a refused entry) warns about editing it.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason)
            QTimer::singleShot(0, this, &EntityWindow::onCommencementEntered);
    }
    return QDialog::eventFilter(watched, event);
}

void EntityWindow::onCommencementEntered() {
    if (leaving_ || !commencement_->hasFocus() || isBlank(toCp1252(commencement_->text()))) return;
    messages_.message(MessageKind::Error, kCommencementEditWarning);
}

void EntityWindow::onPasswordChanged(const QString& text) {
    if (!serviceWord_.isEmpty() && text == serviceWord_) {
        // The service word opens the record count for correction.
        password_->clear();
        recordCount_->setText(QString::number(control_.recordCount));
        recordCount_->show();
        recordCount_->setFocus(Qt::OtherFocusReason);
        recordCount_->selectAll();
        return;
    }
    control_.entityPassword = toCp1252(text);
}

void EntityWindow::onRecordCountChanged(const QString& text) {
    std::string digits = trim(toCp1252(text));
    if (isAllDigits(digits)) control_.recordCount = std::stoi(digits);
}

void EntityWindow::onLuxuryLimitChanged(const QString& text) {
    bool numeric = false;
    double limit = text.trimmed().toDouble(&numeric);
    if (numeric) control_.entityLuxuryLimit = limit;
}

void EntityWindow::makeQuoteSafe(QLineEdit* field, std::string& stored) {
    stored = quoteSafe(toCp1252(field->text()));
    if (QString safe = toQString(stored); safe != field->text()) {
        QSignalBlocker block(field);
        field->setText(safe);
    }
}

void EntityWindow::onCostCentres() {
    CostCentreGridWindow grid(control_, this);
    grid.exec();
}

void EntityWindow::onDescriptions() {
    OtherDetailGridWindow grid(control_, this);
    grid.exec();
}

void EntityWindow::onClassifications() {
    ClassificationGridWindow grid(control_, this);
    grid.exec();
}

void EntityWindow::onOk() {
    if (!ok_->isEnabled()) return;
    if (newEntity_ && !checkCode(true)) {
        code_->setFocus();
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
        if (isBlank(toCp1252(field->text()))) {
            entityDate(control_, which).clear();
            break;
        }
    }
    const EntitySaveResult saved =
        saveEntityDetails(state_.entity, newEntity_ ? EntityMode::New : EntityMode::Edit, control_,
                          messages_, trim(toCp1252(code_->text())));
    if (!saved.ok()) {
        if (saved.focus) dateField(*saved.focus)->setFocus();
        return;
    }
    leaving_ = true;
    done(Accepted);
}

void EntityWindow::onCancel() {
    leaving_ = true;
    QDialog::reject();
}

void EntityWindow::reject() {
    onCancel();
}

void EntityWindow::closeEvent(QCloseEvent* event) {
    if (leaving_) {
        event->accept();
        return;
    }
    event->ignore();
    messages_.message(MessageKind::Error, kExitByOkOrCancel);
}

} // namespace vardelin::ui
