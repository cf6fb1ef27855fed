#include "reports/movement_report.h"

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
constexpr int kMovementColumns = 10;
constexpr int kDisposalColumns = 6;
constexpr int kMovementRuleWidth = 135;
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

// Start columns of the disposal analysis fields (index 1 to 6).
constexpr std::array<int, 7> kDisposalStart{0, 25, 36, 47, 58, 69, 82};
constexpr std::array<int, 7> kDisposalWidth{0, 11, 11, 11, 11, 12, 11};

} // namespace

MovementReportGenerator::MovementReportGenerator(ReportContext& context)
    : SweepingGenerator(context), engine_(context.settings.dates) {}

void MovementReportGenerator::setup(PageBuffer& buffer) {
    buffer.lineWidth =
        buffer.selectionAccepted
            ? reportLineWidth(ReportNo::Movement, context_.options.printAcquisitionDate)
            : -1;
    buffer.frozenWidth = 42;
}

int MovementReportGenerator::width(std::size_t column) const {
    const int w = section_ == 1 ? 11 : kDisposalWidth[column];
    return wholeDollars_ ? -w : w;
}

std::string MovementReportGenerator::amount(double value, std::size_t column) const {
    return formatAmount(value, width(column), kCent);
}

void MovementReportGenerator::fillHeaders(PageBuffer& buffer) const {
    const ReportOptions& options = context_.options;
    const int lineWidth = buffer.lineWidth;
    const std::string book = tax_ ? "TAX " : "BOOK VALUE ";
    std::string period =
        " for the Period " + options.periodStartDate + " to " + options.periodEndDate;
    if (options.reportShowTodaysDate == YesNo::Yes)
        period += " (Printed on " + context_.settings.todayText + ")";
    const std::string registerLine = "Register - " + context_.entity.entityCode;
    const std::string& title = context_.entity.control.registerTitle;

    std::vector<std::string>& one = buffer.headerLines[1];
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
    wholeDollars_ = control.roundingFlag != YesNo::No;
    withCodes_ = options.reportIncludeAssetCodes != YesNo::No;
    engine_.periodStartDate = options.periodStartDate;
    engine_.periodEndDate = options.periodEndDate;
    section_ = 1;
    disposals_ = 0;
    movementGrand_.fill(0);

    fillHeaders(buffer);
    buffer.section = 1;
    sweep_ = std::make_unique<AssetSweep>(context_.entity, options, context_.search);
    startSection();
}

void MovementReportGenerator::startSection() {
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
    if (linesWritten_ > 0) {
        groups_.closeAll(*this);
        // A report of one group has its totals in that group's subtotal.
        const bool oneGroup =
            groups_.grouped() && lastSubtotal_ &&
            std::equal(grand_.begin() + 1, grand_.end(), lastSubtotal_->begin() + 1, sameAmount);
        if (!oneGroup) writeTotalsBlock(kGrandTotalLabel, grand_);
    }
    if (section_ == 1) {
        movementGrand_ = grand_;
        if (disposals_ > 0 && context_.options.printDisposalAnalysis) {
            section_ = 2;
            buffer_->section = 2;
            startSection();
            return !buffer_->generationDone;
        }
    }
    buffer_->generationDone = true;
    return false;
}

void MovementReportGenerator::addToAll(std::size_t column, double value) {
    grand_[column] += value;
    classTotals_[column] += value;
    costCentreTotals_[column] += value;
}

bool MovementReportGenerator::leftOut(const DepreciationResult& r) const {
    const ReportOptions& options = context_.options;
    const PeriodStatus status = r.periodStatus;
    if (section_ == 2) return !isSale(status);
    if (options.reportPrintZeroWdv == YesNo::No && r.openingWdv < 0.001 && r.closingWdv < 0.001)
        return true;
    if (options.reportOnlyNewlyAdded == YesNo::Yes && !isAddition(status)) return true;
    if (options.reportOnlyNewlyDisposed == YesNo::Yes && !isSale(status)) return true;
    return status == PeriodStatus::SoldBefore || status == PeriodStatus::StartsAfter;
}

