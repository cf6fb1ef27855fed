/*
 * Edits a private `ReportOptions` copy. Each widget's change signal writes its own field, while
 * `showOptions` loads the copy into the widgets with `showing_` set, so those handlers ignore the
 * echo. The dates are not taken on every keystroke: they are checked and stored only when focus
 * leaves a date box or through `takeDates`. `setUp` must run before `showOptions` and before any
 * date is taken, because it fills the lists and sets the date settings and messages pointers that
 * `takeDate` dereferences.
 */
#include "ui/reports/report_questions_panel.h"

#include "foundation/date_entry.h"
#include "foundation/text.h"
#include "store/control.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui_report_questions_panel.h"

#include <QSignalBlocker>

#include <utility>
#include <vector>

namespace vardelin::ui {
namespace {

// Shown when `enteredDate` rejects a date box's text.
constexpr const char* kInvalidDate = "Invalid Date";

// "n name" for the numbers 1 to the size of the list.
template <std::size_t N>
void fillNumbered(QComboBox* list, const std::array<std::string, N>& names) {
    // The labels are 1-based: row 0 reads "1 …". The handlers store row + 1, and `showOptions`
    // selects stored − 1.
    for (std::size_t i = 0; i < N; ++i)
        list->addItem(QString::number(i + 1) + " " + toQString(names[i]));
}

void setYesNo(QCheckBox* box, YesNo value) {
    box->setChecked(value == YesNo::Yes);
}

} // namespace

ReportQuestionsPanel::ReportQuestionsPanel(QWidget* parent)
    : QWidget(parent), form_(std::make_unique<::Ui::ReportQuestionsPanel>()) {
    form_->setupUi(this);
    // Row 0 is Tax and row 1 is Book Value, matching the book handler and `showOptions`.
    form_->book->addItems({"Tax", "Book Value"});
    // One row per sort option from `kSortNone` to `kSortCostCentreOnly`; the sort handler stores
    // the row index itself as the option.
    for (int sort = kSortNone; sort <= kSortCostCentreOnly; ++sort)
        form_->sort->addItem(sortOptionText(sort));
    for (QLineEdit* date : {form_->fromDate, form_->toDate})
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance("00/00/00000"));
    connectFields();
}

ReportQuestionsPanel::~ReportQuestionsPanel() = default;

void ReportQuestionsPanel::setUp(const Control& control, ReportNo reportNo,
                                 const DateSettings& dates, Messages& messages) {
    // Both pointers are kept; `takeDate` uses them later, so the settings and messages must
    // outlive the panel's use.
    dates_ = &dates;
    messages_ = &messages;
    // Rows are appended, not replaced, so call `setUp` once per panel.
    fillNumbered(form_->fromClass, control.classDescription);
    fillNumbered(form_->toClass, control.classDescription);
    fillNumbered(form_->fromCostCentre, control.costCentreName);
    fillNumbered(form_->toCostCentre, control.costCentreName);

    Ui::ReportQuestionsPanel& f = *form_;
    f.index1999->setVisible(reportNo == ReportNo::CapitalProfits);
    // By this point `index1999` is already hidden, since None is not CapitalProfits. Returning
    // early leaves the book and cost-centre questions visible regardless of the register.
    if (reportNo == ReportNo::None) return; // the stored answers: every question

    // A one-book register reports on its book whatever the list says.
    const bool bothBooks = control.registerType == RegisterType::TaxAndBook;
    f.bookLabel->setVisible(bothBooks && reportNo != ReportNo::ListAssets);
    // `isVisibleTo(this)` follows the label's own flag, so the list and its label show and hide
    // together.
    f.book->setVisible(f.bookLabel->isVisibleTo(this));
    f.costCentrePanel->setVisible(control.costCentresActive == YesNo::Yes);

    std::vector<QWidget*> hidden;
    // Each call replaces the list rather than adding to it; only one case runs.
    auto hide = [&](std::initializer_list<QWidget*> widgets) { hidden = widgets; };
    switch (reportNo) {
    case ReportNo::Movement:
        hide({f.printReconciliation});
        break;
    case ReportNo::Journals:
        hide({f.sortLabel, f.sort, f.printReconciliation, f.includeSubTotals, f.includeAssetCodes,
              f.printZeroWdv});
        break;
    case ReportNo::CapitalProfits:
        hide({f.printReconciliation, f.onlyNewlyAdded, f.onlyNewlyDisposed, f.printZeroWdv});
        break;
    case ReportNo::ListAssets:
        hide({f.includeAssetCodes, f.printReconciliation, f.onlyNewlyAdded, f.onlyNewlyDisposed,
              f.includeSubTotals, f.printZeroWdv, f.fromDateLabel, f.fromDate, f.toDateLabel,
              f.toDate});
        break;
    default:
        break;
    }
    // Widgets not listed keep their visibility. The panel never shows a hidden widget again.
    for (QWidget* w : hidden) w->hide();
}

