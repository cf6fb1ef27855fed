/*
 * Lets the user pick the report orientation and the printer for this run, writing both into
 * AppState as soon as they change; Exit only closes, so there is nothing to undo. The list shows
 * the installed printers sorted, with the one reportPrinterName gives made current and named above
 * it.
 */
#include "ui/printing/printer_mode_window.h"

#include "ui/common/app_state.h"
#include "ui/common/window_placement.h"
#include "ui/printing/page_measure.h"
#include "ui_printer_mode_window.h"

#include <QPrinterInfo>

namespace vardelin::ui {

namespace {

// The options in the order of their printer modes.
constexpr PrinterMode kModes[] = {PrinterMode::AsSetUp, PrinterMode::Portrait,
                                  PrinterMode::Landscape, PrinterMode::AskEachTime};

} // namespace

PrinterModeWindow::PrinterModeWindow(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), form_(std::make_unique<::Ui::PrinterModeWindow>()) {
    form_->setupUi(this);
    // Enabled only once a printer in the list has been clicked.
    form_->changeDefaultButton->setEnabled(false);
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (!name.isEmpty()) form_->printerList->addItem(name);
    form_->printerList->sortItems();
    showDefaultPrinter();

    const auto options = modeOptions();
    for (std::size_t i = 0; i < std::size(kModes); ++i) {
        // Each option's toggled signal runs onModeChosen, which rescans all four, so any change of
        // check leaves state_.printerMode equal to the checked option.
        if (kModes[i] == state_.printerMode) options[i]->setChecked(true);
        connect(options[i], &QRadioButton::toggled, this, &PrinterModeWindow::onModeChosen);
    }
    connect(form_->printerList, &QListWidget::itemClicked, this,
            &PrinterModeWindow::onPrinterClicked);
    connect(form_->printerList, &QListWidget::itemDoubleClicked, this,
            &PrinterModeWindow::onChangeDefault);
    connect(form_->changeDefaultButton, &QPushButton::clicked, this,
            &PrinterModeWindow::onChangeDefault);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::accept);
    centreOnScreen(this);
}

PrinterModeWindow::~PrinterModeWindow() = default;

std::array<QRadioButton*, 4> PrinterModeWindow::modeOptions() const {
    return {form_->defaultOption, form_->portraitOption, form_->landscapeOption,
            form_->otherOption};
}

void PrinterModeWindow::showDefaultPrinter() {
    // With no printer installed the list is empty and nothing can be chosen.
    if (form_->printerList->count() == 0) {
        form_->defaultPrinter->setText("None - no printer is installed");
        return;
    }
    const QString name = reportPrinterName(state_);
    form_->defaultPrinter->setText(name);
    const QList<QListWidgetItem*> found = form_->printerList->findItems(name, Qt::MatchExactly);
    // When the name is not in the list, the first printer is made current instead.
    form_->printerList->setCurrentItem(found.isEmpty() ? form_->printerList->item(0)
                                                       : found.first());
}

void PrinterModeWindow::onModeChosen() {
    const auto options = modeOptions();
    for (std::size_t i = 0; i < std::size(kModes); ++i)
        if (options[i]->isChecked()) state_.printerMode = kModes[i];
}

void PrinterModeWindow::onPrinterClicked() {
    form_->changeDefaultButton->setEnabled(form_->printerList->currentItem() != nullptr);
}

void PrinterModeWindow::onChangeDefault() {
    // A printer removed since the list was filled is passed over.
    const QListWidgetItem* item = form_->printerList->currentItem();
    // The choice holds for this run only: the system's own default is left alone.
    if (item && !QPrinterInfo::printerInfo(item->text()).isNull())
        state_.chosenPrinter = item->text().toStdString();
    // The label then shows the printer that stays in use.
    showDefaultPrinter();
}

} // namespace vardelin::ui