std::string MovementReportGenerator::descriptionField(const Asset& asset) {
    const std::string text =
        withCodes_ ? padRight(asset.assetCode, 8) + asset.description : asset.description;
    WrappedDescription d = wrapDescription(text, kDescriptionWidth, withCodes_);
    if (!d.firstLine.empty()) writeLine(d.firstLine);
    return d.field;
}

void MovementReportGenerator::processAsset(Asset& asset) {
    groups_.assetDelivered();
    // An unsold asset has no sale day, so it is never a disposal of the
    // period: the analysis spares it the calculation. (The engine's results
    // for the next asset with a date do not depend on the ones skipped.)
    if (section_ == 2 && asset.saleFlag == SaleFlag::NotSold) return;
    DepreciationResult& r = engine_.result;
    r.luxuryExcess = 0;
    r.balancingChargeApplied = 0;
    engine_.calculateDepreciation(tax_ ? Book::Tax : Book::BookValue, kModeNormal, asset,
                                  context_.entity.control);

    // Without a depreciation date the engine leaves the previous asset's
    // results, so no rule that reads them can apply: the movement section
    // always shows the warning, and the disposal analysis cannot tell a sale.
    const bool noDate = r.noDepreciationDate == 1;
    if (noDate ? section_ == 2 : leftOut(r)) return;

    groups_.beforeAsset(asset, *this);
    if (section_ == 2) {
        disposalLines(asset);
    } else if (noDate) {
        writeLine(descriptionField(asset) + kNoDateText);
        return;
    } else {
        movementLines(asset);
    }
    groups_.assetShown();
}

void MovementReportGenerator::movementLines(const Asset& asset) {
    const DepreciationResult& r = engine_.result;
    const PeriodStatus status = r.periodStatus;
    const double C = r.originalCost, OW = r.openingWdv, CW = r.closingWdv;
    const double D = r.periodDepreciation;
    const double BC = tax_ ? asset.balancingCharge : 0;
    const double LX = tax_ ? r.luxuryExcess : 0;
    const double A0 = C - OW - BC - LX;
    const double A1 = C - CW - BC - LX;

    Columns v;
    std::optional<double> lease;
    if (!tax_ && asset.leaseTransferFlag == YesNo::Yes)
        lease = r.depreciableCost - asset.bookOriginalWdv;
    if (!isAddition(status)) {
        v[1] = C;
        v[2] = A0;
    } else {
        v[3] = C;
        v[4] = lease;
    }
    if (isSale(status)) {
        v[5] = C;
        v[6] = status == PeriodStatus::SoldInside ? C - OW + D - BC - LX : D;
        v[8] = v[9] = v[10] = 0.0;
    } else {
        v[8] = C;
        v[9] = A1;
        v[10] = CW;
    }
    v[7] = D;

    std::string line = descriptionField(asset);
    line.reserve(line.size() + 11 * kMovementColumns + 12); // the columns are added one by one
    for (std::size_t c = 1; c <= kMovementColumns; ++c) {
        if (v[c]) {
            line += amount(*v[c], c);
            addToAll(c, *v[c]);
        } else {
            line += blanks(11);
        }
    }
    // The cost totals are net of balancing charges while the lines show cost.
    if (BC != 0) {
        addToAll(isAddition(status) ? 3 : 1, -BC);
        addToAll(isSale(status) ? 5 : 8, -BC);
    }
    if (context_.options.printAcquisitionDate) line += " " + asset.acquisitionDate;
    writeLine(line);
    if (isSale(status)) ++disposals_;
    if (!tax_) return;

    if (BC != 0) {
        std::string bcLine;
        const bool added = isAddition(status);
        placeAt(bcLine, added ? 22 : 2, "Less Balancing Charges:");
        placeBracketed(bcLine, added ? 45 : 25, BC, width(added ? 3 : 1));
        const Bracketed again = bracketAmount(BC, width(1));
        if (isSale(status))
            placeAt(bcLine, 70, again.text.substr(1));
        else
            placeAt(bcLine, again.shiftLeft ? 101 : 102, again.text);
        writeLine(bcLine);
    }
    if (asset.luxuryFlag != YesNo::No && !isSale(status)) {
        writeLine(blanks(110) + "Luxury Item: " + amount(LX, 9));
        addToAll(10, LX);
        addToAll(kLuxuryTotal, LX);
    }
}

