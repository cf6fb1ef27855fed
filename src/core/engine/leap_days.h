#pragma once
// The leap days the engine skips: 29 February 1912 to 2020, as day numbers
// 40968 - 1461 * j for j = 1 to 28. 29 February 2024 (40968) and later leap
// days are deliberately not in the table, so a year containing one counts
// 366 days.
#include <cstdint>

namespace vardelin {

inline constexpr std::int32_t kLeapTableTop = 40968; // 29 February 2024, not itself a table day
inline constexpr std::int32_t kFourYears = 1461;
inline constexpr std::int32_t kLeapTableSize = 28;
inline constexpr std::int32_t kFirstLeapDay = kLeapTableTop - kFourYears * kLeapTableSize; // 60
inline constexpr std::int32_t kLastLeapDay = kLeapTableTop - kFourYears;                   // 39507

// Number of table days on or before `day`.
constexpr std::int32_t leapDaysUpTo(std::int32_t day) {
    if (day < kFirstLeapDay) return 0;
    if (day >= kLastLeapDay) return kLeapTableSize;
    return (day - kFirstLeapDay) / kFourYears + 1;
}

// Number of table days L with after < L <= through.
constexpr std::int32_t leapDaysBetween(std::int32_t after, std::int32_t through) {
    if (through <= after) return 0;
    return leapDaysUpTo(through) - leapDaysUpTo(after);
}

} // namespace vardelin
