#pragma once
// Depreciation accumulated from an asset's depreciation start day over a
// window ending at a given day, for the engine's brought-forward check, its
// range start and its range end.
#include "codes/method.h"
#include <cstdint>

namespace vardelin {

struct DepreciationWindow {
    Method method = Method::None;
    std::int32_t depStartDay = 0;
    std::int32_t endDay = 0;
    bool throughEndDay = false;    // false: the days before endDay; true: endDay counts too
    std::int32_t yearStartDay = 0; // diminishing-value year boundaries are its anniversaries
    double depreciableCost = 0;
    double base = 0;       // diminishing value: the WDV the first year starts from
    double rateFactor = 0; // prime cost: rate / 365; diminishing value: rate * 0.01
};

// Diminishing value up to the year start: the same for every window of one
// asset and year start, so a call's range-start and range-end windows (and
// repeated calls on one asset) step through the years only once.
struct YearsBeforeCache {
    bool valid = false;
    std::int32_t depStartDay = 0, yearStartDay = 0;
    double base = 0, rateFactor = 0;
    double wdv = 0, total = 0; // after the first part year and the whole years
};

// The accumulated depreciation, in cents, at most the depreciable cost.
double accumulatedDepreciation(const DepreciationWindow& window, YearsBeforeCache* cache = nullptr);

} // namespace vardelin
