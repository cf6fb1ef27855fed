/*
 * Computes and writes the capital profits schedule. start reads the options, fills the header
 * lines, reads the CPI table and begins the asset sweep. processAsset is called for each selected
 * asset: it runs the engine for the period and writes lines only for an asset sold with a nonzero
 * capital gain, or one with no depreciation date. Each shown asset's figures go into the grand,
 * classification and cost-centre totals. ReportGroups calls closeGroup as groups end to write
 * subtotals. finishReport closes the rest and writes the grand total unless it repeats the last
 * printed subtotal.
 */
#include "reports/capital_profits.h"

#include "reports/asset_period.h"
#include "reports/generator_errors.h"
#include "reports/report_text.h"

#include "foundation/amounts.h"
#include "foundation/file_errors.h"
#include "foundation/text.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace vardelin {
namespace {

constexpr double kCent = 0.01;
// The CPI factor is rounded to thousandths before it multiplies the cost.
constexpr double kFactorUnit = 0.001;
// The page mark is overlaid 8 characters before the right edge of the title line.
constexpr int kPageMarkColumn = kCapitalProfitsLineWidth - 8;
constexpr int kCpiPurchaseWidth = 8;
constexpr int kCpiSaleWidth = 7;

// The first heading line is overlaid at column 32 on a blank line, after "Purch" at column 18.
constexpr const char* kColumnHeading =
    "Orig   Date of |   CPI at  |    Indexed       Sales        True    Tax Free  |  Taxable  "
    "      CPI";
constexpr const char* kColumnHeading2 =
    "                  Date         Cost      Sale |Purch  Sale|       Cost       Price      "
    "Profit      Profit  |   Profit  Protected";
// The rules are placed under the amount columns. The single rule opens a totals block and the
// double rule closes it.
constexpr const char* kSingleRule =
    "                         ----------                         ----------   ---------  "
    "----------  ----------  ----------  ---------";
constexpr const char* kDoubleRule =
    "                         ==========                         ==========   =========  "
    "==========  ==========  ==========  =========";
// All three labels are 23 characters wide, the same as the 14 blanks, 8-character date and space
// that precede the original cost on an asset line, so totals align.
constexpr const char* kClassTotalLabel = " Classification Total  ";
constexpr const char* kCostCentreTotalLabel = "    Cost Centre Total  ";
constexpr const char* kGrandTotalLabel = "         GRAND TOTAL   ";

// A parsed date is shown in the short format, and an unparsable one as its stored text; either is
// padded to 8 characters.
std::string shortDate(const DateSettings& dates, const std::optional<CivilDate>& date,
                      const std::string& display) {
    if (date) return padRight(formatDate(*date, dates.shortDateFormat), 8);
    return padRight(display, 8);
}

// A CPI with two decimals in `width` characters, then cut to one decimal.
std::string cpiText(double cpi, int width) {
    // Drops the last character rather than rounding. A text ending "68.75" becomes "68.7", so the
    // result is one character narrower than `width`.
    std::string text = formatAmount(cpi, width, kCent);
    text.pop_back();
    return text;
}

} // namespace

// Two calendar years later always counts, and the next year counts only from the same month and
// day. For example, bought 15 March 2020: 15 March 2021 counts, 14 March 2021 does not. Bought 29
// February, 28 February next year does not count, but 1 March does.
bool heldTwelveMonths(const CivilDate& acquired, const CivilDate& sold) {
    if (sold.year >= acquired.year + 2) return true;
    if (sold.year != acquired.year + 1) return false;
    return sold.month > acquired.month ||
           (sold.month == acquired.month && sold.day >= acquired.day);
}

double cpiFigure(const CpiTable& table, int year, int quarter) {
    // Years the table has no row for count as no figure, so the cost stays
    // unindexed rather than reading outside the table.
    if (year < kCpiFirstYear || year >= kCpiFirstYear + kCpiRows || quarter < 1 || quarter > 4)
        return 0;
    // The row is the year's offset from the first year and the column is quarter minus 1. The
    // stored figure is divided by 100.
    return table.rows[static_cast<std::size_t>(year - kCpiFirstYear)]
                     [static_cast<std::size_t>(quarter - 1)] /
           100.0;
}

