/*
 * Works out the short-date pattern and the date separator from the profile's [intl] keys or, when
 * those are absent, from the C library's locale date format. It can also offer to rewrite those
 * keys to a day-first layout. The locale %-format is translated to pattern letters, and the
 * separator is read off that pattern, so regionalDateSeparator depends on regionalShortDateFormat.
 * checkRegionalDateFormat asks through the Prompter before it writes anything.
 */
#include "foundation/regional.h"

#include <cctype>
#include <langinfo.h>

namespace vardelin {

namespace {

// The locale's %-format as a short-date pattern; glibc flags, widths and the
// E/O modifiers are dropped.
std::string patternFromLocaleFormat(const char* format) {
    std::string pattern;
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%') {
            pattern += *p;
            continue;
        }
        ++p;
        // Skips everything between '%' and the conversion letter, so %-d and %Ey reach the switch
        // as d and y.
        while (*p == '-' || *p == '_' || *p == '0' || *p == '^' || *p == '#' || *p == 'E' ||
               *p == 'O' || std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        // For a locale format "%d/%m/%y" the result is "dd/MM/yy".
        switch (*p) {
        case 'd':
            pattern += "dd";
            break;
        case 'e':
            pattern += "d";
            break;
        case 'm':
            pattern += "MM";
            break;
        case 'b':
        case 'h':
            pattern += "MMM";
            break;
        case 'B':
            pattern += "MMMM";
            break;
        case 'y':
            pattern += "yy";
            break;
        case 'Y':
            pattern += "yyyy";
            break;
        case 'D':
            pattern += "MM/dd/yy";
            break;
        case 'F':
            pattern += "yyyy-MM-dd";
            break;
        case '%':
            pattern += '%';
            break;
        // A '%' as the last character ends the pattern here, so the loop's ++p never steps past
        // the terminator.
        case '\0':
            return pattern;
        default:
            break; // weekday names and the like have no short-date letter
        }
    }
    return pattern;
}

// The first character of a pattern that is neither a letter nor a quote.
char separatorOfPattern(const std::string& pattern) {
    // For "dd.MM.yy" this gives '.'; a pattern of letters only, or an empty one, gives '/'.
    for (char c : pattern)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '\'') return c;
    return '/';
}

} // namespace

std::string regionalShortDateFormat(const Profile& profile) {
    if (profile.hasKey("intl", "sShortDate")) return profile.getString("intl", "sShortDate", "");
    return patternFromLocaleFormat(::nl_langinfo(D_FMT));
}

char regionalDateSeparator(const Profile& profile) {
    if (profile.hasKey("intl", "sDate")) {
        const std::string separator = profile.getString("intl", "sDate", "");
        // An empty sDate falls through to the pattern's separator instead of returning a null
        // character.
        if (!separator.empty()) return separator.front();
    }
    return separatorOfPattern(regionalShortDateFormat(profile));
}

bool checkRegionalDateFormat(Profile& profile, Prompter& prompter) {
    const std::string format = regionalShortDateFormat(profile);
    // Only the first character is tested, so "d/M/yy" also counts as day-first; an empty format
    // goes on to the question.
    if (!format.empty() && format.front() == 'd') return false;
    // Answering No returns before anything is written, so the profile is left as it was.
    if (!prompter.askYesNo(MessageKind::Question, kRegionalDateQuestion, false)) return false;
    // Written without checking, as the regional settings were.
    profile.setString("intl", "iDate", "1");
    profile.setString("intl", "sDate", "/");
    profile.setString("intl", "sShortDate", "dd/MM/yy");
    profile.setString("intl", "sLongDate", "dddd','d''MMMM''yyyy");
    return true;
}

std::string dateSeparatorMessage(char separator) {
    return std::string("Date Separator is set as ") + separator +
           ". It must be '/' or '-'. Adjust Regional Date settings from Control Panel Under My "
           "Computer Icon";
}

} // namespace vardelin
