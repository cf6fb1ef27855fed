#pragma once
// The regional date order. The profile and the command line's --date-order
// keep it as the number 0, 1 or 2.
#include "codes/code_table.h"

namespace vardelin {

enum class DateOrder { DayFirst = 0, MonthFirst = 1, YearFirst = 2 };

inline constexpr CodeRow<DateOrder> kDateOrderCodes[] = {
    {DateOrder::DayFirst, "0", "Day first"},
    {DateOrder::MonthFirst, "1", "Month first"},
    {DateOrder::YearFirst, "2", "Year first"},
};
inline constexpr const auto& codeTable(DateOrder) {
    return kDateOrderCodes;
}

inline constexpr int dateOrderNumber(DateOrder order) {
    return static_cast<int>(order);
}
// The order of a number; any number outside 0 to 2 gives day first.
inline constexpr DateOrder dateOrderFromNumber(int n) {
    for (const auto& row : kDateOrderCodes)
        if (dateOrderNumber(row.value) == n) return row.value;
    return DateOrder::DayFirst;
}

} // namespace vardelin