void ReportQuestionsPanel::useDefaultAnswerCaptions() {
    form_->includeSubTotals->setText("Include &Subtotals");
    form_->newPagePerCostCentre->setText("New Page per Cost Centre");
}

void ReportQuestionsPanel::connectFields() {
    Ui::ReportQuestionsPanel& f = *form_;
    EntryFilter::install(f.fromDate, KeyFilterMode::Date, f.toDate);
    EntryFilter::install(f.toDate, KeyFilterMode::Date, f.fromAsset);
    EntryFilter::install(f.fromAsset, KeyFilterMode::Text, f.toAsset);
    EntryFilter::install(f.toAsset, KeyFilterMode::Text);
    for (QWidget* list : {f.book, f.fromClass, f.toClass, f.fromCostCentre, f.toCostCentre, f.sort})
        EntryFilter::install(list, KeyFilterMode::Text);
    // Dates are taken when focus leaves the box; the lambda passes on `takeDate`'s result.
    FieldLeave::install(
        f.fromDate, [this] { return takeDate(form_->fromDate, &ReportOptions::periodStartDate); });
    FieldLeave::install(f.toDate,
                        [this] { return takeDate(form_->toDate, &ReportOptions::periodEndDate); });

    connect(f.book, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The guard keeps `showOptions` from overwriting the copy it is loading. Row 1 means Book
        // Value, and any other index, including -1, means Tax.
        if (!showing_) options_.reportBook = index == 1 ? Book::BookValue : Book::Tax;
    });
    connect(f.sort, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) options_.reportSortOption = static_cast<std::int16_t>(index);
    });
    const std::pair<QComboBox*, std::int16_t ReportOptions::*> ranges[] = {
        {f.fromClass, &ReportOptions::reportFromClass},
        {f.toClass, &ReportOptions::reportToClass},
        {f.fromCostCentre, &ReportOptions::reportFromCostCentre},
        {f.toCostCentre, &ReportOptions::reportToCostCentre}};
    for (const auto& [list, member] : ranges)
        connect(list, &QComboBox::currentIndexChanged, this, [this, member](int index) {
            // Row 0 is stored as 1. An index of -1 (an empty list) is ignored, so the range keeps
            // its value.
            if (!showing_ && index >= 0) options_.*member = static_cast<std::int16_t>(index + 1);
        });
    const std::pair<QLineEdit*, bool> bounds[] = {{f.fromAsset, true}, {f.toAsset, false}};
    for (const auto& [box, from] : bounds) {
        std::string ReportOptions::*member =
            from ? &ReportOptions::reportFromAsset : &ReportOptions::reportToAsset;
        // `member` and `from` are captured by value, so each box writes its own end of the range.
        connect(box, &QLineEdit::textChanged, this, [this, member, from](const QString& text) {
            if (showing_) return;
            // The typed text is converted to CP1252 before `assetBoundFromBox`; the markers follow
            // the box text.
            options_.*member = assetBoundFromBox(toCp1252(text), from);
            showBoundMarkers();
        });
    }
    const std::pair<QCheckBox*, YesNo ReportOptions::*> flags[] = {
        {f.printReconciliation, &ReportOptions::reportPrintReconciliation},
        {f.includeAssetCodes, &ReportOptions::reportIncludeAssetCodes},
        {f.includeSubTotals, &ReportOptions::reportIncludeSubTotals},
        {f.onlyNewlyAdded, &ReportOptions::reportOnlyNewlyAdded},
        {f.onlyNewlyDisposed, &ReportOptions::reportOnlyNewlyDisposed},
        {f.printZeroWdv, &ReportOptions::reportPrintZeroWdv},
        {f.showTodaysDate, &ReportOptions::reportShowTodaysDate},
        {f.newPagePerCostCentre, &ReportOptions::reportNewPagePerCostCentre}};
    for (const auto& [box, member] : flags)
        connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
            // Each checked box stores Yes and each cleared box stores No.
            if (!showing_) options_.*member = yesNo(on);
        });
    connect(f.index1999, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) options_.indexTo1999 = on;
    });
}

