/*
 * Edits one export's ReportOptions in place. The constructor loads the sort choice, the asset,
 * classification and cost-centre ranges and the new-page flag into the form, and done writes them
 * all back through takeCodes before the window may close. An empty asset box stands for an open
 * end: it is stored as character 0 or 255, which codeShown turns back into an empty box, while a
 * label beside it reads FIRST or LAST. The window stays open while assetRangeReversed reports the
 * stored range as backwards.
 */
#include "ui/interchange/export_options_window.h"

#include "assets/bulk_changes.h"
#include "foundation/text.h"
#include "reports/report_option_checks.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_export_options_window.h"

#include <algorithm>

namespace vardelin::ui {
namespace {

void fill(QComboBox* box, const std::vector<std::string>& items, int number) {
    for (const std::string& item : items) box->addItem(toQString(item));
    box->setCurrentIndex(std::clamp(number, 1, box->count()) - 1);
}

// The character 0 (FIRST), the character 255 (LAST) and blanks show as an empty box.
QString codeShown(const std::string& code) {
    const std::string shown = trim(code);
    if (shown == std::string(1, '\0') || shown == std::string(1, '\xFF')) return {};
    return toQString(shown);
}

} // namespace

ExportOptionsWindow::ExportOptionsWindow(AppState& state, Messages& messages,
                                         ReportOptions& options, QWidget* parent)
    : QDialog(parent), messages_(messages), options_(options),
      form_(std::make_unique<::Ui::ExportOptionsWindow>()) {
    form_->setupUi(this);
    const Control& control = state.entity.control;
    for (int n = kSortNone; n <= kSortCostCentreOnly; ++n)
        form_->sortList->addItem(QString::fromLatin1(sortOptionText(n)));
    // A stored sort option outside the list's range lands on its nearest end.
    form_->sortList->setCurrentIndex(std::clamp<int>(options_.reportSortOption, 0, 4));
    form_->fromAsset->setText(codeShown(options_.reportFromAsset));
    form_->toAsset->setText(codeShown(options_.reportToAsset));
    fill(form_->fromClass, classificationItems(control), options_.reportFromClass);
    fill(form_->toClass, classificationItems(control), options_.reportToClass);
    fill(form_->fromCostCentre, costCentreItems(control), options_.reportFromCostCentre);
    fill(form_->toCostCentre, costCentreItems(control), options_.reportToCostCentre);
    // The cost-centre boxes are hidden when cost centres are not active, but they are still filled
    // and still taken back in takeCodes.
    form_->costCentrePanel->setVisible(control.costCentresActive == YesNo::Yes);
    form_->newPage->setChecked(options_.reportNewPagePerCostCentre == YesNo::Yes);

    auto showEnds = [this] {
        showRangeEnd(form_->fromAsset, form_->fromAssetEnd, "FIRST");
        showRangeEnd(form_->toAsset, form_->toAssetEnd, "LAST");
    };
    // Both boxes call one lambda that updates both labels.
    connect(form_->fromAsset, &QLineEdit::textChanged, this, showEnds);
    connect(form_->toAsset, &QLineEdit::textChanged, this, showEnds);
    showEnds();
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::accept);
    centreOnScreen(this);
    form_->sortList->setFocus();
}

ExportOptionsWindow::~ExportOptionsWindow() = default;

void ExportOptionsWindow::showRangeEnd(QLineEdit* box, QLabel* label, const char* end) {
    // The end word shows only while the box is blank, so typing any code removes it.
    label->setText(box->text().trimmed().isEmpty() ? QString::fromLatin1(end) : QString());
}

void ExportOptionsWindow::takeCodes() {
    const std::string from = trim(toCp1252(form_->fromAsset->text()));
    const std::string to = trim(toCp1252(form_->toAsset->text()));
    // Blank boxes store the open-end values that codeShown hides again: "\0" for the start and
    // "\xFF" for the end.
    options_.reportFromAsset = from.empty() ? std::string(1, '\0') : from;
    options_.reportToAsset = to.empty() ? std::string(1, '\xFF') : to;
    options_.reportSortOption = static_cast<std::int16_t>(form_->sortList->currentIndex());
    // The 0-based combo indexes go back to the stored numbering, which starts at 1.
    options_.reportFromClass = static_cast<std::int16_t>(form_->fromClass->currentIndex() + 1);
    options_.reportToClass = static_cast<std::int16_t>(form_->toClass->currentIndex() + 1);
    options_.reportFromCostCentre =
        static_cast<std::int16_t>(form_->fromCostCentre->currentIndex() + 1);
    options_.reportToCostCentre =
        static_cast<std::int16_t>(form_->toCostCentre->currentIndex() + 1);
    options_.reportNewPagePerCostCentre = form_->newPage->isChecked() ? YesNo::Yes : YesNo::No;
}

void ExportOptionsWindow::done(int result) {
    // takeCodes runs before the check, so options_ already hold the new values even when the close
    // is refused.
    takeCodes();
    if (assetRangeReversed(options_)) {
        messages_.beep();
        messages_.message(MessageKind::Warning, kFromCodeBeforeToCode);
        form_->fromAsset->setFocus();
        form_->fromAsset->selectAll();
        // Returning without QDialog::done keeps the window open, with the from code selected for
        // retyping.
        return;
    }
    QDialog::done(result);
}

} // namespace vardelin::ui
