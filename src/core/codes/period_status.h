#pragma once
// Where an asset stands in the engine's date range. Not stored; the calc
// command prints the number.
#include "codes/code_table.h"

#include <cstdint>

namespace vardelin {

enum class PeriodStatus : std::int16_t {
    Held = 0,         // held through the range
    SoldBefore = 1,   // disposed of before the range
    SoldInside = 2,   // disposed of inside the range
    AddedInside = 3,  // acquired inside the range
    StartsAfter = 4,  // acquired after the range
    AddedAndSold = 5, // acquired and disposed of inside the range
};

inline constexpr CodeRow<PeriodStatus> kPeriodStatusCodes[] = {
    {PeriodStatus::Held, "0", "Held"},
    {PeriodStatus::SoldBefore, "1", "Sold before the period"},
    {PeriodStatus::SoldInside, "2", "Sold in the period"},
    {PeriodStatus::AddedInside, "3", "Added in the period"},
    {PeriodStatus::StartsAfter, "4", "Acquired after the period"},
    {PeriodStatus::AddedAndSold, "5", "Added and sold in the period"},
};
inline constexpr const auto& codeTable(PeriodStatus) {
    return kPeriodStatusCodes;
}

// A disposal inside the range.
inline constexpr bool isSale(PeriodStatus s) {
    return s == PeriodStatus::SoldInside || s == PeriodStatus::AddedAndSold;
}
// An acquisition inside the range.
inline constexpr bool isAddition(PeriodStatus s) {
    return s == PeriodStatus::AddedInside || s == PeriodStatus::AddedAndSold;
}
inline constexpr int statusNumber(PeriodStatus s) {
    return static_cast<int>(s);
}

} // namespace vardelin
