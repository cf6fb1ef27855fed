#pragma once
// The depreciation engine: for the current asset and one book, everything the
// program reports about one date range. Depreciation is never stored; every
// report, window and change computes it here.
#include "codes/book.h"
#include "codes/method.h"
#include "codes/period_status.h"
#include "engine/accumulated_depreciation.h"
#include "engine/day_cache.h"
#include "foundation/date_settings.h"
#include "store/asset.h"
#include "store/control.h"

#include <cstdint>
#include <string>

namespace vardelin {

inline constexpr int kModeNormal = 0;
inline constexpr int kModeGivenStartDay = 1; // depStartDay is already placed by the caller

// The result fields, left as the last call set them.
struct DepreciationResult {
    std::int32_t depStartDay = 0;
    std::int16_t noDepreciationDate = 0;
    std::int32_t acquisitionDay = 0, commencementDay = 0;
    std::int32_t periodStartDay = 0, periodEndDay = 0;
    std::int32_t saleDay = 0;
    PeriodStatus periodStatus = PeriodStatus::Held;
    Method methodInUse = Method::None;
    float rateInUse = 0;
    std::string depDateInUse;
    double originalCost = 0;
    double depreciableCost = 0;
    double luxuryExcess = 0;
    float wdvDifference = 0;
    double accumDepToStart = 0, accumDepToEnd = 0;
    double openingWdv = 0, closingWdv = 0;
    double periodDepreciation = 0;
    double broughtForwardWdv = 0;
    double capitalGain = 0;
    double adjustedProceeds = 0;
    double saleProfitOrLoss = 0;
    double balancingChargeApplied = 0;
};

class DepreciationEngine {
public:
    explicit DepreciationEngine(const DateSettings& dates) : dates_(&dates) {}

    // The range, set by the caller before each call (display dates).
    std::string periodStartDate, periodEndDate;

    DepreciationResult result;

    // mode: kModeNormal, or kModeGivenStartDay
    // with result.depStartDay placed first. With rounding on, a sale inside
    // the range rounds asset.salePrice in place.
    void calculateDepreciation(Book book, int mode, Asset& asset, const Control& control);

private:
    // The dates of the asset, the range and the entity as day numbers; false
    // for an asset without a depreciation date (normal mode).
    bool placeDays(Book book, int mode, const Asset& asset, const Control& control);

    const DateSettings* dates_;
    // A sweep over many assets with one range does not convert the same
    // dates again.
    CachedDay periodStartCache_, periodEndCache_, commencementCache_, yearStartCache_;
    YearsBeforeCache yearsBefore_;
};

} // namespace vardelin
