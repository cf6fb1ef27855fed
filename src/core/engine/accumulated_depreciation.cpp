#include "engine/accumulated_depreciation.h"

#include "engine/leap_days.h"
#include "foundation/amounts.h"

namespace vardelin {
namespace {

constexpr double kDaysPerYear = 365;
constexpr double kPercent = 0.01;
constexpr double kCents = 0.01;

double roundedToCents(double value) {
    roundToUnit(value, kCents, RoundMode::Nearest);
    return value;
}

// The yearly percentage of cost spread over 365-day years that skip the
// table's 29 Februaries.
double primeCost(const DepreciationWindow& w) {
    std::int64_t days = std::int64_t{w.endDay} - w.depStartDay + (w.throughEndDay ? 1 : 0);
    if (days < 0) days = 0;
    days -= leapDaysBetween(w.depStartDay, w.endDay);
    double amount =
        roundedToCents(w.depreciableCost * w.rateFactor * static_cast<double>(days) * kPercent);
    return amount > w.depreciableCost ? w.depreciableCost : amount;
}

// The start of the financial year before the one starting on `start`.
std::int64_t previousYearStart(std::int64_t start) {
    std::int64_t previous = start - 365;
    // Table days lie inside the int32 range, so clamping keeps the count exact.
    auto clamp = [](std::int64_t d) {
        return static_cast<std::int32_t>(d < INT32_MIN ? INT32_MIN : d > INT32_MAX ? INT32_MAX : d);
    };
    return previous - leapDaysBetween(clamp(previous), clamp(start));
}

struct RunningWdv {
    double wdv = 0, total = 0;

    // One year step of `days` days on the running WDV.
    double step(std::int64_t days, double rateFactor) {
        if (days < 0) days = 0;
        float fraction = static_cast<float>(static_cast<double>(days) / kDaysPerYear);
        if (fraction > 1) fraction = 1;
        const double depreciation = roundedToCents(wdv * rateFactor * fraction);
        wdv -= depreciation;
        total += depreciation;
        return depreciation;
    }
};

// The first part year and the whole years before the year start, found by
// stepping back from it.
RunningWdv yearsBefore(const DepreciationWindow& w) {
    const std::int64_t depStart = w.depStartDay;
    std::int64_t later = w.yearStartDay;
    std::int64_t start = previousYearStart(later);
    std::int64_t wholeYears = 0;
    while (start > depStart) {
        ++wholeYears;
        later = start;
        start = previousYearStart(start);
    }
    RunningWdv running{w.base, 0};
    running.step(later - depStart, w.rateFactor);
    for (std::int64_t y = 0; y < wholeYears; ++y)
        if (running.step(365, w.rateFactor) == 0) break; // every further year would give 0 too
    return running;
}

// Linear within a financial year on that year's opening WDV; compounding only
// at the year boundaries.
double diminishingValue(const DepreciationWindow& w, YearsBeforeCache* cache) {
    const std::int64_t endPoint = std::int64_t{w.endDay} + (w.throughEndDay ? 1 : 0);
    RunningWdv running{w.base, 0};
    if (w.depStartDay >= w.yearStartDay) {
        running.step(endPoint - w.depStartDay, w.rateFactor);
    } else {
        if (cache && cache->valid && cache->depStartDay == w.depStartDay &&
            cache->yearStartDay == w.yearStartDay && cache->base == w.base &&
            cache->rateFactor == w.rateFactor) {
            running = RunningWdv{cache->wdv, cache->total};
        } else {
            running = yearsBefore(w);
            if (cache)
                *cache = YearsBeforeCache{true,         w.depStartDay, w.yearStartDay, w.base,
                                          w.rateFactor, running.wdv,   running.total};
        }
        running.step(endPoint - w.yearStartDay, w.rateFactor);
    }
    return running.total > w.depreciableCost ? w.depreciableCost : running.total;
}

} // namespace

double accumulatedDepreciation(const DepreciationWindow& window, YearsBeforeCache* cache) {
    switch (window.method) {
    case Method::PrimeCost:
        return primeCost(window);
    case Method::DiminishingValue:
        return diminishingValue(window, cache);
    default:
        return 0; // none; written off in year 1 is settled on the range results
    }
}

} // namespace vardelin