CapitalProfitFigures capitalProfitFigures(const CpiTable& table, const CivilDate& acquired,
                                          const CivilDate& sold, double cost, double salePrice,
                                          bool exempt, bool frozenAt1999) {
    CapitalProfitFigures f;
    f.cpiAtPurchase = cpiFigure(table, acquired.year, cpiQuarterOfMonth(acquired.month));
    int saleYear = sold.year;
    int saleQuarter = cpiQuarterOfMonth(sold.month);
    // Pairs compare year first, then quarter. A sale in the March 2005 quarter gives (2005,1) >
    // (1999,3), so it is indexed at the September 1999 quarter. The purchase quarter is never
    // capped.
    if (frozenAt1999 &&
        std::pair(saleYear, saleQuarter) > std::pair(kFrozenCpiYear, kFrozenCpiQuarter)) {
        saleYear = kFrozenCpiYear;
        saleQuarter = kFrozenCpiQuarter;
    }
    f.cpiAtSale = cpiFigure(table, saleYear, saleQuarter);
    f.heldTwelveMonths = heldTwelveMonths(acquired, sold);
    f.originalCost = cost;
    f.salePrice = salePrice;
    f.indexedCost = cost;
    // Tuples compare year, month and day in turn, so a purchase on the cut-off date itself is not
    // indexed.
    const bool boughtTooLate =
        frozenAt1999 && std::tie(acquired.year, acquired.month, acquired.day) >=
                            std::tie(kFirstUnindexedPurchase.year, kFirstUnindexedPurchase.month,
                                     kFirstUnindexedPurchase.day);
    // A sale quarter without a figure yet (not published when the table was
    // last updated) leaves the cost unindexed: a factor of 0 would make the
    // whole sale price taxable.
    if (!boughtTooLate && f.heldTwelveMonths && f.cpiAtPurchase > 0 && f.cpiAtSale > 0) {
        // For example, CPIs of 40.0 at purchase and 50.0 at sale give a factor of 1.25, and a cost
        // of 8000 is indexed to 10000.
        double factor = f.cpiAtSale / f.cpiAtPurchase;
        roundToUnit(factor, kFactorUnit);
        double indexed = cost * factor;
        roundToUnit(indexed, kCent);
        f.indexedCost = indexed;
    }
    // An exempt asset shows only its true profit, as tax-free, and its taxable and protected
    // figures stay 0.
    f.trueProfit = salePrice - cost;
    if (exempt) {
        f.taxFreeProfit = f.trueProfit;
        return f;
    }
    // With a cost of 8000, an indexed cost of 10000 and a sale at 12000, the taxable profit is
    // 2000 and the protected part is 2000. A sale at 9000 gives 0 taxable and 1000 protected. A
    // sale at 7000, below cost, makes the taxable profit the loss of -1000 and the protected part
    // 0.
    f.taxableProfit = f.indexedCost <= salePrice ? salePrice - f.indexedCost : 0;
    if (salePrice < cost) f.taxableProfit = salePrice - cost;
    f.cpiProtected = f.trueProfit - f.taxableProfit;
    return f;
}

std::string frozenIndexationHeading(const CpiTable& table, const DateSettings& dates) {
    // A quarter with no figure names the lack in the heading instead of printing a zero CPI.
    const double frozen = cpiFigure(table, kFrozenCpiYear, kFrozenCpiQuarter);
    const std::string figure =
        frozen > 0 ? "CPI " + trim(cpiText(frozen, kCpiPurchaseWidth)) : "no CPI figure entered";
    return "Indexation frozen at the September 1999 quarter (" + figure +
           "); no indexation for assets acquired on or after " +
           formatDate(kFirstUnindexedPurchase, dates.displayDateFormat);
}

CapitalProfitsGenerator::CapitalProfitsGenerator(ReportContext& context)
    : SweepingGenerator(context), engine_(context.settings.dates) {}

void CapitalProfitsGenerator::setup(PageBuffer& buffer) {
    // The line width stays -1 until the selection has been accepted.
    buffer.lineWidth = buffer.selectionAccepted ? kCapitalProfitsLineWidth : -1;
    buffer.frozenWidth = kCapitalProfitsFrozenWidth;
}

