#pragma once
// The regional date settings start-up checks: the short-date format and the
// date separator, from the [intl] section of the profile when present, else
// from the locale.
#include "foundation/profile.h"
#include "foundation/prompter.h"

#include <string>

namespace vardelin {

inline constexpr const char* kRegionalDateQuestion =
    "Control Panel International Date Format is not set to\n"
    "Australian dd/mm/yy format. This is not recommended.\n"
    "Change to Australian Date format?";

// The short-date format in the pattern letters of [intl] sShortDate ("dd/MM/yy"):
// that key when present, else the locale's date format translated (%d dd,
// %e d, %m MM, %y yy, %Y yyyy, %b MMM).
std::string regionalShortDateFormat(const Profile& profile);

// The character between day and month: [intl] sDate when present, else the
// first separator of [intl] sShortDate, else of the locale's date format.
char regionalDateSeparator(const Profile& profile);

// Asks to change to the Australian format when the short date does not start
// with the day; Yes writes [intl] iDate, sDate, sShortDate and sLongDate.
// Returns true when the format was changed.
bool checkRegionalDateFormat(Profile& profile, Prompter& prompter);

// The message shown when the separator is neither "/" nor "-".
std::string dateSeparatorMessage(char separator);
inline bool dateSeparatorAccepted(char separator) {
    return separator == '/' || separator == '-';
}

} // namespace vardelin
