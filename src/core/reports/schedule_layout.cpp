/*
 * Holds the two fixed schedule layouts as constants and hands one out by reference, so callers
 * share them for the whole run of the program. amountWidth turns a layout's stored width into the
 * sign the printer needs for the rounding in force. placeAt writes a field into a line at a
 * 1-based column, growing the line with blanks as it goes.
 */
#include "reports/schedule_layout.h"

#include <cstdlib>

namespace vardelin {
namespace {

// Columns 1 to 12 (index 0 unused); see the header for their meaning.
const ScheduleLayout kFull = {
    .abbreviated = false,
    .start = {0, 23, 31, 34, 51, 59, 67, 84, 92, 100, 105, 113, 121},
    .width = {0, -8, -3, -8, -8, -8, -8, -8, -8, 5, -8, -8, -8},
    .saleDateStart = 42,
    .acquisitionDateStart = 75,
    .rateWideWidth = -4,
    .memoIndent = 28,
    .adjustmentRuleIndent = 59,
    .adjustmentRuleGap = 31,
    .adjustmentRule = "------- -------",
    .adjustmentDoubleRule = "======= =======",
    .groupLineColumn = 23,
    .groupLine =
        "Original PU Opening|         Disposals etc          |    Additions   |Tot Val Rate  "
        "-Depreciation-|Closing",
    .columnLine =
        "Description               Cost  %     WDV|    Date  Consid   Asses  Deduct|    Date    "
        "Cost|  Deprn   %    Prime   Dimin|    WDV",
    .singleRule =
        "                      --------   --------          ------- ------- -------          "
        "------- -------      ------- ------- -------",
    .doubleRule =
        "                      ========   ========          ======= ======= =======          "
        "======= =======      ======= ======= =======",
    .claimRule = "-------",
    .claimDoubleRule = "=======",
};

// Columns with start 0 (loss and diminishing value) are not printed in this layout, though their
// widths are still set.
const ScheduleLayout kAbbreviated = {
    .abbreviated = true,
    .start = {0, 23, 33, 36, 55, 65, 0, 84, 94, 104, 110, 0, 120},
    .width = {0, -10, -3, -10, -10, -10, -10, -10, -10, 6, -10, -10, -10},
    .saleDateStart = 46,
    .acquisitionDateStart = 75,
    .rateWideWidth = -5,
    .memoIndent = 34,
    .adjustmentRuleIndent = 65,
    .adjustmentRuleGap = 36,
    .adjustmentRule = "---------",
    .adjustmentDoubleRule = "=========",
    .groupLineColumn = 25,
    .groupLine = "Original PU   Opening|        Disposals etc        |     Additions   |  Tot Val  "
                 "Rate      "
                 "Curr|  Closing",
    .columnLine =
        "Description                 Cost  %       WDV|    Date    Consid   Ass/Ded |   Date      "
        "Cost|    Deprn    %       Depr|      WDV",
    .singleRule =
        "                      ----------   ----------          --------- ---------          "
        "--------- ---------       --------- ---------",
    .doubleRule =
        "                      ==========   ==========          ========= =========          "
        "========= =========       ========= =========",
    .claimRule = "---------",
    .claimDoubleRule = "=========",
};

} // namespace

int ScheduleLayout::amountWidth(int column, bool rounding) const {
    const int w = width[static_cast<std::size_t>(column)];
    // Private use and rate keep their stored sign whatever the rounding: -3 and 5 in the full
    // layout.
    if (column == kColPrivateUse || column == kColRate) return w;
    // Other columns take their sign from rounding: full-layout cost, stored as -8, gives -8 with
    // rounding on and 8 with it off.
    return rounding ? -std::abs(w) : std::abs(w);
}

const ScheduleLayout& scheduleLayout(bool abbreviated) {
    return abbreviated ? kAbbreviated : kFull;
}

void placeAt(std::string& line, int column, std::string_view text) {
    // Column 1, 0 or anything below writes from the first character.
    const std::size_t at = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    // Short lines are padded and existing text is overwritten: line "ab", column 5, text "xy"
    // gives at 4, a size of 6 and "ab  xy".
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

} // namespace vardelin
