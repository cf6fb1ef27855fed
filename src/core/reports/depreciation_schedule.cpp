/*
 * Builds the depreciation schedule for one book. start reads the book, rounding and layout from
 * the control record and options, fills the two header sets and begins the sweep; processAsset
 * then handles a swept asset. For a shown asset, processAsset runs calculateAssetPeriod, writes
 * the asset line and its memo lines from engine_.result, and accumulate adds the asset's figures
 * to the grand, classification and cost-centre totals at once. closeGroup prints and resets a
 * group's totals as ReportGroups closes it. finishReport closes the open groups, writes the grand
 * totals block and may switch to section 2 for the reconciliation summary, which works only from
 * the accumulated ScheduleTotals.
 */
#include "reports/depreciation_schedule.h"

#include "reports/asset_period.h"
#include "reports/generator_errors.h"
#include "reports/report_text.h"

#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/text.h"

#include <algorithm>
#include <cmath>

namespace vardelin {
namespace {

constexpr double kCent = 0.01;
constexpr int kSummaryWidth = 80;
// The page mark on the title line is laid 8 columns short of the schedule's full width.
constexpr int kTitlePageMarkColumn = kScheduleLineWidth - 8;
constexpr int kSummaryPageMarkColumn = 72;
constexpr int kSummaryAmountWidth = 12;
constexpr int kSignatureColumn = 72;
// Width of the file-number line and of the header's double rule, used in place of
// kScheduleLineWidth for those two lines.
constexpr int kFileNumberLineWidth = 130;

// Printed under the grand total and at the end of the summary when the balancing charges applied
// and those carried to the additions differ by a dollar or more.
constexpr const char* kBalancingChargeWarning =
    "** BALANCING CHARGE OF SALES DOES NOT EQUAL BALANCING CHARGE OF ADDITIONS **";
// Each totals label is 22 characters, so it fills the description field before the amounts are
// placed after it.
constexpr const char* kClassTotalLabel = " Classification Total ";
constexpr const char* kCostCentreTotalLabel = "    Cost Centre Total ";
constexpr const char* kGrandTotalLabel = "         GRAND TOTAL  ";

// A display date as the 8-character short date of the columns.
std::string shortDate(const DateSettings& dates, const std::string& display) {
    // A text that parses as a date is reformatted in the short date format; one that does not is
    // padded as it stands, so the column keeps its 8 characters either way.
    if (auto d = parseDate(dates, display))
        return padRight(formatDate(*d, dates.shortDateFormat), 8);
    return padRight(display, 8);
}

// The description field of an asset: the text in 22 characters, or, when
// longer, a first part that gets a line of its own (ending at its last blank
// within 22 characters) and the indented rest for the amount line.
struct DescriptionParts {
    std::string firstLine; // empty when the text fits
    std::string field;     // 22 characters
};

// The break is searched backwards from the 22nd character for the last blank. Example without
// codes: a 30-character text whose last blank within 22 is its 18th character gives a firstLine of
// those 18 characters, and a field of one blank plus the other 12 characters, padded to 22.
DescriptionParts splitDescription(const std::string& text, bool withCodes) {
    DescriptionParts parts;
    const std::size_t width = kScheduleDescriptionWidth;
    if (text.size() <= width) {
        parts.field = padRight(text, width);
        return parts;
    }
    // With codes a blank inside the 8-character code field is no place to break.
    const std::size_t lowest = withCodes ? 10 : 1;
    // The default cut at 22 is a hard break for a text with no usable blank; lowest is at least 1,
    // so the unsigned p never goes below zero in the loop.
    std::size_t cut = width;
    for (std::size_t p = width; p >= lowest; --p) {
        if (text[p - 1] == ' ') {
            cut = p;
            break;
        }
    }
    parts.firstLine = text.substr(0, cut);
    // The rest is indented 9 blanks with codes, past the 8-character code field, or 1 blank
    // without codes.
    parts.field = padRight(blanks(withCodes ? 9 : 1) + text.substr(cut), width);
    return parts;
}

} // namespace

// Maps a schedule column constant to its sum; the private-use and rate columns, and any other
// number, give 0.
double ScheduleTotals::column(int scheduleColumn) const {
    switch (scheduleColumn) {
    case kColCost:
        return cost;
    case kColOpeningWdv:
        return openingWdv;
    case kColConsideration:
        return consideration;
    case kColProfit:
        return profit;
    case kColLoss:
        return loss;
    case kColAdditions:
        return additions;
    case kColValueDepreciated:
        return valueDepreciated;
    case kColPrimeCost:
        return primeCost;
    case kColDiminishing:
        return diminishing;
    case kColClosingWdv:
        return closingWdv;
    default:
        return 0;
    }
}

DepreciationScheduleGenerator::DepreciationScheduleGenerator(ReportContext& context)
    : SweepingGenerator(context), engine_(context.settings.dates) {}

// Without an accepted selection the line width is -1 rather than the schedule width; the frozen
// width is set in either case.
void DepreciationScheduleGenerator::setup(PageBuffer& buffer) {
    buffer.lineWidth = buffer.selectionAccepted ? kScheduleLineWidth : -1;
    buffer.frozenWidth = kScheduleFrozenWidth;
}

// Reads tax_, book_ and layout_, so it must run only after start has set them. Header set 1 (seven
// lines) heads the schedule section, and set 2 (six lines, the last left empty) heads the summary
// section. Both show today's date only when the options ask for it.
void DepreciationScheduleGenerator::fillHeaders(PageBuffer& buffer) const {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    const std::string printedOn = options.reportShowTodaysDate == YesNo::Yes
                                      ? " (Printed on " + context_.settings.todayText + ")"
                                      : std::string();
    const std::string period = options.periodStartDate + " to " + options.periodEndDate;

    std::vector<std::string>& one = buffer.headerLines[1];
    one.assign(7, std::string());
    one[0] = centreText(control.registerTitle, kScheduleLineWidth);
    overlayText(one[0], kPageMark, kTitlePageMarkColumn);
    one[1] = blanks(kScheduleLineWidth);
    one[2] = centreText(std::string(tax_ ? "TAX " : "BOOK VALUE ") + "DEPRECIATION SCHEDULE" +
                            " for the Period " + period + printedOn,
                        kScheduleLineWidth);
    one[3] = blanks(kFileNumberLineWidth);
    // Only the book-value schedule leaves out the file number and the signature line.
    if (book_ != Book::BookValue) {
        overlayText(one[3], "File number: " + control.taxFileNumber, 1);
        overlayText(one[3], "     Taxpayer's Signature:___________________________________",
                    kSignatureColumn);
    }
    one[4] = blanks(kScheduleLineWidth - 1);
    overlayText(one[4], "Register - " + context_.entity.entityCode, 1);
    overlayText(one[4], layout_->groupLine, layout_->groupLineColumn);
    one[5] = std::string(layout_->columnLine);
    one[6] = std::string(kFileNumberLineWidth, '=');

    const std::string title =
        std::string(tax_ ? "TAX " : "BOOK VALUE ") + "DEPRECIATION RECONCILIATION SUMMARY";
    std::vector<std::string>& two = buffer.headerLines[2];
    two.assign(6, std::string());
    two[0] = centreText(control.registerTitle, kSummaryWidth);
    overlayText(two[0], kPageMark, kSummaryPageMarkColumn);
    two[1] = "Register - " + context_.entity.entityCode;
    two[2] = centreText(title, kSummaryWidth);
    // The underline is as long as the title and is centred the same way, so it sits exactly under
    // it.
    two[3] = centreText(std::string(title.size(), '='), kSummaryWidth);
    two[4] = centreText("For the Period " + period + printedOn, kSummaryWidth);
}

// The order matters. The book, rounding and layout are set before fillHeaders uses them. The
// totals and counters are cleared so that a second run starts from zero. The groups are started
// before startSweep is called.
void DepreciationScheduleGenerator::start(PageBuffer& buffer) {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    book_ = reportBookFor(control, options);
    tax_ = book_ == Book::Tax;
    // Amounts print in whole dollars unless rounding is plainly off; private
    // use is cut to dollars only when it is plainly on.
    rounding_ = control.roundingFlag != YesNo::No;
    roundPrivateUse_ = control.roundingFlag == YesNo::Yes;
    withCodes_ = options.reportIncludeAssetCodes != YesNo::No;
    // The abbreviated layout is chosen only when abbreviatedReports is exactly 1.
    layout_ = &scheduleLayout(control.abbreviatedReports == 1);
    engine_.periodStartDate = options.periodStartDate;
    engine_.periodEndDate = options.periodEndDate;

    fillHeaders(buffer);
    buffer.section = 1;
    grand_ = classTotals_ = costCentreTotals_ = Totals{};
    // finishReport writes totals only when linesWritten_ is above zero, so it must start at zero
    // here.
    linesWritten_ = 0;
    // False, so that the first totals line gets its single rule above it.
    totalsJustWritten_ = false;
    groups_.start(control, options, buffer.screenMode);

    startSweep(options, buffer);
}

// The width depends on the column and, through the layout, on rounding_.
std::string DepreciationScheduleGenerator::amount(double value, int column) const {
    return formatAmount(value, layout_->amountWidth(column, rounding_), kCent);
}

// assetDelivered is counted for every asset, before the listing filter; assetShown is counted only
// after the line and totals. An asset that is left out or lacks a date is therefore delivered but
// never shown. beforeAsset comes before any line, so group headings precede the asset.
void DepreciationScheduleGenerator::processAsset(Asset& asset) {
    groups_.assetDelivered();
    // An asset without a depreciation date always shows the warning.
    const bool noDate = !calculateAssetPeriod(engine_, book_, asset, context_.entity.control);
    const DepreciationResult& r = engine_.result;
    if (!noDate && leftOutOfListing(context_.options, r)) return;
    // None and written off show as prime cost.
    const bool diminishing = r.methodInUse == Method::DiminishingValue;

    groups_.beforeAsset(asset, *this);

    const std::string text =
        withCodes_ ? padRight(asset.assetCode, 8) + asset.description : asset.description;
    DescriptionParts parts = splitDescription(text, withCodes_);
    // A no-date asset writes a single line: its first part, or the whole field when it fits,
    // padded to 22 and followed by the warning. The rest of a long description is not written, and
    // nothing is added to the totals.
    if (noDate) {
        const std::string& shown = parts.firstLine.empty()
                                       ? parts.field
                                       : padRight(parts.firstLine, kScheduleDescriptionWidth);
        writeLine(shown + kNoDateText);
        return;
    }
    if (!parts.firstLine.empty()) writeLine(parts.firstLine);

    const ScheduleLayout& L = *layout_;
    const DateSettings& dates = context_.settings.dates;
    const PeriodStatus status = r.periodStatus;
    std::string line = parts.field;
    line.reserve(kScheduleLineWidth); // the columns are placed one by one
    // Cost and opening written down value stay blank for an addition, whose cost goes to the
    // additions column instead.
    if (!isAddition(status)) placeAt(line, L.start[kColCost], amount(r.originalCost, kColCost));
    // The layout width may be negative, so its magnitude gives the length of the blank field
    // written when there is no private use.
    const std::size_t puWidth = static_cast<std::size_t>(std::abs(L.width[kColPrivateUse]));
    placeAt(line, L.start[kColPrivateUse],
            asset.privateUsePercent > 0
                ? formatAmount(asset.privateUsePercent, L.width[kColPrivateUse], kCent)
                : std::string(puWidth, ' '));
    if (!isAddition(status))
        placeAt(line, L.start[kColOpeningWdv], amount(r.openingWdv, kColOpeningWdv));
    if (isSale(status)) {
        placeAt(line, L.saleDateStart, " " + shortDate(dates, asset.saleDate));
        placeAt(line, L.start[kColConsideration], amount(asset.salePrice, kColConsideration));
        // The abbreviated layout prints the signed result in the profit column. The full layout
        // moves a loss to its own column as a positive amount, so -150 prints as 150 under loss.
        if (L.abbreviated || r.saleProfitOrLoss >= 0)
            placeAt(line, L.start[kColProfit], amount(r.saleProfitOrLoss, kColProfit));
        else
            placeAt(line, L.start[kColLoss], amount(-r.saleProfitOrLoss, kColLoss));
    }
    if (isAddition(status)) {
        placeAt(line, L.acquisitionDateStart, " " + shortDate(dates, asset.acquisitionDate));
        placeAt(line, L.start[kColAdditions], amount(r.originalCost, kColAdditions));
    }
    // Diminishing value is worked on the opening written down value and every other method on the
    // depreciable cost; accumulate adds the same choice to the totals.
    placeAt(line, L.start[kColValueDepreciated],
            amount(diminishing ? r.openingWdv : r.depreciableCost, kColValueDepreciated));

    // A rate of 100 or more has no room for decimals; the full layout shows
    // a blank and the first four characters (12.25 shows as 12.2).
    const double rate = r.rateInUse;
    std::string rateText;
    // The abbreviated layout keeps the rate's decimals and adds the leading blank only for a wide
    // rate.
    if (L.abbreviated)
        rateText = rate >= 100 ? " " + formatAmount(rate, L.rateWideWidth, kCent)
                               : formatAmount(rate, L.width[kColRate], kCent);
    else
        rateText =
            " " + formatAmount(rate, rate >= 100 ? L.rateWideWidth : L.width[kColRate], kCent)
                      .substr(0, 4);
    placeAt(line, L.start[kColRate], rateText);

    // The abbreviated layout has one depreciation column, so diminishing value goes to the
    // prime-cost column there.
    const int depreciationColumn = !L.abbreviated && diminishing ? kColDiminishing : kColPrimeCost;
    placeAt(line, L.start[depreciationColumn], amount(r.periodDepreciation, depreciationColumn));
    placeAt(line, L.start[kColClosingWdv], amount(r.closingWdv, kColClosingWdv));
    writeLine(line);

    // Only an asset that gets this far is totalled and counted as shown.
    writeMemoLines(asset);
    accumulate(asset);
    groups_.assetShown();
}

// When the formatted amount starts with a blank, the parenthesis replaces the last blank before
// the number, keeping the amount's width. Otherwise it is prefixed and the label ends a column
// sooner. The closing parenthesis always runs one column past the amount field. Example: "
// 1,234" becomes "  (1,234)".
std::string DepreciationScheduleGenerator::bracketedMemo(std::string_view label, double value,
                                                         bool underAdditions) const {
    const int column = underAdditions ? kColAdditions : kColCost;
    const int labelEnd = layout_->start[column] - 1;
    std::string text = amount(value, column);
    int labelEndHere = labelEnd;
    if (!text.empty() && text[0] == ' ') {
        text[text.find_first_not_of(' ') - 1] = '(';
    } else {
        text = "(" + text;
        --labelEndHere; // the label moves one column left to make room
    }
    text += ")";
    // The label is right-aligned to end in the column just before the amount, as with the other
    // memo lines.
    std::string line = blanks(labelEndHere - static_cast<int>(label.size())) + std::string(label);
    return line + text;
}

// Memo lines follow the asset line in a fixed order. First come a sale's balancing charge and
// capital gain under the profit column. Then come the bracketed luxury excess and balancing charge
// (tax book) and lease depreciation (book value), placed under the additions column for an
// addition and under cost otherwise.
void DepreciationScheduleGenerator::writeMemoLines(const Asset& asset) {
    const DepreciationResult& r = engine_.result;
    const ScheduleLayout& L = *layout_;
    const PeriodStatus status = r.periodStatus;
    const bool added = isAddition(status);
    const int profitStart = L.start[kColProfit];
    auto underProfit = [&](std::string_view label, double value) {
        writeLine(blanks(profitStart - 1 - static_cast<int>(label.size())) + std::string(label) +
                  amount(value, kColProfit));
    };

    if (tax_ && asset.saleFlag == SaleFlag::SoldWithCharge && isSale(status))
        underProfit("Balancing Charge:", r.balancingChargeApplied);
    if (r.capitalGain != 0 && isSale(status))
        underProfit("Capital Gains:", std::fabs(r.capitalGain));
    if (tax_ && asset.luxuryFlag != YesNo::No && r.luxuryExcess != 0)
        writeLine(bracketedMemo("Luxury item excess:", r.luxuryExcess, added));
    if (tax_ && asset.balancingCharge != 0)
        writeLine(bracketedMemo("Balancing Charges:", asset.balancingCharge, added));
    if (!tax_ && asset.leaseTransferFlag != YesNo::No) {
        const double lease = r.depreciableCost - asset.bookOriginalWdv;
        if (lease != 0) {
            writeLine(bracketedMemo("Accum Dep (Lease):", lease, added));
        } else {
            const int column = added ? kColAdditions : kColCost;
            const std::string label = "Accum Dep (Lease):";
            writeLine(blanks(L.start[column] - 1 - static_cast<int>(label.size())) + label +
                      amount(lease, column));
        }
    }
}

// Every figure goes to all three sums at once; closeGroup resets the group sums, while grand_ runs
// to the end of the report.
void DepreciationScheduleGenerator::addToAll(double ScheduleTotals::*total, double value) {
    grand_.*total += value;
    classTotals_.*total += value;
    costCentreTotals_.*total += value;
}

// Cost and additions are entered net of the amounts shown as bracketed memos, and those amounts
// are kept in their own sums for the summary. Example, tax book, held asset: an original cost of
// 10,000 with a balancing charge of 1,000 and a luxury excess of 500 adds 8,500 to cost.
void DepreciationScheduleGenerator::accumulate(const Asset& asset) {
    using T = ScheduleTotals;
    const DepreciationResult& r = engine_.result;
    const PeriodStatus status = r.periodStatus;
    const bool sale = isSale(status);
    const bool added = isAddition(status);
    const double bc = tax_ ? asset.balancingCharge : 0;
    const double lease = !tax_ && asset.leaseTransferFlag != YesNo::No
                             ? r.depreciableCost - asset.bookOriginalWdv
                             : 0;
    auto privatePart = [&](double value) {
        double part = asset.privateUsePercent * 0.01 * value;
        roundToUnit(part, kCent);
        if (roundPrivateUse_) roundToUnit(part, 1);
        return part;
    };

    // Only assets held through the period or sold inside it carry cost and opening value;
    // additions are totalled under additions instead.
    if (status == PeriodStatus::Held || status == PeriodStatus::SoldInside) {
        addToAll(&T::cost, r.originalCost - bc - r.luxuryExcess - lease);
        addToAll(&T::openingWdv, r.openingWdv);
    }
    if (sale) {
        addToAll(&T::consideration, asset.salePrice);
        if (r.saleProfitOrLoss >= 0)
            addToAll(&T::profit, r.saleProfitOrLoss);
        else
            addToAll(&T::loss, -r.saleProfitOrLoss);
    }
    // The profit column also gathers balancing charges applied and capital gains; the net
    // adjustment and the summary subtract them out again.
    if (tax_) addToAll(&T::profit, r.balancingChargeApplied);
    addToAll(&T::profit, r.capitalGain);
    if (added) {
        // On the book-value book only the lease difference is netted out of additions; the tax
        // book also nets out the balancing charge and the luxury excess.
        addToAll(&T::additions, r.originalCost - lease - (tax_ ? bc + r.luxuryExcess : 0));
        addToAll(&T::leaseAdditions, lease);
        addToAll(&T::luxuryAdditions, r.luxuryExcess);
        if (tax_) addToAll(&T::chargesOnAdditions, bc);
    }
    addToAll(&T::valueDepreciated,
             r.methodInUse == Method::DiminishingValue ? r.openingWdv : r.depreciableCost);
    // The luxury disposal adjustment is the smaller of the sale price less adjusted proceeds and
    // the luxury excess.
    if (tax_ && asset.luxuryFlag != YesNo::No && sale)
        addToAll(&T::luxuryDisposal,
                 std::min(asset.salePrice - r.adjustedProceeds, r.luxuryExcess));
    addToAll(r.methodInUse == Method::DiminishingValue ? &T::diminishing : &T::primeCost,
             r.periodDepreciation);
    addToAll(&T::closingWdv, r.closingWdv);
    addToAll(&T::capitalGains, r.capitalGain);
    // Private-use shares are kept only for the tax book. The share of a sale result is split by
    // its sign, so both private sums stay positive.
    if (tax_) {
        if (asset.saleFlag == SaleFlag::SoldWithCharge)
            addToAll(&T::balancingChargeApplied, r.balancingChargeApplied);
        const double pp = privatePart(r.saleProfitOrLoss);
        if (pp > 0) addToAll(&T::privateProfit, pp);
        if (pp < 0) addToAll(&T::privateLoss, -pp);
        addToAll(r.methodInUse == Method::DiminishingValue ? &T::privateDiminishing
                                                           : &T::privatePrimeCost,
                 privatePart(r.periodDepreciation));
    }
}

// t is a copy, so the abbreviated netting below changes only what this block prints, not the sums.
// Example, abbreviated: a profit of 900 and a loss of 200 print as a profit of 700, and prime cost
// 500 plus diminishing 300 print as 800 of depreciation.
void DepreciationScheduleGenerator::writeTotalsBlock(std::string_view label, Totals t, bool grand) {
    if (layout_->abbreviated) {
        t.profit -= t.loss;
        t.primeCost += t.diminishing;
    }
    writeTotalsLine(label, t);
    if (tax_) writePrivateUseAndCharges(t);
    if (nonZero(t.capitalGains))
        writeLine(blanks(layout_->memoIndent) + "Less: Capital Gains" + blanks(11) +
                  amount(t.capitalGains, kColProfit));
    // The net adjustment line is written only when something was subtracted; depreciation claimed
    // follows only under the tax grand total.
    if (tax_ || nonZero(t.capitalGains)) {
        const NetAdjustment n = netAdjustment(t);
        if (nonZero(t.capitalGains) || nonZero(privateUseTotal(t)) ||
            nonZero(t.balancingChargeApplied))
            writeNetAdjustment(n);
        if (grand && tax_) writeDepreciationClaimed(n, t);
    }
    // While this flag holds, writeTotalsLine leaves out its single rule above the next totals
    // line.
    totalsJustWritten_ = true;
}

void DepreciationScheduleGenerator::writeTotalsLine(std::string_view label, const Totals& t) {
    const ScheduleLayout& L = *layout_;
    if (!totalsJustWritten_) writeLine(L.singleRule);
    std::string line(label);
    placeAt(line, L.start[kColCost], amount(t.cost, kColCost));
    placeAt(line, L.start[kColOpeningWdv], amount(t.openingWdv, kColOpeningWdv));
    for (int column : {kColConsideration, kColProfit, kColLoss, kColAdditions, kColValueDepreciated,
                       kColPrimeCost, kColDiminishing, kColClosingWdv}) {
        // A start of 0 marks a column the layout does not have.
        if (L.start[static_cast<std::size_t>(column)] == 0) continue; // not in this layout
        placeAt(line, L.start[static_cast<std::size_t>(column)], amount(t.column(column), column));
    }
    writeLine(line);
    writeLine(L.doubleRule);
}

// Profit and loss shares are both kept positive, so they cannot cancel in this sum, which only
// decides whether lines are written.
double DepreciationScheduleGenerator::privateUseTotal(const Totals& t) {
    return t.privateProfit + t.privateLoss + t.privatePrimeCost + t.privateDiminishing;
}

void DepreciationScheduleGenerator::writePrivateUseAndCharges(const Totals& t) {
    const std::string indent = blanks(layout_->memoIndent);
    if (nonZero(privateUseTotal(t))) {
        // The abbreviated line nets private profit with private loss and joins both depreciation
        // shares, matching its single profit and depreciation columns.
        if (layout_->abbreviated)
            writeLine(indent + "Less: Private Use" + blanks(13) +
                      amount(t.privateProfit - t.privateLoss, kColProfit) + blanks(35) +
                      amount(t.privatePrimeCost + t.privateDiminishing, kColPrimeCost));
        else
            writeLine(indent + "Less: Private Use" + blanks(13) +
                      amount(t.privateProfit, kColProfit) + amount(t.privateLoss, kColLoss) +
                      blanks(30) + amount(t.privatePrimeCost, kColPrimeCost) +
                      amount(t.privateDiminishing, kColDiminishing));
    }
    if (nonZero(t.balancingChargeApplied))
        writeLine(indent + "Less: Balancing Charge Applied" +
                  amount(t.balancingChargeApplied, kColProfit));
}

DepreciationScheduleGenerator::NetAdjustment
DepreciationScheduleGenerator::netAdjustment(const Totals& t) const {
    // In the abbreviated layout t.profit is already net of loss and t.primeCost already holds
    // diminishing value, so the private loss is added back and loss and diminishing stay 0.
    // Example, full layout: a profit of 1,000, private profit of 100, balancing charges of 200 and
    // capital gains of 300 give a net profit of 400.
    if (layout_->abbreviated)
        return {t.profit - t.privateProfit + t.privateLoss - t.balancingChargeApplied -
                    t.capitalGains,
                0, t.primeCost - t.privatePrimeCost - t.privateDiminishing, 0};
    return {t.profit - t.privateProfit - t.balancingChargeApplied - t.capitalGains,
            t.loss - t.privateLoss, t.primeCost - t.privatePrimeCost,
            t.diminishing - t.privateDiminishing};
}

void DepreciationScheduleGenerator::writeNetAdjustment(const NetAdjustment& n) {
    const ScheduleLayout& L = *layout_;
    const std::string gap = blanks(L.adjustmentRuleGap);
    const std::string ruleIndent = blanks(L.adjustmentRuleIndent);
    // The rule above and the double rule below are each drawn twice, separated by
    // adjustmentRuleGap.
    writeLine(ruleIndent + std::string(L.adjustmentRule) + gap + std::string(L.adjustmentRule));
    if (L.abbreviated)
        writeLine(blanks(L.memoIndent + 6) + "Net Adjustment" + blanks(10) +
                  amount(n.profit, kColProfit) + blanks(35) + amount(n.primeCost, kColPrimeCost));
    else
        writeLine(blanks(L.memoIndent + 6) + "Net Adjustment" + blanks(10) +
                  amount(n.profit, kColProfit) + amount(n.loss, kColLoss) + blanks(30) +
                  amount(n.primeCost, kColPrimeCost) + amount(n.diminishing, kColDiminishing));
    writeLine(ruleIndent + std::string(L.adjustmentDoubleRule) + gap +
              std::string(L.adjustmentDoubleRule));
}

// Depreciation claimed is the net depreciation plus the net loss, less the net profit. Example:
// net prime cost 5,000, diminishing 2,000, loss 300 and profit 400 claim 6,900. The Less Net
// Adjustment line and its rule appear only when profit and loss do not cancel.
void DepreciationScheduleGenerator::writeDepreciationClaimed(const NetAdjustment& n,
                                                             const Totals& t) {
    const ScheduleLayout& L = *layout_;
    // Both labels are 20 characters long after 89 blanks, so their amounts start at column 110,
    // just before the rules.
    const int claimColumn = 110;
    if (nonZero(n.profit - n.loss)) {
        writeLine(blanks(claimColumn - 21) + "Less Net Adjustment " +
                  amount(n.profit - n.loss, kColPrimeCost));
        writeLine(blanks(claimColumn) + std::string(L.claimRule));
    }
    writeLine(blanks(claimColumn - 21) + "Depreciation Claimed" +
              amount(n.primeCost + n.diminishing + n.loss - n.profit, kColPrimeCost));
    writeLine(blanks(claimColumn) + std::string(L.claimDoubleRule));
    if (std::fabs(t.balancingChargeApplied - t.chargesOnAdditions) >= 1)
        writeLine(std::string("      ") + kBalancingChargeWarning);
}

// The sums are copied and cleared before printing, so the next group starts from zero even when no
// subtotal is printed.
void DepreciationScheduleGenerator::closeGroup(GroupKind kind, int /*shown*/, bool printSubtotal) {
    Totals& totals = kind == GroupKind::CostCentre ? costCentreTotals_ : classTotals_;
    const Totals work = totals;
    totals = Totals{};
    if (printSubtotal)
        writeTotalsBlock(kind == GroupKind::CostCentre ? kCostCentreTotalLabel : kClassTotalLabel,
                         work, false);
}

void DepreciationScheduleGenerator::finishReport() {
    // With no line written there are no totals and no summary. Open groups are closed first so
    // that their subtotals print above the grand total. Section 2 is set before the summary so
    // that it is headed by header set 2.
    if (linesWritten_ > 0) {
        groups_.closeAll(*this);
        writeTotalsBlock(kGrandTotalLabel, grand_, true);
        if (context_.options.reportPrintReconciliation != YesNo::No) {
            buffer_->section = 2;
            writeSummary();
        }
    }
}

// The summary walks from the opening to the closing written down value: opening, plus additions at
// cost less the amounts netted from them, less the written down value of disposals, less losses
// and depreciation. Example: opening 10,000, net additions 2,000, consideration 1,500 with profit
// 500 (disposals 1,000), no loss and depreciation 1,800 reach 9,200.
void DepreciationScheduleGenerator::writeSummary() {
    const Totals& T = grand_;
    // A negative width is used when rounding_ is set.
    const int width = rounding_ ? -kSummaryAmountWidth : kSummaryAmountWidth;
    auto A = [&](double value) { return formatAmount(value, width, kCent); };
    const std::string rule = "--------";

    writeLine("   Opening Written Down Value" + blanks(43) + A(T.openingWdv));
    // The gross additions at cost are the net additions plus every amount netted from them in
    // accumulate; the lines below take back out the ones for this book.
    double r = T.additions + T.chargesOnAdditions + T.leaseAdditions + T.luxuryAdditions;
    writeLine("   Plus: Additions at Cost                                 " + A(r));
    if (tax_) {
        writeLine("         Less: Balancing Charges                           " +
                  A(T.chargesOnAdditions));
        r -= T.chargesOnAdditions;
        writeLine("               Luxury item not subject to dep              " +
                  A(T.luxuryAdditions));
        r -= T.luxuryAdditions;
    } else {
        writeLine("         Less: Accum Dep on Leased Assets                  " +
                  A(T.leaseAdditions));
        r -= T.leaseAdditions;
    }
    writeLine(blanks(63) + rule);
    writeLine(blanks(72) + A(r));
    writeLine(blanks(76) + rule);
    double s = T.openingWdv + r;
    writeLine(blanks(72) + A(s));
    writeLine("   Less: Disposals - Considerations Received               " + A(T.consideration));
    // The profit column holds balancing charges applied and capital gains as well, so they are
    // taken out to leave the assessable profits.
    writeLine("         Less: Assessable Profits on Disposals " +
              A(T.profit - T.balancingChargeApplied - T.capitalGains));
    writeLine("         Less: Capital Profits on Disposals    " + A(T.capitalGains));
    if (tax_) {
        writeLine("         Less: Balancing Charges Applied       " + A(T.balancingChargeApplied));
        writeLine("         Less: Luxury Item Adjust to Disposal  " + A(T.luxuryDisposal));
    }
    writeLine(blanks(51) + rule);
    // All profits plus the luxury adjustment; on the tax book this is the sum of the four lines
    // above.
    writeLine(blanks(59) + A(T.profit + T.luxuryDisposal));
    writeLine(blanks(63) + rule);
    // Disposals at written down value: the consideration less everything counted as profit and the
    // luxury adjustment.
    const double d = T.consideration - T.profit - T.luxuryDisposal;
    writeLine(blanks(72) + A(d));
    writeLine(blanks(76) + rule);
    s -= d;
    writeLine(blanks(72) + A(s));
    writeLine("   Less: Losses on Disposals  " + blanks(42) + A(T.loss));
    writeLine("         Depreciation Charged " + blanks(42) + A(T.primeCost + T.diminishing));
    const double x = s - T.loss - T.primeCost - T.diminishing;
    // Without rounding, the walked figure is printed as the closing value with no adjustment line.
    double adjustment = 0;
    if (rounding_) {
        // The engine rounds opening, depreciation and closing each on its
        // own, so the walk may miss the closing column by a few dollars.
        adjustment = T.closingWdv - x;
        writeLine("         Adjustment for Rounding " + blanks(39) + A(adjustment));
    }
    writeLine(blanks(76) + rule);
    writeLine("   Closing Written Down Value " + blanks(42) + A(x + adjustment));
    writeLine(blanks(76) + "========");
    // The comparison is against a whole dollar, so differences of cents alone give no warning.
    if (std::fabs(T.balancingChargeApplied - T.chargesOnAdditions) >= 1)
        writeLine(kBalancingChargeWarning);
}

} // namespace vardelin
