/*
 * Writes the depreciation calculation details for one asset in a single body call. body fills the
 * ledger headers and marks generation done. loadAsset then finds the code through the key index
 * and reads its record. writeAnalysis runs the depreciation engine over the options' period in the
 * chosen book and writes the file data, the period status and the WDV movement. The helpers in the
 * anonymous namespace format the lines, and AnalysisLines carries the buffer and whether amounts
 * print in whole dollars. A failed lookup shows a message through the prompter and leaves the
 * report with only its headers.
 */
#include "reports/calculation_analysis.h"

#include "reports/generator_errors.h"

#include "engine/depreciation.h"
#include "foundation/amounts.h"
#include "reports/ledger_listings.h"
#include "store/key_index.h"

#include <utility>

namespace vardelin {
namespace {

constexpr double kCent = 0.01;
// The width is negative, as AnalysisLines::amount makes it for whole dollars, so day numbers print
// without cents in 5 characters.
constexpr int kDayWidth = -5;
constexpr int kRateWidth = 5;

// Prime cost, diminishing value and none are padded to the same 17 characters, so the rate text
// that may follow starts in one column. Any method not listed gives an empty text, which the
// caller can still concatenate.
const char* methodText(Method method) {
    switch (method) {
    case Method::PrimeCost:
        return "Prime Cost       ";
    case Method::DiminishingValue:
        return "Diminishing value";
    case Method::None:
        return "No depreciation  ";
    case Method::WrittenOff:
        return "Written off in Year 1";
    default:
        return "";
    }
}

// Returns nullptr for a status that needs no line of its own; writeAnalysis tests for it before
// writing.
const char* statusText(PeriodStatus status) {
    switch (status) {
    case PeriodStatus::SoldBefore:
        return "    Asset sold prior to current period";
    case PeriodStatus::SoldInside:
        return "    Asset sold during current Period";
    case PeriodStatus::AddedInside:
        return "    Asset added during current period";
    case PeriodStatus::StartsAfter:
        return "    Asset added after current period";
    case PeriodStatus::AddedAndSold:
        return "    Asset added and sold during current period";
    default:
        return nullptr;
    }
}

std::string dayText(std::int32_t day) {
    return formatAmount(day, kDayWidth, kCent);
}

// The lines of the analysis, amounts in whole dollars when the entity rounds.
struct AnalysisLines {
    PageBuffer& buffer;
    bool whole;
    void write(std::string_view text) const { buffer.WriteLine(text); }
    std::string amount(double value, int width) const {
        // A negative width asks formatAmount for whole dollars. For example, amount(1234.56, 12)
        // on a rounding entity calls formatAmount(1234.56, -12, 0.01).
        return formatAmount(value, whole ? -width : width, kCent);
    }
};

// The asset's file data, its method and the days the calculation starts from.
void writeFileData(const AnalysisLines& out, const Asset& asset, Book book,
                   const DepreciationResult& r, const ReportOptions& options) {
    out.write("    FILE DATA (code " + asset.assetCode + ")");
    out.write("    ---------");
    out.write("    Asset Description: " + asset.description);
    out.write("    Original Cost       : " + out.amount(r.originalCost, 12));
    // Luxury excess only exists in the tax book, and it is shown only when positive.
    if (book == Book::Tax && r.luxuryExcess > 0)
        out.write("    Luxury item Excess  :" + out.amount(r.luxuryExcess, 12));
    // The accumulated lease amortisation is derived, not stored. For example, a depreciable cost
    // of 10000 and a book original WDV of 7000 print 3000.
    if (book == Book::BookValue && asset.leaseTransferFlag == YesNo::Yes)
        out.write("    Accumulated Lease Amortisation:" +
                  out.amount(r.depreciableCost - asset.bookOriginalWdv, 12));
    std::string method = std::string("    Depreciation Type   : ") + methodText(r.methodInUse);
    // Only these two methods have a rate to show.
    if (r.methodInUse == Method::PrimeCost || r.methodInUse == Method::DiminishingValue)
        method += "  [Rate: " + formatAmount(r.rateInUse, kRateWidth, kCent) + "%]";
    out.write(method);
    // An acquisition before the commencement day means the opening WDV was entered by hand, so it
    // is shown with its difference from the calculated one.
    if (r.acquisitionDay < r.commencementDay) {
        out.write("    Manually Bought Fwd Opening WDV                       : " +
                  out.amount(r.broughtForwardWdv, 10));
        out.write("    Difference between calculated and entered opening WDV : " +
                  out.amount(r.wdvDifference, 10));
    }
    out.write("    Acquisition date                 : " + asset.acquisitionDate + "   [" +
              dayText(r.acquisitionDay) + "]");
    out.write("    Depreciation Start date (Year 1) : " + r.depDateInUse + "   [" +
              dayText(r.depStartDay) + "]");
    out.write("    Period Start for Depreciation    : " + options.periodStartDate + "   [" +
              dayText(r.periodStartDay) + "]");
    // For a sale in the period the end is the sale date. The star marks an end day equal to the
    // sale day, which the footnote in writeMovement explains.
    out.write("    Period End for Depreciation      : " +
              (isSale(r.periodStatus) ? asset.saleDate : options.periodEndDate) + "   [" +
              dayText(r.periodEndDay) + "]" + (r.periodEndDay == r.saleDay ? " *" : ""));
    out.write("");
}

// The depreciation to the period's start and end, and the movement of the WDV.
void writeMovement(const AnalysisLines& out, const Asset& asset, const DepreciationResult& r) {
    const bool sale = isSale(r.periodStatus);
    double toStart = r.accumDepToStart, toEnd = r.accumDepToEnd;
    // roundToUnit changes its argument in place. Only local copies are rounded, so the engine's
    // result is left as it was.
    if (out.whole) {
        roundToUnit(toStart, 1);
        roundToUnit(toEnd, 1);
    }
    out.write("    Depreciation from day 1 to Start of Current Period : " +
              out.amount(toStart, 12));
    out.write("    Depreciation from day 1 to End of Current Period   : " + out.amount(toEnd, 12));
    out.write("");
    out.write("              Movement in WDV for the Period     |     Sale");
    out.write("            Opening        Change       Closing  |    Ass/Ded");
    out.write("            =================================================");
    // Without a sale the last column shows N/A instead of an amount.
    out.write("     " + out.amount(r.openingWdv, 14) + out.amount(r.periodDepreciation, 14) +
              out.amount(r.closingWdv, 14) +
              (sale ? out.amount(r.saleProfitOrLoss, 14) : "         N/A"));
    // A balancing charge line needs all three conditions: sold with charge, a positive charge and
    // a sale status in this period.
    if (asset.saleFlag == SaleFlag::SoldWithCharge && r.balancingChargeApplied > 0 && sale)
        out.write(std::string(32, ' ') +
                  "Balancing Charge:" + out.amount(r.balancingChargeApplied, 12));
    if (r.capitalGain > 0)
        out.write(std::string(35, ' ') + "Capital Gain :" + out.amount(r.capitalGain, 12));
    out.write("");
    out.write("");
    if (sale) {
        out.write("    *  Date of disposal was either the last date for depreciation or the last");
        out.write("       date for depreciation has been set equal to the date of disposal");
    }
}

} // namespace

CalculationAnalysisGenerator::CalculationAnalysisGenerator(ReportContext& context,
                                                           std::string assetCode)
    : context_(context), assetCode_(std::move(assetCode)) {}

void CalculationAnalysisGenerator::setup(PageBuffer& buffer) {
    setupLedgerReport(buffer, ReportNo::CalculationAnalysis);
}

// Generation is marked done before the lookup, so the page buffer stops after this one call even
// when the asset cannot be loaded.
void CalculationAnalysisGenerator::body(PageBuffer& buffer) {
    Entity& entity = context_.entity;
    const Book book = reportBookFor(entity.control, context_.options);
    fillLedgerHeaders(buffer, entity.control.registerTitle, context_.settings.todayText,
                      "Depreciation Calculation Details",
                      centreText(book == Book::BookValue ? "BOOK DEPRECIATION" : "TAX DEPRECIATION",
                                 buffer.lineWidth),
                      false);
    buffer.section = 1;
    buffer.generationDone = true;

    Asset asset;
    if (!loadAsset(asset)) return;
    writeAnalysis(buffer, asset, book);
}

bool CalculationAnalysisGenerator::loadAsset(Asset& asset) {
    Entity& entity = context_.entity;
    Prompter& prompter = context_.prompter;
    // Each failure path returns this lambda's false after showing the file error text.
    auto fileError = [&prompter](const Status& s) {
        prompter.message(MessageKind::Error, generatorFileErrorText(s.error));
        return false;
    };
    // The tree control must be read before keySearch can walk the index.
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s) return fileError(s);
    const Result<KeySearch> result = index.keySearch(assetCode_);
    if (!result) return fileError(result.status());
    // Any outcome other than Found is reported as a missing code, with a beep and a warning.
    if (*result == KeySearch::Found) {
        if (Status s = entity.GetRecord(index.foundRecordNo, asset); !s) return fileError(s);
        return true;
    }
    prompter.beep();
    prompter.message(MessageKind::Warning, "Code " + assetCode_ + " Does NOT Exist");
    return false;
}

