#pragma once
// Typed dates, display dates, stored (8-character) dates and day numbers.
// Day number 1 is 1 January 1912; an empty or invalid date is 0.
#include "foundation/date_settings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

// A calendar date without time.
struct CivilDate {
    int year = 0, month = 0, day = 0;
};

// Parses a date in the regional order: day, month and year separated by "/"
// or "-"; one- or two-digit years read 00-49 as 2000-2049 and 50-99 as
// 1950-1999. Anything else is not a date.
std::optional<CivilDate> parseDate(const DateSettings& s, std::string_view text);
// Formats with a pattern of dd, mm, yyyy and yy ("dd/mm/yyyy").
std::string formatDate(const CivilDate& d, std::string_view pattern);

std::string normaliseDate(const DateSettings& s, std::string_view value);
bool isValidDate(const DateSettings& s, std::string_view value);
std::int32_t dayNumber(const DateSettings& s, std::string_view date);
std::string dateFromDayNumber(const DateSettings& s, std::int32_t n);
std::string toStoredDate(const DateSettings& s, std::string_view display);
std::string fromStoredDate(const DateSettings& s, std::string_view stored);

} // namespace vardelin