void MovementReportGenerator::disposalLines(const Asset& asset) {
    const DepreciationResult& r = engine_.result;
    const double C = r.originalCost, OW = r.openingWdv, D = r.periodDepreciation;
    const double BC = tax_ ? asset.balancingCharge : 0;
    const double LX = tax_ ? r.luxuryExcess : 0;
    const double writtenBack = C - OW + D - BC - LX;
    const double P = r.saleProfitOrLoss + r.capitalGain;

    std::string line = descriptionField(asset);
    placeAt(line, kDisposalStart[1], amount(C, 1));
    placeAt(line, kDisposalStart[2], amount(asset.salePrice, 2));
    placeAt(line, kDisposalStart[3], amount(writtenBack, 3));
    addToAll(1, C - BC);
    addToAll(2, asset.salePrice);
    addToAll(3, writtenBack);
    if (P < 0) {
        placeAt(line, kDisposalStart[4], amount(-P, 4));
        placeAt(line, kDisposalStart[5], blanks(13));
        addToAll(4, -P);
    } else {
        placeAt(line, kDisposalStart[4], blanks(11));
        placeBracketed(line, kDisposalStart[5], P, width(5));
        addToAll(5, P);
    }
    placeBracketed(line, kDisposalStart[6], r.balancingChargeApplied, width(6));
    addToAll(6, r.balancingChargeApplied);
    writeLine(line);
    if (!tax_) return;

    if (BC != 0) {
        std::string bcLine;
        placeAt(bcLine, 2, "Less Balancing Charges:");
        placeBracketed(bcLine, 25, -BC, width(1));
        writeLine(bcLine);
    }
    if (asset.luxuryFlag != YesNo::No) {
        const double component = std::max(0.0, LX - asset.salePrice + r.adjustedProceeds);
        std::string luxuryLine;
        placeAt(luxuryLine, 36, "Luxury Item Component:");
        placeAt(luxuryLine, kDisposalStart[4], amount(component, 4));
        writeLine(luxuryLine);
        addToAll(4, component);
    }
}

void MovementReportGenerator::writeTotalsBlock(std::string_view label, const Totals& t) {
    const bool movement = section_ == 1;
    if (!totalsJustWritten_) writeLine(movement ? kMovementRule : kDisposalRule);

    std::string line = padRight(label, kFirstAmountColumn - 1);
    if (movement) {
        for (std::size_t c = 1; c <= kMovementColumns; ++c) line += amount(t[c], c);
    } else {
        for (std::size_t c = 1; c <= 4; ++c) placeAt(line, kDisposalStart[c], amount(t[c], c));
        placeBracketed(line, kDisposalStart[5], t[5], width(5));
        placeBracketed(line, kDisposalStart[6], t[6], width(6));
    }
    writeLine(line);
    writeLine(movement ? kMovementDoubleRule : kDisposalDoubleRule);

    if (movement && tax_ && t[kLuxuryTotal] >= 0.01) {
        writeLine(blanks(101) + "Less Luxury Surcharge " + amount(t[kLuxuryTotal], 10));
        writeLine(blanks(124) + "----------");
        writeLine(blanks(101) + "     As Per Tax Return" + amount(t[10] - t[kLuxuryTotal], 10));
        writeLine(blanks(124) + "==========");
    }
    totalsJustWritten_ = true;
}

void MovementReportGenerator::closeGroup(GroupKind kind, int /*shown*/, bool printSubtotal) {
    Totals& totals = kind == GroupKind::CostCentre ? costCentreTotals_ : classTotals_;
    const Totals work = totals;
    totals.fill(0);
    lastSubtotal_.reset();
    if (!printSubtotal) return;
    // The label is followed by one blank more than the grand total's.
    writeTotalsBlock(
        std::string(kind == GroupKind::CostCentre ? kCostCentreTotalLabel : kClassTotalLabel) + " ",
        work);
    lastSubtotal_ = work;
}

} // namespace vardelin