void CapitalProfitsGenerator::fillHeaders(PageBuffer& buffer) const {
    const ReportOptions& options = context_.options;
    std::string title = std::string(book_ == Book::BookValue ? "BOOK VALUE " : "TAX ") +
                        "CAPITAL PROFITS SCHEDULE" + " for the Period " + options.periodStartDate +
                        " to " + options.periodEndDate;
    if (options.reportShowTodaysDate == YesNo::Yes)
        title += " (Printed on " + context_.settings.todayText + ")";

    // The seven header lines are the title with its page mark, a blank line, the report title, the
    // register code, the two column headings and a rule.
    std::vector<std::string>& one = buffer.headerLines[1];
    one.assign(7, std::string());
    one[0] = centreText(context_.entity.control.registerTitle, kCapitalProfitsLineWidth);
    overlayText(one[0], kPageMark, kPageMarkColumn);
    one[1] = blanks(kCapitalProfitsLineWidth);
    one[2] = centreText(title, kCapitalProfitsLineWidth);
    one[3] = "Register - " + context_.entity.entityCode;
    one[4] = blanks(kCapitalProfitsLineWidth);
    overlayText(one[4], "Purch", 18);
    overlayText(one[4], kColumnHeading, 32);
    one[5] = kColumnHeading2;
    one[6] = std::string(kCapitalProfitsLineWidth - 1, '=');
}

void CapitalProfitsGenerator::start(PageBuffer& buffer) {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    book_ = reportBookFor(control, options);
    // Any rounding flag other than No prints whole dollars.
    rounding_ = control.roundingFlag != YesNo::No;
    withCodes_ = options.reportIncludeAssetCodes != YesNo::No;
    engine_.periodStartDate = options.periodStartDate;
    engine_.periodEndDate = options.periodEndDate;

    fillHeaders(buffer);
    buffer.section = 1;
    // All totals are zeroed here, so a restarted report does not carry figures over from the last
    // run.
    grand_.fill(0);
    classTotals_.fill(0);
    costCentreTotals_.fill(0);
    lastClosed_.fill(0);
    lastClosedPrinted_ = false;
    linesWritten_ = 0;
    totalsJustWritten_ = false;
    // The groups are started before the sweep, so the first asset's group change is seen.
    groups_.start(control, options, buffer.screenMode);

    // Profits split with a table read only in part would be wrong, so a
    // table that cannot be read ends the report.
    cpi_ = CpiTable{};
    // A table that cannot be found at all (53) reads as all zeros, so the
    // costs stay unindexed.
    if (Status s = readCpiTable(context_.entity.files.cpiFile, cpi_);
        !s && s.error != errors::fileNotFound) {
        // The error ends the report before the sweep starts, so no asset line is written.
        context_.prompter.message(MessageKind::Error, s.message);
        buffer.generationDone = true;
        return;
    }
    // The rule is named under the title, where the table's figure is known.
    if (options.indexTo1999)
        buffer.headerLines[1].insert(
            buffer.headerLines[1].begin() + 3,
            centreText(frozenIndexationHeading(cpi_, context_.settings.dates),
                       kCapitalProfitsLineWidth));

    startSweep(options, buffer);
}

std::string CapitalProfitsGenerator::amount(double value, CapitalColumn column) const {
    // Each column's width comes from kCapitalFields and is negated for whole dollars, as
    // formatAmount expects.
    const int width = fieldOf(kCapitalFields, column).width;
    return formatAmount(value, rounding_ ? -width : width, kCent);
}

void CapitalProfitsGenerator::addToAll(CapitalColumn column, double value) {
    const std::size_t slot = columnSlot(column);
    grand_[slot] += value;
    classTotals_[slot] += value;
    costCentreTotals_[slot] += value;
}

