/*
 * Opens a report selection run: it rereads the entity's control record, starts `options_` from the
 * stored defaults, and shows only the choice boxes that this report uses. Each box writes its
 * change straight into `options_`, and an accepted "&Override Defaults" replaces the whole struct.
 * "&Display", "&Print" and "&File" hand `options_` to `produceReport` and come back here, so the
 * same run can be produced again another way. Every close passes through `done`, which reads the
 * control record again. `openScheduleSelection` runs the window modally for the depreciation
 * schedule.
 */
#include "ui/reports/print_selection_window.h"

#include "ui/common/window_requests.h"

#include "store/search_match.h"
#include "ui/assets/asset_window.h"
#include "ui/assets/search_window.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/printing/page_measure.h"
#include "ui/printing/printer_mode_window.h"
#include "ui/reports/report_options_window.h"
#include "ui/reports/report_outputs.h"
#include "ui_print_selection_window.h"

#include <QFontDatabase>

namespace vardelin::ui {
namespace {

// The combo's rows in this order; the row index is what `options_.otherDetailChoice` holds, so the
// order here fixes the meaning of that value.
constexpr const char* kOtherDetailChoices[] = {
    "Serial Number",     "Asset Location",    "Supplier",       "Insurance Details",
    "Other Details (1)", "Other Details (2)", "Number of Units"};

// The two asset listings share the include-sold-assets choice and may open the asset window even
// while one is already open.
bool isListing(ReportNo reportNo) {
    return reportNo == ReportNo::ListAssets || reportNo == ReportNo::OtherDetails;
}

} // namespace

void showSelectionReportName(QLabel* label, ReportNo reportNo) {
    label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    label->setText(toQString(selectionReportName(reportNo)));
}

void connectOutputButtons(QPushButton* display, QPushButton* print, QPushButton* file,
                          const std::function<void(ReportOutput)>& produce) {
    // Pairs each button with its output so that one loop makes all three connections.
    const std::pair<QPushButton*, ReportOutput> buttons[] = {{display, ReportOutput::Display},
                                                             {print, ReportOutput::Print},
                                                             {file, ReportOutput::TextFile}};
    // Each lambda holds its own copy of `produce` and its output, so it does not depend on the
    // caller's function object. Using the button as the connection context ends the connection
    // with the button.
    for (const auto& [button, output] : buttons)
        QObject::connect(button, &QPushButton::clicked, button,
                         [produce, output] { produce(output); });
}

PrintSelectionWindow::PrintSelectionWindow(AppState& state, Messages& messages, ReportNo reportNo,
                                           QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), reportNo_(reportNo),
      form_(std::make_unique<::Ui::PrintSelectionWindow>()) {
    form_->setupUi(this);
    // The answers as stored, for this window's runs.
    Entity& entity = state_.entity;
    // A failed read is shown as an error, but the window still opens with whatever
    // `entity.control` holds.
    if (Status s = entity.GetControl(); !s) showFailure(messages_, MessageKind::Error, s);
    options_ = ReportOptions::fromControlDefaults(entity.control);
    options_.startSelectionWindow(reportNo_);
    // Search is offered only when the flag is exactly 1; the search words are cleared first so
    // that this window's runs start without any.
    const bool searching = entity.control.searchEnabled == 1;
    if (searching) clearSearch(state_.search);

    showSelectionReportName(form_->reportName, reportNo_);
    showPrinter();
    form_->searchButton->setVisible(searching);
    // The asset window opens this one from its "&Depreciation Schedule":
    // the reports it offers do not open a second asset window.
    form_->assetButton->setEnabled(isListing(reportNo_) || !isWindowOpen<AssetWindow>());
    // The rows are added before `showChoices`, so that its `setCurrentIndex` finds the row.
    for (const char* choice : kOtherDetailChoices) form_->otherDetailChoice->addItem(choice);
    // This runs before the toggled and index connections below exist, so loading the boxes from
    // `options_` does not write back into it.
    showChoices();

    connect(form_->overrideButton, &QPushButton::clicked, this,
            &PrintSelectionWindow::onOverrideDefaults);
    connect(form_->searchButton, &QPushButton::clicked, this, &PrintSelectionWindow::onSearch);
    connect(form_->assetButton, &QPushButton::clicked, this,
            &PrintSelectionWindow::onAddEditEnquiry);
    connect(form_->modeButton, &QPushButton::clicked, this, &PrintSelectionWindow::onMode);
    connectOutputButtons(form_->displayButton, form_->printButton, form_->fileButton,
                         [this](ReportOutput output) { produce(output); });
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    connect(form_->printDisposalAnalysis, &QCheckBox::toggled, this,
            [this](bool on) { options_.printDisposalAnalysis = on; });
    connect(form_->printAcquisitionDate, &QCheckBox::toggled, this,
            [this](bool on) { options_.printAcquisitionDate = on; });
    connect(form_->summaryListOnly, &QCheckBox::toggled, this,
            [this](bool on) { options_.summaryListOnly = on; });
    connect(form_->includeSoldAssets, &QCheckBox::toggled, this,
            [this](bool on) { options_.includeSoldAssets = on; });
    // The combo reports -1 when it has no current row; `max` keeps the stored choice at 0 in that
    // case.
    connect(form_->otherDetailChoice, &QComboBox::currentIndexChanged, this,
            [this](int index) { options_.otherDetailChoice = std::max(index, 0); });

    centreOnScreen(this);
    form_->displayButton->setFocus();
}

PrintSelectionWindow::~PrintSelectionWindow() = default;

// Movement gets the disposal analysis and acquisition date boxes, ListAssets the summary box, both
// listings the sold-assets box, and OtherDetails the detail list. The frame shows only when at
// least one of these applies, so for Journals or CapitalProfits it is hidden entirely. Checked
// states are loaded for every box, whether it is visible or not.
void PrintSelectionWindow::showChoices() {
    Ui::PrintSelectionWindow& f = *form_;
    const bool movement = reportNo_ == ReportNo::Movement;
    const bool other = reportNo_ == ReportNo::OtherDetails;
    f.printDisposalAnalysis->setVisible(movement);
    f.printAcquisitionDate->setVisible(movement);
    f.summaryListOnly->setVisible(reportNo_ == ReportNo::ListAssets);
    f.includeSoldAssets->setVisible(isListing(reportNo_));
    f.otherDetailLabel->setVisible(other);
    f.otherDetailChoice->setVisible(other);
    f.choicesFrame->setVisible(movement || isListing(reportNo_));

    f.printDisposalAnalysis->setChecked(options_.printDisposalAnalysis);
    f.printAcquisitionDate->setChecked(options_.printAcquisitionDate);
    f.summaryListOnly->setChecked(options_.summaryListOnly);
    f.includeSoldAssets->setChecked(options_.includeSoldAssets);
    f.otherDetailChoice->setCurrentIndex(options_.otherDetailChoice);
}

void PrintSelectionWindow::showPrinter() {
    form_->printerName->setText(reportPrinterName(state_));
}

// Only an accepted dialog replaces `options_`; Escape or Cancel leaves the run's options as they
// were.
void PrintSelectionWindow::onOverrideDefaults() {
    ReportOptionsWindow window(state_, messages_, reportNo_, options_, this);
    if (window.exec() == QDialog::Accepted) options_ = window.options();
}

void PrintSelectionWindow::onSearch() {
    SearchWindow window(state_, this);
    window.exec();
}

void PrintSelectionWindow::onAddEditEnquiry() {
    AssetWindow window(state_, messages_, this);
    window.exec();
}

void PrintSelectionWindow::onMode() {
    PrinterModeWindow window(state_, this);
    window.exec();
    // The printer mode window may change the printer, so the name is shown again after it closes.
    showPrinter();
}

// `sortPanel` is passed as the busy panel, which is shown while a sorted run builds its work file.
void PrintSelectionWindow::produce(ReportOutput output) {
    produceReport(output, state_, messages_, state_.entity, reportNo_, options_, this,
                  form_->sortPanel);
}

// `accept`, `reject` and closing the window all end here. The read's status is dropped, so a
// failure at this point shows nothing.
void PrintSelectionWindow::done(int result) {
    (void)state_.entity.GetControl();
    QDialog::done(result);
}

// Modal: returns only after the window closes.
void openScheduleSelection(AppState& state, Messages& messages, QWidget* parent) {
    PrintSelectionWindow window(state, messages, ReportNo::DepreciationSchedule, parent);
    window.exec();
}

// Checks by window type alone; the report number plays no part, so a selection window for any
// report counts.
bool scheduleSelectionOpen() {
    return isWindowOpen<PrintSelectionWindow>();
}

} // namespace vardelin::ui
