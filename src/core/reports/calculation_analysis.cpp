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
constexpr int kDayWidth = -5;
constexpr int kRateWidth = 5;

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

} // namespace

CalculationAnalysisGenerator::CalculationAnalysisGenerator(ReportContext& context,
                                                           std::string assetCode)
    : context_(context), assetCode_(std::move(assetCode)) {}

void CalculationAnalysisGenerator::setup(PageBuffer& buffer) {
    setupLedgerReport(buffer, ReportNo::CalculationAnalysis);
}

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
    auto fileError = [&prompter](const Status& s) {
        prompter.message(MessageKind::Error, generatorFileErrorText(s.error));
        return false;
    };
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s) return fileError(s);
    const Result<KeySearch> result = index.keySearch(assetCode_);
    if (!result) return fileError(result.status());
    if (*result == KeySearch::Found) {
        if (Status s = entity.GetRecord(index.foundRecordNo, asset); !s) return fileError(s);
        return true;
    }
    prompter.beep();
    prompter.message(MessageKind::Warning, "Code " + assetCode_ + " Does NOT Exist");
    return false;
}

void CalculationAnalysisGenerator::writeAnalysis(PageBuffer& buffer, Asset& asset, Book book) {
    const Control& control = context_.entity.control;
    const ReportOptions& options = context_.options;
    const bool whole = control.roundingFlag == YesNo::Yes;
    auto amount = [whole](double value, int width) {
        return formatAmount(value, whole ? -width : width, kCent);
    };
    auto write = [&buffer](std::string_view text) { buffer.WriteLine(text); };

    DepreciationEngine engine(context_.settings.dates);
    engine.periodStartDate = options.periodStartDate;
    engine.periodEndDate = options.periodEndDate;
    engine.calculateDepreciation(book, kModeNormal, asset, control);
    const DepreciationResult& r = engine.result;
    const PeriodStatus status = r.periodStatus;
    const bool sale = isSale(status);

    write("    FILE DATA (code " + asset.assetCode + ")");
    write("    ---------");
    write("    Asset Description: " + asset.description);
    write("    Original Cost       : " + amount(r.originalCost, 12));
    if (book == Book::Tax && r.luxuryExcess > 0)
        write("    Luxury item Excess  :" + amount(r.luxuryExcess, 12));
    if (book == Book::BookValue && asset.leaseTransferFlag == YesNo::Yes)
        write("    Accumulated Lease Amortisation:" +
              amount(r.depreciableCost - asset.bookOriginalWdv, 12));
    std::string method = std::string("    Depreciation Type   : ") + methodText(r.methodInUse);
    if (r.methodInUse == Method::PrimeCost || r.methodInUse == Method::DiminishingValue)
        method += "  [Rate: " + formatAmount(r.rateInUse, kRateWidth, kCent) + "%]";
    write(method);
    if (r.acquisitionDay < r.commencementDay) {
        write("    Manually Bought Fwd Opening WDV                       : " +
              amount(r.broughtForwardWdv, 10));
        write("    Difference between calculated and entered opening WDV : " +
              amount(r.wdvDifference, 10));
    }
    write("    Acquisition date                 : " + asset.acquisitionDate + "   [" +
          dayText(r.acquisitionDay) + "]");
    write("    Depreciation Start date (Year 1) : " + r.depDateInUse + "   [" +
          dayText(r.depStartDay) + "]");
    write("    Period Start for Depreciation    : " + options.periodStartDate + "   [" +
          dayText(r.periodStartDay) + "]");
    write("    Period End for Depreciation      : " +
          (sale ? asset.saleDate : options.periodEndDate) + "   [" + dayText(r.periodEndDay) + "]" +
          (r.periodEndDay == r.saleDay ? " *" : ""));
    write("");

    if (const char* text = statusText(status)) {
        write(text);
        if (status == PeriodStatus::SoldBefore || status == PeriodStatus::StartsAfter) return;
        write("");
    }
    if (sale) {
        write("    Sale Price   : " + amount(asset.salePrice, 12) +
              "  |   Date of Sale : " + asset.saleDate + "   [" + dayText(r.saleDay) + "]");
        write("");
    }
    double toStart = r.accumDepToStart, toEnd = r.accumDepToEnd;
    if (whole) {
        roundToUnit(toStart, 1);
        roundToUnit(toEnd, 1);
    }
    write("    Depreciation from day 1 to Start of Current Period : " + amount(toStart, 12));
    write("    Depreciation from day 1 to End of Current Period   : " + amount(toEnd, 12));
    write("");
    write("              Movement in WDV for the Period     |     Sale");
    write("            Opening        Change       Closing  |    Ass/Ded");
    write("            =================================================");
    write("     " + amount(r.openingWdv, 14) + amount(r.periodDepreciation, 14) +
          amount(r.closingWdv, 14) + (sale ? amount(r.saleProfitOrLoss, 14) : "         N/A"));
    if (asset.saleFlag == SaleFlag::SoldWithCharge && r.balancingChargeApplied > 0 && sale)
        write(std::string(32, ' ') + "Balancing Charge:" + amount(r.balancingChargeApplied, 12));
    if (r.capitalGain > 0)
        write(std::string(35, ' ') + "Capital Gain :" + amount(r.capitalGain, 12));
    write("");
    write("");
    if (sale) {
        write("    *  Date of disposal was either the last date for depreciation or the last");
        write("       date for depreciation has been set equal to the date of disposal");
    }
}

} // namespace vardelin
