#include "reports/schedule_layout.h"

#include <cstdlib>

namespace vardelin {
namespace {

// Column:                      -  1   2   3   4   5   6   7   8    9   10   11   12
const ScheduleLayout kFull = {
    false,
    {0, 23, 31, 34, 51, 59, 67, 84, 92, 100, 105, 113, 121},
    {0, -8, -3, -8, -8, -8, -8, -8, -8, 5, -8, -8, -8},
    42,
    75,
    -4,
    28,
    59,
    31,
    "------- -------",
    "======= =======",
    23,
    "Original PU Opening|         Disposals etc          |    Additions   |Tot Val Rate  "
    "-Depreciation-|Closing",
    "Description               Cost  %     WDV|    Date  Consid   Asses  Deduct|    Date    "
    "Cost|  Deprn   %    Prime   Dimin|    WDV",
    "                      --------   --------          ------- ------- -------          "
    "------- -------      ------- ------- -------",
    "                      ========   ========          ======= ======= =======          "
    "======= =======      ======= ======= =======",
    "-------",
    "=======",
};

const ScheduleLayout kAbbreviated = {
    true,
    {0, 23, 33, 36, 55, 65, 0, 84, 94, 104, 110, 0, 120},
    {0, -10, -3, -10, -10, -10, -10, -10, -10, 6, -10, -10, -10},
    46,
    75,
    -5,
    34,
    65,
    36,
    "---------",
    "=========",
    25,
    "Original PU   Opening|        Disposals etc        |     Additions   |  Tot Val  Rate      "
    "Curr|  Closing",
    "Description                 Cost  %       WDV|    Date    Consid   Ass/Ded |   Date      "
    "Cost|    Deprn    %       Depr|      WDV",
    "                      ----------   ----------          --------- ---------          "
    "--------- ---------       --------- ---------",
    "                      ==========   ==========          ========= =========          "
    "========= =========       ========= =========",
    "---------",
    "=========",
};

} // namespace

int ScheduleLayout::amountWidth(int column, bool rounding) const {
    const int w = width[static_cast<std::size_t>(column)];
    if (column == kColPrivateUse || column == kColRate) return w;
    return rounding ? -std::abs(w) : std::abs(w);
}

const ScheduleLayout& scheduleLayout(bool abbreviated) {
    return abbreviated ? kAbbreviated : kFull;
}

void placeAt(std::string& line, int column, std::string_view text) {
    const std::size_t at = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

} // namespace vardelin
