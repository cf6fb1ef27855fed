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

// Linear within a financial year on that year's opening WDV; compounding only
// at the year boundaries.
double diminishingValue(const DepreciationWindow& w) {
    const std::int64_t endPoint = std::int64_t{w.endDay} + (w.throughEndDay ? 1 : 0);
    const std::int64_t yearStart = w.yearStartDay;
    const std::int64_t depStart = w.depStartDay;
    double wdv = w.base;
    double total = 0;
    auto step = [&](std::int64_t days) {
        if (days < 0) days = 0;
        float fraction = static_cast<float>(static_cast<double>(days) / kDaysPerYear);
        if (fraction > 1) fraction = 1;
        const double depreciation = roundedToCents(wdv * w.rateFactor * fraction);
        wdv -= depreciation;
        total += depreciation;
        return depreciation;
    };

    if (depStart >= yearStart) {
        step(endPoint - depStart);
    } else {
        // Step back from the year start to the year the depreciation date lies in.
        std::int64_t later = yearStart;
        std::int64_t start = previousYearStart(yearStart);
        std::int64_t wholeYears = 0;
        while (start > depStart) {
            ++wholeYears;
            later = start;
            start = previousYearStart(start);
        }
        step(later - depStart);
        for (std::int64_t y = 0; y < wholeYears; ++y)
            if (step(365) == 0) break; // every further whole year would also give 0
        step(endPoint - yearStart);
    }
    return total > w.depreciableCost ? w.depreciableCost : total;
}

} // namespace

double accumulatedDepreciation(const DepreciationWindow& window) {
    switch (window.method) {
    case 1:
        return primeCost(window);
    case 2:
        return diminishingValue(window);
    default:
        return 0; // none; written off in year 1 is settled on the range results
    }
}

} // namespace vardelin