void ReportQuestionsPanel::showOptions(const ReportOptions& options) {
    // The copy is taken first, and the guarded handlers leave it alone while the widgets catch up.
    options_ = options;
    // `exchange` restores the earlier state, so a nested call does not clear the guard early.
    const bool wasShowing = std::exchange(showing_, true);
    Ui::ReportQuestionsPanel& f = *form_;
    f.book->setCurrentIndex(options.reportBook == Book::BookValue ? 1 : 0);
    // The dates are shown as stored and are not checked until they are taken.
    f.fromDate->setText(toQString(options.periodStartDate));
    f.toDate->setText(toQString(options.periodEndDate));
    f.fromAsset->setText(toQString(assetBoundShown(options.reportFromAsset)));
    f.toAsset->setText(toQString(assetBoundShown(options.reportToAsset)));
    // The stored class is 1-based, so class 3 selects row 2.
    f.fromClass->setCurrentIndex(options.reportFromClass - 1);
    f.toClass->setCurrentIndex(options.reportToClass - 1);
    f.fromCostCentre->setCurrentIndex(options.reportFromCostCentre - 1);
    f.toCostCentre->setCurrentIndex(options.reportToCostCentre - 1);
    f.sort->setCurrentIndex(options.reportSortOption);
    setYesNo(f.printReconciliation, options.reportPrintReconciliation);
    setYesNo(f.includeAssetCodes, options.reportIncludeAssetCodes);
    setYesNo(f.includeSubTotals, options.reportIncludeSubTotals);
    setYesNo(f.onlyNewlyAdded, options.reportOnlyNewlyAdded);
    setYesNo(f.onlyNewlyDisposed, options.reportOnlyNewlyDisposed);
    setYesNo(f.printZeroWdv, options.reportPrintZeroWdv);
    setYesNo(f.showTodaysDate, options.reportShowTodaysDate);
    setYesNo(f.newPagePerCostCentre, options.reportNewPagePerCostCentre);
    f.index1999->setChecked(options.indexTo1999);
    showing_ = wasShowing;
    // This runs after the guard is restored; the markers depend only on the boxes' text.
    showBoundMarkers();
}

void ReportQuestionsPanel::showBoundMarkers() {
    // Each label is shown while its bound box is empty or holds only spaces.
    form_->firstLabel->setVisible(form_->fromAsset->text().trimmed().isEmpty());
    form_->lastLabel->setVisible(form_->toAsset->text().trimmed().isEmpty());
}

bool ReportQuestionsPanel::takeDate(QLineEdit* box, std::string ReportOptions::*member) {
    // A hidden date box (as in ListAssets) passes without a check and leaves the stored date as it
    // is.
    if (!box->isVisibleTo(this)) return true;
    // `enteredDate` reads the text under the date settings and gives no value when it is not a
    // date.
    const std::optional<std::string> date = enteredDate(*dates_, toCp1252(box->text()));
    if (!date) {
        messages_->message(MessageKind::Warning, kInvalidDate);
        box->setFocus();
        box->selectAll();
        return false;
    }
    options_.*member = *date;
    // The box is rewritten only when the stored form differs, so that it shows the date as it was
    // taken.
    if (toQString(*date) != box->text()) box->setText(toQString(*date));
    return true;
}

bool ReportQuestionsPanel::takeDates() {
    // `&&` stops at a bad start date, so the end date is not checked and only one message appears.
    return takeDate(form_->fromDate, &ReportOptions::periodStartDate) &&
           takeDate(form_->toDate, &ReportOptions::periodEndDate);
}

// Only these three fields map to a control; for any other field the result is nullptr.
QWidget* ReportQuestionsPanel::fieldWidget(Field field) const {
    switch (field) {
    case Field::fromDate:
        return form_->fromDate;
    case Field::fromAsset:
        return form_->fromAsset;
    case Field::onlyNewlyDisposed:
        return form_->onlyNewlyDisposed;
    default:
        return nullptr;
    }
}

} // namespace vardelin::ui
