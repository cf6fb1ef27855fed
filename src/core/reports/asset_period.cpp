/*
 * Decides how one asset stands over the report period for the printing generators.
 * calculateAssetPeriod runs the engine, and the two left-out tests read the engine's results
 * together with the run options.
 */
#include "reports/asset_period.h"

namespace vardelin {

bool calculateAssetPeriod(DepreciationEngine& engine, Book book, Asset& asset,
                          const Control& control) {
    DepreciationResult& r = engine.result;
    r.balancingChargeApplied = 0;
    r.luxuryExcess = 0;
    engine.calculateDepreciation(book, kModeNormal, asset, control);
    // A noDepreciationDate of 1 marks the asset as having no depreciation date.
    return r.noDepreciationDate != 1;
}

bool leftOutOfPeriod(const ReportOptions& options, PeriodStatus status) {
    if (options.reportOnlyNewlyAdded == YesNo::Yes && !isAddition(status)) return true;
    if (options.reportOnlyNewlyDisposed == YesNo::Yes && !isSale(status)) return true;
    // Assets sold before the period or starting after it are left out whatever the options say.
    return status == PeriodStatus::SoldBefore || status == PeriodStatus::StartsAfter;
}

bool leftOutOfListing(const ReportOptions& options, const DepreciationResult& r) {
    // Both balances below a tenth of a cent count as nothing written down, and so does a negative
    // balance.
    if (options.reportPrintZeroWdv == YesNo::No && r.openingWdv < 0.001 && r.closingWdv < 0.001)
        return true;
    return leftOutOfPeriod(options, r.periodStatus);
}

} // namespace vardelin
