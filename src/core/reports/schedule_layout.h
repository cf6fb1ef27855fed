#pragma once
// The column layouts of the depreciation schedule: where each field of a
// detail, memo or totals line starts and how wide it is, in the full and the
// abbreviated layout, with the fixed texts that belong to each layout.
#include <array>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr int kScheduleLineWidth = 133;
inline constexpr int kScheduleFrozenWidth = 42;
inline constexpr int kScheduleDescriptionWidth = 22;
inline constexpr int kScheduleColumns = 12;

// Column numbers of the schedule (1-based, as the totals are indexed).
enum ScheduleColumn {
    kColCost = 1,
    kColPrivateUse = 2,
    kColOpeningWdv = 3,
    kColConsideration = 4,
    kColProfit = 5,
    kColLoss = 6,
    kColAdditions = 7,
    kColValueDepreciated = 8,
    kColRate = 9,
    kColPrimeCost = 10,
    kColDiminishing = 11,
    kColClosingWdv = 12,
};

struct ScheduleLayout {
    bool abbreviated = false;
    // Start column (1-based) of columns 1 to 12; 0 for a column not printed.
    std::array<int, kScheduleColumns + 1> start{};
    // Field widths with rounding on (whole dollars); see amountWidth().
    std::array<int, kScheduleColumns + 1> width{};
    int saleDateStart = 0;        // a blank and the 8-character sale date
    int acquisitionDateStart = 0; // a blank and the 8-character acquisition date
    int rateWideWidth = 0;        // the rate's width when it is 100 or more
    int memoIndent = 0;           // blanks before the adjustment labels of a totals block
    int adjustmentRuleIndent = 0; // blanks before the first rule of the net adjustment
    int adjustmentRuleGap = 0;    // blanks between its two rules
    std::string_view adjustmentRule, adjustmentDoubleRule;
    int groupLineColumn = 0;
    std::string_view groupLine, columnLine, singleRule, doubleRule;
    std::string_view claimRule, claimDoubleRule; // under the tax grand total's last lines

    // The signed width of an amount column: whole dollars (negative) with
    // rounding on, dollars and cents without; private use is always whole
    // and the rate always has decimals.
    int amountWidth(int column, bool rounding) const;
};

const ScheduleLayout& scheduleLayout(bool abbreviated);

// Writes text into line from the 1-based column, padding the line with
// blanks up to that column; lines end where their last field ends.
void placeAt(std::string& line, int column, std::string_view text);

} // namespace vardelin