// The engine works on the options' period, not the control's, so the analysis matches the report
// run.
void CalculationAnalysisGenerator::writeAnalysis(PageBuffer& buffer, Asset& asset, Book book) {
    const Control& control = context_.entity.control;
    DepreciationEngine engine(context_.settings.dates);
    engine.periodStartDate = context_.options.periodStartDate;
    engine.periodEndDate = context_.options.periodEndDate;
    engine.calculateDepreciation(book, kModeNormal, asset, control);
    const DepreciationResult& r = engine.result;
    const AnalysisLines out{buffer, control.roundingFlag == YesNo::Yes};

    writeFileData(out, asset, book, r, context_.options);
    if (const char* text = statusText(r.periodStatus)) {
        out.write(text);
        // An asset sold before the period or added after it has no figures for the period, so only
        // its status line is written.
        if (r.periodStatus == PeriodStatus::SoldBefore ||
            r.periodStatus == PeriodStatus::StartsAfter)
            return;
        out.write("");
    }
    // The sale price and date line appears only for a sale status, before the movement that shows
    // the sale's profit or loss.
    if (isSale(r.periodStatus)) {
        out.write("    Sale Price   : " + out.amount(asset.salePrice, 12) +
                  "  |   Date of Sale : " + asset.saleDate + "   [" + dayText(r.saleDay) + "]");
        out.write("");
    }
    writeMovement(out, asset, r);
}

} // namespace vardelin
