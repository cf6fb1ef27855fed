/*
 * Runs the Page Setup dialog: the page measure and the stored PageSetup are read once, the four
 * margin boxes show the margins in the chosen unit, and every edit is converted back to twips and
 * checked against the page, enabling OK only when all four fit. The margins live in setup_ in
 * twips throughout; the boxes are only their display, refilled by fillForUnit whenever the unit or
 * the page changes. OK writes setup_ and the bold choice to the profile.
 */
#include "ui/printing/page_setup_window.h"

#include "foundation/file_errors.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/window_placement.h"
#include "ui/printing/page_measure.h"
#include "ui/printing/printer_mode_window.h"
#include "ui_page_setup_window.h"

#include <QKeyEvent>
#include <QTimer>

namespace vardelin::ui {

PageSetupWindow::PageSetupWindow(AppState& state, Messages& messages, QWidget* parent,
                                 std::optional<PageMeasure> page)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::PageSetupWindow>()), page_(page ? *page : measurePage(state)),
      measured_(!page) {
    form_->setupUi(this);
    setup_ = readPageSetup(state_.profile);
    form_->boldBox->setChecked(setup_.bold);

    for (QLineEdit* box : marginBoxes()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &PageSetupWindow::validate);
    }
    connect(form_->metricOption, &QRadioButton::toggled, this, &PageSetupWindow::onUnitChosen);
    connect(form_->okButton, &QPushButton::clicked, this, &PageSetupWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(form_->printSetupButton, &QPushButton::clicked, this, &PageSetupWindow::onPrintSetup);
    connect(form_->printerMarginsButton, &QPushButton::clicked, this,
            &PageSetupWindow::onPrinterMargins);

    const MeasureUnit unit = setup_.unit;
    (unit == MeasureUnit::Inches ? form_->imperialOption : form_->metricOption)->setChecked(true);
    fillForUnit(unit);
    validate();
    centreOnScreen(this);
    // The printer's margins are told once the window is up.
    QTimer::singleShot(0, this, &PageSetupWindow::quietMarginCheck);
}

PageSetupWindow::~PageSetupWindow() = default;

std::array<QLineEdit*, 4> PageSetupWindow::marginBoxes() const {
    return {form_->topBox, form_->bottomBox, form_->leftBox, form_->rightBox};
}

std::array<double*, 4> PageSetupWindow::marginValues() {
    Margins& m = setup_.margins;
    return {&m.top, &m.bottom, &m.left, &m.right};
}

void PageSetupWindow::fillForUnit(MeasureUnit unit) {
    setup_.unit = unit;
    // Each setText below fires validate; held, it cannot read a box still in the old unit and
    // convert it with the new one.
    validationHeld_ = true;
    form_->lengthValue->setText(
        QString::fromStdString(formatUnitValue(twipsToUnit(page_.length, unit))));
    form_->widthValue->setText(
        QString::fromStdString(formatUnitValue(twipsToUnit(page_.width, unit))));
    const auto boxes = marginBoxes();
    const auto values = marginValues();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(QString::fromStdString(formatMargin(*values[i], unit)));
    validationHeld_ = false;
}

void PageSetupWindow::onUnitChosen() {
    const MeasureUnit unit =
        form_->imperialOption->isChecked() ? MeasureUnit::Inches : MeasureUnit::Millimetres;
    if (unit != setup_.unit) fillForUnit(unit);
}

void PageSetupWindow::validate() {
    if (validationHeld_) return;
    bool valid = true;
    const auto boxes = marginBoxes();
    const auto values = marginValues();
    // The first box without a number stops the check; the later ones keep
    // their margins.
    for (std::size_t i = 0; i < boxes.size() && valid; ++i) {
        const std::optional<double> n = marginNumber(boxes[i]->text().toStdString());
        if (n)
            *values[i] = unitToTwips(*n, setup_.unit);
        else
            valid = false;
    }
    valid = valid && marginsFitPage(setup_.margins, page_, setup_.unit);
    form_->okButton->setEnabled(valid);
    form_->okButton->setDefault(valid);
}

void PageSetupWindow::changeEvent(QEvent* event) {
    // Each time the window becomes active again, for instance after a message or Print Setup has
    // closed, the boxes are read and checked anew.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) validate();
    QDialog::changeEvent(event);
}

bool PageSetupWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        // Selecting once the focus event has been handled keeps the line edit's own handling of
        // the click from clearing the selection.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shortcuts such as copy and paste pass unfiltered; a typed character refused by
        // marginKeyAccepted beeps and is swallowed, and keys without text pass.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        if (!text.isEmpty() && !marginKeyAccepted(text.at(0).unicode(), box->text().size())) {
            messages_.beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PageSetupWindow::quietMarginCheck() {
    // Says nothing unless a margin falls inside the printer's unprintable strips.
    if (marginsInsideUnprintable(setup_.margins, page_)) onPrinterMargins();
}

void PageSetupWindow::onPrinterMargins() {
    messages_.message(MessageKind::Information, printerMarginsMessage(page_, setup_.unit));
}

void PageSetupWindow::onPrintSetup() {
    PrinterModeWindow window(state_, this);
    window.exec();
    // Another printer or orientation may have another page.
    if (measured_) {
        page_ = measurePage(state_);
        // The margins keep their twips; the boxes show them again beside the new page size, and
        // validate checks them against it.
        fillForUnit(setup_.unit);
        validate();
    }
}

void PageSetupWindow::onOk() {
    // The boxes are read once more so that OK acts on exactly what they show.
    validate();
    if (!form_->okButton->isEnabled()) return;
    // Margins inside the printer's strips are told about but kept.
    quietMarginCheck();
    setup_.bold = form_->boldBox->isChecked();
    // On a failed write the window stays open and the settings stay unsaved.
    if (Status s = writePageSetup(state_.profile, setup_); !s) {
        showFailure(messages_, MessageKind::Error, std::move(s));
        return;
    }
    accept();
}

} // namespace vardelin::ui
