/*
 * Runs the Calculation Analysis window: the period and book start from the entity's control
 * record, the asset code box is filled from the register, and the code and both dates are checked
 * as the user leaves each field and again when a report is asked for. produce then hands a copy of
 * the options, with the chosen asset, to produceReport for display, printing or a text file. The
 * chosen code is kept in AppState, so the next opening shows the same asset.
 */
#include "ui/reports/calculation_analysis_window.h"

#include "assets/asset_lookup.h"
#include "foundation/date_entry.h"
#include "foundation/text.h"
#include "reports/calculation_analysis.h"
#include "reports/report_option_checks.h"
#include "store/asset_protocols.h"
#include "store/transaction.h"
#include "ui/assets/asset_code_box.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/printing/page_measure.h"
#include "ui/printing/printer_mode_window.h"
#include "ui/reports/report_outputs.h"
#include "ui_calculation_analysis_window.h"

#include <QPushButton>
#include <QRadioButton>

namespace vardelin::ui {

CalculationAnalysisWindow::CalculationAnalysisWindow(AppState& state, Messages& messages,
                                                     QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::CalculationAnalysisWindow>()) {
    form_->setupUi(this);
    connectFields();

    Entity& entity = state_.entity;
    // A failed reload is shown, and the window still opens on the control record held before.
    if (Status s = entity.GetControl(); !s) showFailure(messages_, MessageKind::Error, s);
    const Control& control = entity.control;
    showPrinter();
    options_.reportBook = control.defaultBook;
    options_.periodStartDate = control.currentPeriodStart;
    options_.periodEndDate = control.currentPeriodEnd;
    form_->fromDate->setText(toQString(options_.periodStartDate));
    form_->toDate->setText(toQString(options_.periodEndDate));
    // A register of one book reports on that book whatever the options say.
    form_->bookFrame->setVisible(control.registerType == RegisterType::TaxAndBook);
    (options_.reportBook == Book::BookValue ? form_->bookOption : form_->taxOption)
        ->setChecked(true);

    // The code box gets the register's assets; any problem doing so is only a warning.
    showFailure(messages_, MessageKind::Warning, form_->code->reload(entity));
    // The asset shown last time, when this register has it.
    if (!state_.analysisAssetCode.empty()) {
        // A remembered code no longer in the register is passed over without a message.
        SilentPrompter quiet;
        int recordNo = 0;
        Asset asset;
        if (findAssetByCode(entity, state_.analysisAssetCode, quiet, recordNo, asset)) {
            assetCode_ = state_.analysisAssetCode;
            form_->code->setCode(assetCode_);
            form_->description->setText(toQString(asset.description));
        }
    }
    centreOnScreen(this);
    form_->code->setFocus();
}

CalculationAnalysisWindow::~CalculationAnalysisWindow() = default;

void CalculationAnalysisWindow::connectFields() {
    // Each field names the next one in the chain: code, from date, to date, then the Display
    // button.
    EntryFilter::install(form_->code, KeyFilterMode::Text, form_->fromDate);
    EntryFilter::install(form_->fromDate, KeyFilterMode::Date, form_->toDate);
    EntryFilter::install(form_->toDate, KeyFilterMode::Date, form_->displayButton);
    FieldLeave::install(form_->code, [this] { return onCodeLeave(); });
    FieldLeave::install(form_->fromDate,
                        [this] { return onDateLeave(form_->fromDate, options_.periodStartDate); });
    FieldLeave::install(form_->toDate,
                        [this] { return onDateLeave(form_->toDate, options_.periodEndDate); });
    // A row picked from the list is chosen as the code box is left. The box
    // also reports a typed code that matches a row as it loses the focus:
    // the focus is then on its way elsewhere and stays so.
    connect(form_->code, &AssetCodeBox::rowChosen, this, [this] {
        if (form_->code->hasFocus()) form_->fromDate->setFocus();
    });

    // Only the tax option is connected: when it is off, BookValue is taken.
    connect(form_->taxOption, &QRadioButton::toggled, this,
            [this](bool on) { options_.reportBook = on ? Book::Tax : Book::BookValue; });
    connect(form_->displayButton, &QPushButton::clicked, this,
            [this] { produce(ReportOutput::Display); });
    connect(form_->printButton, &QPushButton::clicked, this,
            [this] { produce(ReportOutput::Print); });
    connect(form_->fileButton, &QPushButton::clicked, this,
            [this] { produce(ReportOutput::TextFile); });
    connect(form_->modeButton, &QPushButton::clicked, this, &CalculationAnalysisWindow::onMode);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CalculationAnalysisWindow::showPrinter() {
    form_->printerName->setText(reportPrinterName(state_));
}

bool CalculationAnalysisWindow::onCodeLeave() {
    const std::string code = trim(form_->code->code());
    // An empty box or the code already loaded passes without a lookup; leaving the box twice on
    // the same code looks it up only once.
    if (code.empty() || code == assetCode_) return true;
    Entity& entity = state_.entity;
    int recordNo = 0;
    Asset asset;
    Status found = Status::success();
    if (entity.entityOpen) {
        WriteScope lookUp(entity); // a damaged index is rebuilt
        found = lookUp.finish(findAssetToDelete(entity, code, messages_, recordNo, asset));
    } else {
        // Shown without being marked in use: nothing here may write.
        found = findAssetByCode(entity, code, messages_, recordNo, asset);
    }
    if (!found) {
        if (!found.shown) return true; // an empty index: there is nothing to choose
        assetCode_.clear();
        form_->description->clear();
        form_->code->clearCode();
        if (entity.entityOpen)
            showFailure(messages_, MessageKind::Warning, form_->code->reload(entity));
        // The box has been emptied and assetCode_ cleared, so produce asks for an asset until one
        // is found.
        return false;
    }
    assetCode_ = code;
    // Remembered for the next time the window opens.
    state_.analysisAssetCode = code;
    form_->description->setText(toQString(asset.description));
    return true;
}

bool CalculationAnalysisWindow::onDateLeave(QLineEdit* box, std::string& date) {
    // The text is converted to the single-byte encoding and read in the run's date format; a date
    // that does not parse leaves `date` as it was.
    const std::optional<std::string> entered =
        enteredDate(state_.settings.dates, toCp1252(box->text()));
    if (!entered) {
        messages_.message(MessageKind::Warning, "Invalid Date");
        return false;
    }
    date = *entered;
    // The box is rewritten with the date as enteredDate returned it.
    box->setText(toQString(date));
    return true;
}

void CalculationAnalysisWindow::produce(ReportOutput output) {
    // A button's shortcut does not leave the field being typed in: its check
    // runs here.
    if (!onCodeLeave()) {
        form_->code->setFocus();
        return;
    }
    if (!onDateLeave(form_->fromDate, options_.periodStartDate)) {
        form_->fromDate->setFocus();
        return;
    }
    if (!onDateLeave(form_->toDate, options_.periodEndDate)) {
        form_->toDate->setFocus();
        return;
    }
    // Reached with an empty box only when no asset is loaded, as onCodeLeave lets an empty box
    // pass.
    if (assetCode_.empty()) {
        messages_.beep();
        messages_.message(MessageKind::Warning, kChooseAnAsset);
        form_->code->setFocus();
        return;
    }
    Entity& entity = state_.entity;
    // Dates that parse are still checked by datesOutOfRange against the control record; on failure
    // the focus goes back to the first date.
    if (datesOutOfRange(options_.periodStartDate, options_.periodEndDate, entity.control,
                        state_.settings.dates)) {
        messages_.beep();
        messages_.message(MessageKind::Warning, kDatesOutOfRange);
        form_->fromDate->setFocus();
        return;
    }
    // A copy, so options_ keeps only the period and the book between reports.
    ReportOptions options = options_;
    options.analysisAssetCode = assetCode_;
    produceReport(output, state_, messages_, entity, ReportNo::CalculationAnalysis, options, this);
}

void CalculationAnalysisWindow::onMode() {
    PrinterModeWindow window(state_, this);
    window.exec();
    // The mode window can change the chosen printer, so its name is shown again.
    showPrinter();
}

} // namespace vardelin::ui
