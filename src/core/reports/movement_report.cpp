/*
 * Writes the tax or book-value asset movement report. start takes the book, rounding, asset-code
 * choice and period into the engine and opens section 1. processAsset then works each asset
 * through calculateAssetPeriod and writes a movement line with its opening, additions, disposals,
 * current depreciation and closing amounts. Each amount is added through addToSlot to the grand,
 * classification and cost-centre totals together, which closeGroup and endSection print through
 * writeTotalsBlock. When any sale was shown and the options ask for it, endSection restarts as
 * section 2, the disposal analysis, over the same sweep's sales pass, with its totals and line
 * count cleared.
 */
#include "reports/movement_report.h"

#include "reports/asset_period.h"
#include "reports/generator_errors.h"
#include "reports/report_text.h"

#include "foundation/amounts.h"
#include "foundation/text.h"
#include "reports/asset_listing_text.h"
#include "reports/depreciation_schedule.h"
#include "reports/schedule_layout.h"

#include <algorithm>
#include <cmath>

namespace vardelin {
namespace {

constexpr double kCent = 0.01;
constexpr std::size_t kDescriptionWidth = 24;
constexpr int kFirstAmountColumn = 25;
constexpr int kMovementRuleWidth = 135;
// Just past the 135-wide rule, which grows by 10 when the acquisition date is printed.
constexpr int kAcquisitionHeadingColumn = 136;
constexpr int kDisposalRuleWidth = 92;

constexpr const char* kMovementHeading1 =
    "Asset                       |  Opening Balance  |  Additions/Transfers |      Disposals    "
    "|  Current  |       Closing Balance        |";
constexpr const char* kMovementHeading2 =
    "Description                 |  Cost  Accum Dep  |    Cost  Accum Dep   |   Cost  Accum Dep "
    "|   Deprec  |    Cost  Accum Depr       WDV|";
constexpr const char* kDisposalHeading1 =
    "Asset                         Total     Consid  Accum Dep       Loss      Profit    Bal Chge";
constexpr const char* kDisposalHeading2 =
    "Description                      CR         CR  W/Back CR         CR          DR          DR";
constexpr const char* kMovementRule =
    "                         ---------- ---------- ---------- ---------- ---------- ---------- "
    "---------- ---------- ---------- ----------";
constexpr const char* kMovementDoubleRule =
    "                         ========== ========== ========== ========== ========== ========== "
    "========== ========== ========== ==========";
constexpr const char* kDisposalRule =
    "                         ----------  ---------  ---------  ---------   ---------   ---------";
constexpr const char* kDisposalDoubleRule =
    "                         ==========  =========  =========  =========   =========   =========";
constexpr const char* kClassTotalLabel = " Classification Total ";
constexpr const char* kCostCentreTotalLabel = "    Cost Centre Total ";
constexpr const char* kGrandTotalLabel = "         GRAND TOTAL   ";

// The width of the movement section's amount fields together.
constexpr int kMovementLineWidth = [] {
    int width = 0;
    for (const MovementField& field : kMovementFields) width += field.width;
    return width;
}();

// The amounts of one asset's movement line; a column without one is blank.
struct MovementAmounts {
    // The values are indexed from 0, so the column's slot is taken down by one; the Totals arrays
    // are indexed by the slot itself.
    std::array<std::optional<double>, kMovementFields.size()> values;
    std::optional<double>& operator[](MovementColumn column) {
        return values[columnSlot(column) - 1];
    }
    const std::optional<double>& operator[](MovementColumn column) const {
        return values[columnSlot(column) - 1];
    }
};

MovementAmounts movementAmounts(const DepreciationResult& r, const Asset& asset, bool tax) {
    using enum MovementColumn;
    const PeriodStatus status = r.periodStatus;
    // Example (tax, no charges, not an addition or sale): C 1000, OW 700, CW 650, D 50 gives
    // opening accumulated depreciation 300, current 50, closing accumulated 350 and closing WDV
    // 650.
    const double C = r.originalCost, OW = r.openingWdv, CW = r.closingWdv;
    const double D = r.periodDepreciation;
    const double BC = tax ? asset.balancingCharge : 0;
    const double LX = tax ? r.luxuryExcess : 0;
    MovementAmounts v;
    // An addition has no opening columns; its cost goes under additions. Added depreciation is
    // filled only for a book-value lease transfer and is left blank otherwise.
    if (!isAddition(status)) {
        v[OpeningCost] = C;
        v[OpeningDepreciation] = C - OW - BC - LX;
    } else {
        v[AddedCost] = C;
        if (!tax && asset.leaseTransferFlag == YesNo::Yes)
            v[AddedDepreciation] = r.depreciableCost - asset.bookOriginalWdv;
    }
    if (isSale(status)) {
        v[DisposedCost] = C;
        // A SoldInside asset writes back all accumulated depreciation: C 1000, OW 700, D 50 gives
        // 350. Other sale statuses show only D.
        v[DisposedDepreciation] = status == PeriodStatus::SoldInside ? C - OW + D - BC - LX : D;
        v[ClosingCost] = v[ClosingDepreciation] = v[ClosingWdv] = 0.0;
    } else {
        v[ClosingCost] = C;
        v[ClosingDepreciation] = C - CW - BC - LX;
        v[ClosingWdv] = CW;
    }
    v[CurrentDepreciation] = D;
    return v;
}

} // namespace

MovementReportGenerator::MovementReportGenerator(ReportContext& context)
    : SweepingGenerator(context), engine_(context.settings.dates) {}

void MovementReportGenerator::setup(PageBuffer& buffer) {
    // The width depends on whether the acquisition-date column is printed.
    buffer.lineWidth =
        buffer.selectionAccepted
            ? reportLineWidth(ReportNo::Movement, context_.options.printAcquisitionDate)
            : -1;
    buffer.frozenWidth = 42;
}

int MovementReportGenerator::width(int withCents) const {
    // The sign carries the whole-dollars choice to formatAmount while the magnitude stays the
    // field width.
    return wholeDollars_ ? -withCents : withCents;
}

int MovementReportGenerator::width(MovementColumn column) const {
    return width(fieldOf(kMovementFields, column).width);
}

int MovementReportGenerator::width(DisposalColumn column) const {
    return width(fieldOf(kDisposalFields, column).width);
}

std::string MovementReportGenerator::amount(double value, MovementColumn column) const {
    return formatAmount(value, width(column), kCent);
}

std::string MovementReportGenerator::amount(double value, DisposalColumn column) const {
    return formatAmount(value, width(column), kCent);
}

void MovementReportGenerator::place(std::string& line, DisposalColumn column, double value) const {
    placeAt(line, fieldOf(kDisposalFields, column).start, amount(value, column));
}

void MovementReportGenerator::placeInBrackets(std::string& line, DisposalColumn column,
                                              double value) const {
    placeBracketed(line, fieldOf(kDisposalFields, column).start, value, width(column));
}

void MovementReportGenerator::fillHeaders(PageBuffer& buffer) const {
    const ReportOptions& options = context_.options;
    const int lineWidth = buffer.lineWidth;
    // The prefix is joined straight to the title, so each choice carries its own trailing space.
    const std::string book = tax_ ? "TAX " : "BOOK VALUE ";
    std::string period =
        " for the Period " + options.periodStartDate + " to " + options.periodEndDate;
    if (options.reportShowTodaysDate == YesNo::Yes)
        period += " (Printed on " + context_.settings.todayText + ")";
    const std::string registerLine = "Register - " + context_.entity.entityCode;
    const std::string& title = context_.entity.control.registerTitle;

    std::vector<std::string>& one = buffer.headerLines[1];
    // Section 1 uses headerLines[1] and the disposal analysis headerLines[2], matching the
    // buffer.section values set in start and endSection.
    one.assign(7, std::string());
    fillTitleLines(one, title, lineWidth);
    one[2] = centreText(book + "ASSET MOVEMENT REPORT" + period, lineWidth);
    one[3] = registerLine;
    one[4] = blanks(lineWidth);
    one[5] = blanks(lineWidth);
    overlayText(one[4], kMovementHeading1, 1);
    overlayText(one[5], kMovementHeading2, 1);
    int rule = kMovementRuleWidth;
    if (options.printAcquisitionDate) {
        overlayText(one[4], "Aquisition", kAcquisitionHeadingColumn);
        overlayText(one[5], "      Date", kAcquisitionHeadingColumn);
        rule += 10;
    }
    one[6] = std::string(static_cast<std::size_t>(rule), '=');

    std::vector<std::string>& two = buffer.headerLines[2];
    two.assign(7, std::string());
    fillTitleLines(two, title, lineWidth);
    two[2] = centreText(book + "DISPOSAL ANALYSIS" + period, lineWidth);
    two[3] = registerLine;
    two[4] = kDisposalHeading1;
    two[5] = kDisposalHeading2;
    two[6] = std::string(kDisposalRuleWidth, '=');
}

void MovementReportGenerator::start(PageBuffer& buffer) {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    tax_ = reportBookFor(control, options) == Book::Tax;
    // Any rounding flag other than No prints whole dollars.
    wholeDollars_ = control.roundingFlag != YesNo::No;
    withCodes_ = options.reportIncludeAssetCodes != YesNo::No;
    engine_.periodStartDate = options.periodStartDate;
    engine_.periodEndDate = options.periodEndDate;
    section_ = 1;
    disposals_ = 0;
    // Zeroed only here, not in startSection, so the movement grand total survives into section 2.
    movementGrand_.fill(0);

    fillHeaders(buffer);
    buffer.section = 1;
    // A fresh sweep for each run; section 2 reuses it through its sales pass.
    sweep_ = std::make_unique<AssetSweep>(context_.entity, options, context_.search);
    startSection();
}

void MovementReportGenerator::startSection() {
    // Each section starts with empty totals, no lines written and fresh grouping.
    grand_.fill(0);
    classTotals_.fill(0);
    costCentreTotals_.fill(0);
    lastSubtotal_.reset();
    linesWritten_ = 0;
    totalsJustWritten_ = false;
    groups_.start(context_.entity.control, context_.options, buffer_->screenMode);
    // The disposal analysis only shows sales: it goes over what the movement
    // section was handed without reading the unsold assets again.
    Status s = section_ == 2 ? sweep_->StartSalesPass() : sweep_->StartSweep();
    // When the sweep cannot start, the error is shown and the report ends; endSection reads
    // generationDone to decide whether to go on.
    if (!s) {
        showFileError(s);
        buffer_->generationDone = true;
    }
}

// Closes the section; true when the disposal analysis begins after it.
bool MovementReportGenerator::selectionEnded(PageBuffer&) {
    return endSection();
}

bool MovementReportGenerator::endSection() {
    // A section that showed no line prints no totals at all.
    if (linesWritten_ > 0) {
        groups_.closeAll(*this);
        // A report of one group has its totals in that group's subtotal.
        const bool oneGroup =
            groups_.grouped() && lastSubtotal_ &&
            std::equal(grand_.begin() + 1, grand_.end(), lastSubtotal_->begin() + 1, sameAmount);
        if (!oneGroup) writeTotalsBlock(kGrandTotalLabel, grand_);
    }
    if (section_ == 1) {
        // Copied before startSection clears grand_ for the disposal analysis.
        movementGrand_ = grand_;
        // disposals_ counts the sales that movementLines wrote, so the analysis appears only when
        // there is at least one.
        if (disposals_ > 0 && context_.options.printDisposalAnalysis) {
            section_ = 2;
            buffer_->section = 2;
            startSection();
            // True carries the sweep on into section 2, unless startSection has just failed.
            return !buffer_->generationDone;
        }
    }
    buffer_->generationDone = true;
    return false;
}

void MovementReportGenerator::addToSlot(std::size_t slot, double value) {
    // One value enters all three levels at once, so closing a group only has to zero its own
    // level.
    grand_[slot] += value;
    classTotals_[slot] += value;
    costCentreTotals_[slot] += value;
}

void MovementReportGenerator::addToAll(MovementColumn column, double value) {
    addToSlot(columnSlot(column), value);
}

void MovementReportGenerator::addToAll(DisposalColumn column, double value) {
    addToSlot(columnSlot(column), value);
}

bool MovementReportGenerator::leftOut(const DepreciationResult& r) const {
    // The disposal analysis keeps only sales; the movement section follows the run's listing
    // options.
    if (section_ == 2) return !isSale(r.periodStatus);
    return leftOutOfListing(context_.options, r);
}

std::string MovementReportGenerator::descriptionField(const Asset& asset) {
    // The code is padded to 8 and the text wrapped to 24. A part that does not fit is written on
    // its own line, and the rest begins the amounts line.
    const std::string text =
        withCodes_ ? padRight(asset.assetCode, 8) + asset.description : asset.description;
    WrappedDescription d = wrapDescription(text, kDescriptionWidth, withCodes_);
    if (!d.firstLine.empty()) writeLine(d.firstLine);
    return d.field;
}

void MovementReportGenerator::processAsset(Asset& asset) {
    // Reported before any skip, so the grouping sees every asset handed over.
    groups_.assetDelivered();
    // An unsold asset has no sale day, so it is never a disposal of the
    // period: the analysis spares it the calculation. (The engine's results
    // for the next asset with a date do not depend on the ones skipped.)
    if (section_ == 2 && asset.saleFlag == SaleFlag::NotSold) return;
    // Without a depreciation date the movement section always shows the
    // warning, and the disposal analysis cannot tell a sale.
    const Book book = tax_ ? Book::Tax : Book::BookValue;
    const bool noDate = !calculateAssetPeriod(engine_, book, asset, context_.entity.control);
    // Without a date, section 1 writes a warning and section 2 passes the asset over; with a date,
    // leftOut decides.
    if (noDate ? section_ == 2 : leftOut(engine_.result)) return;

    // This may close groups, whose subtotals are then written before this asset's line.
    groups_.beforeAsset(asset, *this);
    if (section_ == 2) {
        disposalLines(asset);
    } else if (noDate) {
        writeLine(descriptionField(asset) + kNoDateText);
        // Returns before assetShown, so a warning line does not count as a shown asset.
        return;
    } else {
        movementLines(asset);
    }
    groups_.assetShown();
}

void MovementReportGenerator::movementLines(const Asset& asset) {
    const DepreciationResult& r = engine_.result;
    const PeriodStatus status = r.periodStatus;
    const MovementAmounts v = movementAmounts(r, asset, tax_);
    std::string line = descriptionField(asset);
    line.reserve(line.size() + kMovementLineWidth + 12); // the columns are added one by one
    for (const MovementField& field : kMovementFields) {
        // A blank column is filled with spaces to its width and adds nothing to the totals.
        if (const std::optional<double>& value = v[field.column]) {
            line += amount(*value, field.column);
            addToAll(field.column, *value);
        } else {
            line += blanks(field.width);
        }
    }
    // The cost totals are net of balancing charges while the lines show cost.
    const double BC = tax_ ? asset.balancingCharge : 0;
    // Example: an added, unsold asset with C 1000 and BC 200 shows 1000 but puts 800 into both the
    // added-cost and the closing-cost totals.
    if (BC != 0) {
        addToAll(isAddition(status) ? MovementColumn::AddedCost : MovementColumn::OpeningCost, -BC);
        addToAll(isSale(status) ? MovementColumn::DisposedCost : MovementColumn::ClosingCost, -BC);
    }
    if (context_.options.printAcquisitionDate) line += " " + asset.acquisitionDate;
    writeLine(line);
    // Only counted in section 1; it decides whether the disposal analysis follows.
    if (isSale(status)) ++disposals_;
    if (!tax_) return;

    if (BC != 0) movementBalancingChargeLine(status, BC);
    // For an unsold luxury item, the excess goes into the closing WDV total and the luxury slot,
    // and luxurySurchargeLines later takes it off again.
    if (asset.luxuryFlag != YesNo::No && !isSale(status)) {
        const double LX = r.luxuryExcess;
        writeLine(blanks(110) + "Luxury Item: " + amount(LX, MovementColumn::ClosingWdv));
        addToAll(MovementColumn::ClosingWdv, LX);
        addToSlot(kLuxuryTotal, LX);
    }
}

// The balancing charge taken off the cost, under the opening or added cost and
// under the disposed or closing cost.
void MovementReportGenerator::movementBalancingChargeLine(PeriodStatus status, double BC) {
    using enum MovementColumn;
    std::string bcLine;
    const bool added = isAddition(status);
    // An addition puts the label and amount under additions (22 and 45), otherwise under the
    // opening balance (2 and 25).
    placeAt(bcLine, added ? 22 : 2, "Less Balancing Charges:");
    placeBracketed(bcLine, added ? 45 : 25, BC, width(added ? AddedCost : OpeningCost));
    const Bracketed again = bracketAmount(BC, width(OpeningCost));
    // A sale's second copy drops its first character and goes at column 70, under the disposed
    // cost; otherwise it goes under the closing cost at 101 or 102, as bracketAmount's shiftLeft
    // says.
    if (isSale(status))
        placeAt(bcLine, 70, again.text.substr(1));
    else
        placeAt(bcLine, again.shiftLeft ? 101 : 102, again.text);
    writeLine(bcLine);
}

void MovementReportGenerator::disposalLines(const Asset& asset) {
    using enum DisposalColumn;
    const DepreciationResult& r = engine_.result;
    const double C = r.originalCost, OW = r.openingWdv, D = r.periodDepreciation;
    const double BC = tax_ ? asset.balancingCharge : 0;
    const double LX = tax_ ? r.luxuryExcess : 0;
    // Example: C 1000, OW 700, D 50 with no charge or excess writes back 350, the same as the
    // movement section's SoldInside disposal.
    const double writtenBack = C - OW + D - BC - LX;
    // A negative total shows as a positive loss; zero or more shows as a bracketed profit.
    const double P = r.saleProfitOrLoss + r.capitalGain;

    std::string line = descriptionField(asset);
    place(line, Cost, C);
    place(line, Consideration, asset.salePrice);
    place(line, WrittenBack, writtenBack);
    // As in the movement section, the cost total is net of the balancing charge while the line
    // shows full cost.
    addToAll(Cost, C - BC);
    addToAll(Consideration, asset.salePrice);
    addToAll(WrittenBack, writtenBack);
    if (P < 0) {
        place(line, Loss, -P);
        // The profit field and its closing bracket.
        placeAt(line, fieldOf(kDisposalFields, Profit).start,
                blanks(fieldOf(kDisposalFields, Profit).width + 1));
        addToAll(Loss, -P);
    } else {
        placeAt(line, fieldOf(kDisposalFields, Loss).start,
                blanks(fieldOf(kDisposalFields, Loss).width));
        placeInBrackets(line, Profit, P);
        addToAll(Profit, P);
    }
    placeInBrackets(line, BalancingCharge, r.balancingChargeApplied);
    addToAll(BalancingCharge, r.balancingChargeApplied);
    writeLine(line);
    if (!tax_) return;

    if (BC != 0) {
        std::string bcLine;
        placeAt(bcLine, 2, "Less Balancing Charges:");
        placeBracketed(bcLine, 25, -BC, width(Cost));
        writeLine(bcLine);
    }
    if (asset.luxuryFlag != YesNo::No) {
        // Example: LX 500, sale price 20000 and adjusted proceeds 19800 give a component of 300; a
        // negative result counts as 0.
        const double component = std::max(0.0, LX - asset.salePrice + r.adjustedProceeds);
        std::string luxuryLine;
        placeAt(luxuryLine, 36, "Luxury Item Component:");
        place(luxuryLine, Loss, component);
        writeLine(luxuryLine);
        addToAll(Loss, component);
    }
}

void MovementReportGenerator::writeTotalsBlock(std::string_view label, const Totals& t) {
    const bool movement = section_ == 1;
    // Stacked blocks, such as a subtotal directly followed by another, share one single rule.
    if (!totalsJustWritten_) writeLine(movement ? kMovementRule : kDisposalRule);

    // Padded to 24 so that the amounts start at column 25.
    std::string line = padRight(label, kFirstAmountColumn - 1);
    if (movement) {
        for (const MovementField& field : kMovementFields)
            line += amount(t[columnSlot(field.column)], field.column);
    } else {
        for (const DisposalField& field : kDisposalFields) {
            const double total = t[columnSlot(field.column)];
            // Profit and balancing charge are bracketed as on the asset lines.
            if (field.column == DisposalColumn::Profit ||
                field.column == DisposalColumn::BalancingCharge)
                placeInBrackets(line, field.column, total);
            else
                place(line, field.column, total);
        }
    }
    writeLine(line);
    writeLine(movement ? kMovementDoubleRule : kDisposalDoubleRule);
    // Only in the tax movement section, and only when the luxury total reaches one cent.
    if (movement && tax_ && t[kLuxuryTotal] >= 0.01) luxurySurchargeLines(t);
    totalsJustWritten_ = true;
}

// The closing WDV total less the luxury surcharge, as the tax return has it.
void MovementReportGenerator::luxurySurchargeLines(const Totals& t) {
    constexpr MovementColumn wdv = MovementColumn::ClosingWdv;
    const double surcharge = t[kLuxuryTotal];
    // Example: a closing WDV total of 50000 with a surcharge of 300 shows 49700 as per the tax
    // return.
    writeLine(blanks(101) + "Less Luxury Surcharge " + amount(surcharge, wdv));
    writeLine(blanks(124) + "----------");
    writeLine(blanks(101) + "     As Per Tax Return" + amount(t[columnSlot(wdv)] - surcharge, wdv));
    writeLine(blanks(124) + "==========");
}

void MovementReportGenerator::closeGroup(GroupKind kind, int /*shown*/, bool printSubtotal) {
    Totals& totals = kind == GroupKind::CostCentre ? costCentreTotals_ : classTotals_;
    // The level is zeroed even when no subtotal is printed, so the next group starts from nothing.
    const Totals work = totals;
    totals.fill(0);
    // Cleared first so that the one-group test in endSection only ever sees a subtotal that was
    // just printed.
    lastSubtotal_.reset();
    if (!printSubtotal) return;
    // The label is followed by one blank more than the grand total's.
    writeTotalsBlock(
        std::string(kind == GroupKind::CostCentre ? kCostCentreTotalLabel : kClassTotalLabel) + " ",
        work);
    // Kept for endSection to compare with the grand total.
    lastSubtotal_ = work;
}

} // namespace vardelin
