/*
 * Converts a date text to a day number counted from 31 December 1911, so 1 January 1912 is day 1.
 * Texts in a plain three-number form are parsed here and converted with a civil-calendar formula.
 * Any shape the fast path does not accept is handed to the general dayNumber.
 */
#include "engine/day_cache.h"

#include "foundation/dates.h"

namespace vardelin {
namespace {

// Days from 1 January 1970 of a proleptic Gregorian date (Howard Hinnant's
// days_from_civil).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so February's leap day falls at the end of the year; January and
    // February belong to the previous year.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kBaseDay = daysFromCivil(1911, 12, 31);

constexpr bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(int y, int m) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : lengths[m - 1];
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads 1 to maxDigits digits at text[pos...]; false when there are none or too many.
bool readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits, int& value,
                std::size_t& digits) {
    value = 0;
    digits = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // A fifth digit rejects the group, so no group longer than four digits reaches the fast
        // path.
        if (++digits > maxDigits) return false;
        value = value * 10 + (text[pos++] - '0');
    }
    return digits > 0;
}

bool isSeparator(char c) {
    return c == '/' || c == '-';
}

} // namespace

std::int32_t fastDayNumber(const DateSettings& s, std::string_view text) {
    // Only the display form with a four-digit year, and its one-digit day and
    // month variants, take the direct path.
    int parts[3];
    std::size_t lengths[3];
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (!readNumber(text, pos, 4, parts[i], lengths[i])) return dayNumber(s, text);
        if (i < 2) {
            // Either separator is accepted at each place, so "1/7-2024" takes the fast path too.
            if (pos >= text.size() || !isSeparator(text[pos])) return dayNumber(s, text);
            ++pos;
        }
    }
    if (pos != text.size()) return dayNumber(s, text);
    int day, month, year;
    std::size_t yearLength;
    switch (s.dateOrder) {
    case DateOrder::MonthFirst:
        month = parts[0], day = parts[1], year = parts[2], yearLength = lengths[2];
        if (lengths[0] > 2 || lengths[1] > 2) return dayNumber(s, text);
        break;
    case DateOrder::YearFirst:
        year = parts[0], month = parts[1], day = parts[2], yearLength = lengths[0];
        if (lengths[1] > 2 || lengths[2] > 2) return dayNumber(s, text);
        break;
    // Any order other than month-first and year-first reads day, month, year, so "1/7/2024" is 1
    // July 2024.
    default:
        day = parts[0], month = parts[1], year = parts[2], yearLength = lengths[2];
        if (lengths[0] > 2 || lengths[1] > 2) return dayNumber(s, text);
        break;
    }
    // A year not of four digits, a month outside 1 to 12 or a zero day goes to dayNumber, while a
    // day past the month's end, such as 30/2/2024, returns 0 here.
    if (yearLength != 4 || year < 1 || month < 1 || month > 12 || day < 1)
        return dayNumber(s, text);
    if (day > daysInMonth(year, month)) return 0;
    return static_cast<std::int32_t>(
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kBaseDay);
}

} // namespace vardelin