void CapitalProfitsGenerator::processAsset(Asset& asset) {
    // Every delivered asset is counted, including those the filter below leaves out.
    groups_.assetDelivered();
    // Whether an asset without a depreciation date was sold at a profit
    // cannot be told: the warning is always shown.
    const bool noDate = !calculateAssetPeriod(engine_, book_, asset, context_.entity.control);
    const DepreciationResult& r = engine_.result;
    // An asset is skipped unless it has no date, or it was sold in the period with a nonzero
    // capital gain.
    if (!noDate && (!isSale(r.periodStatus) || r.capitalGain == 0)) return;

    // This generator is passed so that a group change can call closeGroup before the asset's
    // lines.
    groups_.beforeAsset(asset, *this);
    writeLine("  " + (withCodes_ ? padRight(asset.assetCode, 8) : std::string()) +
              asset.description);
    if (noDate) {
        writeLine(kNoDateText);
        return;
    }

    const DateSettings& dates = context_.settings.dates;
    const std::optional<CivilDate> acquired = parseDate(dates, asset.acquisitionDate);
    const std::optional<CivilDate> sold = parseDate(dates, asset.saleDate);
    const bool exempt = asset.cgtExemptFlag == YesNo::Yes;
    // An unparsable date goes to the calculation as a default CivilDate, while the line still
    // shows its stored text.
    const CapitalProfitFigures f =
        capitalProfitFigures(cpi_, acquired.value_or(CivilDate{}), sold.value_or(CivilDate{}),
                             r.originalCost, asset.salePrice, exempt, context_.options.indexTo1999);

    using enum CapitalColumn;
    std::string line = blanks(14) + shortDate(dates, acquired, asset.acquisitionDate) + " " +
                       amount(f.originalCost, OriginalCost) + "  " +
                       shortDate(dates, sold, asset.saleDate) +
                       cpiText(f.cpiAtPurchase, kCpiPurchaseWidth) +
                       cpiText(f.cpiAtSale, kCpiSaleWidth) + amount(f.indexedCost, IndexedCost) +
                       amount(f.salePrice, SalePrice) + amount(f.trueProfit, TrueProfit);
    // A non-exempt line fills the tax-free column with blanks, so the taxable and protected
    // amounts stay under their headings.
    if (exempt)
        line += amount(f.taxFreeProfit, TaxFreeProfit);
    else
        line += blanks(fieldOf(kCapitalFields, TaxFreeProfit).width) +
                amount(f.taxableProfit, TaxableProfit) + amount(f.cpiProtected, CpiProtected);
    writeLine(line);
    addFigures(f);
    groups_.assetShown();
}

// All seven columns are added. The fields an exempt or non-exempt asset leaves at 0 add nothing.
void CapitalProfitsGenerator::addFigures(const CapitalProfitFigures& f) {
    using enum CapitalColumn;
    addToAll(OriginalCost, f.originalCost);
    addToAll(IndexedCost, f.indexedCost);
    addToAll(SalePrice, f.salePrice);
    addToAll(TrueProfit, f.trueProfit);
    addToAll(TaxFreeProfit, f.taxFreeProfit);
    addToAll(TaxableProfit, f.taxableProfit);
    addToAll(CpiProtected, f.cpiProtected);
}

void CapitalProfitsGenerator::writeTotalsBlock(std::string_view label, const Totals& t) {
    // A block that follows another totals block skips its opening rule, so stacked totals share
    // the double rule above them.
    if (!totalsJustWritten_) writeLine(kSingleRule);
    // The totals of the first column stand before the dates and CPI figures.
    std::string line = std::string(label);
    for (const CapitalField& field : kCapitalFields) {
        line += amount(t[columnSlot(field.column)], field.column);
        // The 23 blanks stand for the two spaces, the 8-character sale date and the 7- and
        // 6-character CPI texts of an asset line.
        if (field.column == CapitalColumn::OriginalCost) line += blanks(23);
    }
    writeLine(line);
    writeLine(kDoubleRule);
    totalsJustWritten_ = true;
}

void CapitalProfitsGenerator::closeGroup(GroupKind kind, int /*shown*/, bool printSubtotal) {
    // The closed group's totals are kept in lastClosed_, with whether they were printed, before
    // being zeroed for the next group.
    Totals& totals = kind == GroupKind::CostCentre ? costCentreTotals_ : classTotals_;
    lastClosed_ = totals;
    lastClosedPrinted_ = printSubtotal;
    totals.fill(0);
    if (printSubtotal)
        writeTotalsBlock(kind == GroupKind::CostCentre ? kCostCentreTotalLabel : kClassTotalLabel,
                         lastClosed_);
}

void CapitalProfitsGenerator::finishReport() {
    if (linesWritten_ > 0) {
        groups_.closeAll(*this);
        // A grand total that repeats the subtotal just above it is left out;
        // one that no printed subtotal shows is always written.
        bool repeatsLastGroup = groups_.grouped() && lastClosedPrinted_;
        // Slot 0 is not a column, so the comparison runs over slots 1 to 7. With a single
        // classification whose subtotal was printed, every slot matches and the grand total is
        // left out.
        for (std::size_t i = 1; i < kTotalCount && repeatsLastGroup; ++i)
            repeatsLastGroup = sameAmount(grand_[i], lastClosed_[i]);
        if (!repeatsLastGroup) writeTotalsBlock(kGrandTotalLabel, grand_);
    }
}

} // namespace vardelin
