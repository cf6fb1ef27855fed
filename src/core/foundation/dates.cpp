/*
 * Converts dates between typed entries, bare numbers, display texts in the regional order,
 * eight-character stored texts and day numbers. parseDate is the one reader, turning a separated
 * text into a checked CivilDate, and formatDate is the one writer; the other routines chain the
 * two. Typed values first pass through convertNumber, which turns plain numbers into separated
 * texts; normaliseDate then pads the text, reads it and rewrites it in display form. Stored dates
 * go out through toStoredDate and come back through fromStoredDate, and each routine takes the
 * DateSettings, whose order decides which part is the day, the month or the year.
 */
#include "foundation/dates.h"

#include "foundation/text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace vardelin {
namespace {

using namespace std::chrono;

constexpr year_month_day kBaseDate{year{1911}, month{12}, day{31}};

// 1-based substring that never throws: characters from `start` on, at most `len`.
std::string mid(std::string_view s, std::size_t start, std::size_t len = std::string::npos) {
    // A start of 0 or past the end gives an empty string, and substr clamps len, so mid("2027", 3)
    // is "27".
    if (start < 1 || start > s.size()) return {};
    return std::string(s.substr(start - 1, len));
}

// A typed entry that is a plain number ("10199", " 1011999 ", "10199.0").
std::optional<double> numericValue(std::string_view text) {
    std::string t = trim(text);
    // A sign and at most one decimal point are allowed, so "-5" and "10199.0" pass while "1.2.3",
    // "." and "12a" do not; a text over 30 characters is rejected before the scan.
    if (t.empty() || t.size() > 30) return std::nullopt;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

// Places the digits of n into the "0" placeholders of a pattern such as
// "00/00/0000"; surplus leading digits go in front of the first placeholder.
std::string formatDigits(long long n, std::string_view pattern) {
    std::size_t slots = 0;
    for (char c : pattern)
        if (c == '0') ++slots;
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (digits.size() < slots) digits.insert(0, slots - digits.size(), '0');
    std::string out = n < 0 ? "-" : "";
    // After padding, digits is never shorter than slots, so extra cannot wrap. For 10199 with
    // "00/00/00" there are six slots, digits is "010199", extra is 0 and the result is "01/01/99";
    // for 12345678 the two surplus digits lead, giving "1234/56/78".
    std::size_t next = 0, extra = digits.size() - slots;
    bool first = true;
    for (char c : pattern) {
        if (c == '0') {
            if (first) {
                out += digits.substr(0, extra);
                next = extra;
                first = false;
            }
            out += digits[next++];
        } else {
            out += c;
        }
    }
    return out;
}

// Only a date that std::chrono accepts and whose year is 1 to 9999 becomes a CivilDate; every
// reader in this file relies on this check.
std::optional<CivilDate> fromYmd(const year_month_day& ymd) {
    if (!ymd.ok()) return std::nullopt;
    int y = static_cast<int>(ymd.year());
    if (y < 1 || y > 9999) return std::nullopt;
    return CivilDate{y, static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

year_month_day toYmd(const CivilDate& d) {
    return year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                          day{static_cast<unsigned>(d.day)}};
}

// Moves a date by whole years; a 29 February that lands in a common year becomes the 28th, and the
// year range is then checked again.
std::optional<CivilDate> addYears(const CivilDate& d, int years) {
    CivilDate r = d;
    r.year += years;
    if (!toYmd(r).ok()) r.day = 28; // 29 February of a year without one
    return fromYmd(toYmd(r));
}

// Steps 1 and 2 of the normalisation: typed numbers become date texts.
std::string convertNumber(const DateSettings& s, std::string_view value) {
    auto number = numericValue(value);
    if (!number) return std::string(value);
    double v = *number;
    // With the day-first defaults, 10199 becomes "01/01/99", which reads back as 1 January 1999
    // and is written in the short form "01/01/99". 310299 gives "31/02/99", which is not a date
    // and is returned as that text.
    if (v >= static_cast<double>(s.sixDigitLow) && v < static_cast<double>(s.sixDigitHigh)) {
        std::string text = formatDigits(std::llround(v), "00/00/00");
        if (auto d = parseDate(s, text)) return formatDate(*d, s.shortDateFormat);
        return text;
    }
    // A number in the eight-digit range only gets separators: with the day-first pattern 1011999
    // becomes "01/01/1999", and reading it is left to the caller.
    if (v >= static_cast<double>(s.eightDigitLow) && v < static_cast<double>(s.eightDigitHigh))
        return formatDigits(std::llround(v), s.eightDigitPattern);
    return std::string(value);
}

} // namespace

std::optional<CivilDate> parseDate(const DateSettings& s, std::string_view text) {
    std::string t = trim(text);
    // More than ten characters cannot be a date in any order, since the longest form is two, two
    // and four digits with two separators.
    if (t.empty() || t.size() > 10) return std::nullopt;
    std::string parts[3];
    int part = 0;
    for (char c : t) {
        if (c == '/' || c == '-') {
            if (++part > 2) return std::nullopt;
        } else {
            parts[part] += c;
        }
    }
    // A date needs exactly two separators, so "1/2" and "1/2/3/4" fail; "/" and "-" may be mixed,
    // as in "30-6/27".
    if (part != 2) return std::nullopt;
    for (const auto& p : parts)
        if (!isAllDigits(p)) return std::nullopt;
    const std::string *dayText, *monthText, *yearText;
    switch (s.dateOrder) {
    case DateOrder::MonthFirst:
        monthText = &parts[0], dayText = &parts[1], yearText = &parts[2];
        break;
    case DateOrder::YearFirst:
        yearText = &parts[0], monthText = &parts[1], dayText = &parts[2];
        break;
    default:
        dayText = &parts[0], monthText = &parts[1], yearText = &parts[2];
        break;
    }
    // Day and month take at most two digits, so "030/6/27" fails.
    if (dayText->size() > 2 || monthText->size() > 2) return std::nullopt;
    int y = std::atoi(yearText->c_str());
    // Three-digit years are refused, so "1/1/199" is not a date; this is what lets normaliseDate
    // pad it with a trailing "0".
    if (yearText->size() <= 2)
        y += y < 50 ? 2000 : 1900;
    else if (yearText->size() != 4)
        return std::nullopt;
    return fromYmd(year_month_day{year{y},
                                  month{static_cast<unsigned>(std::atoi(monthText->c_str()))},
                                  day{static_cast<unsigned>(std::atoi(dayText->c_str()))}});
}

std::string formatDate(const CivilDate& d, std::string_view pattern) {
    // Reports format several dates a line, so the digits are written in place.
    auto digits = [](std::string& out, int n, std::size_t atLeast) {
        // Two-digit fields take the fast path. Otherwise std::to_chars writes n and zeros are
        // added in front up to atLeast, so year 5 written as yyyy is "0005".
        if (atLeast == 2 && n >= 0 && n <= 99) {
            out += static_cast<char>('0' + n / 10);
            out += static_cast<char>('0' + n % 10);
            return;
        }
        char buf[16];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
        const auto size = static_cast<std::size_t>(end - buf);
        if (size < atLeast) out.append(atLeast - size, '0');
        out.append(buf, size);
    };
    std::string out;
    out.reserve(pattern.size() + 2);
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A letter counts only as a doubled pair; a lone "d", "m" or "y", and any other character,
        // is copied as it is, so "dd.mm.yyyy" keeps its dots.
        const bool pair = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == 'y' && pattern.compare(i, 4, "yyyy") == 0) {
            digits(out, d.year, 4), i += 4;
        } else if (c == 'y' && pair) {
            digits(out, d.year % 100, 2), i += 2;
        } else if (c == 'm' && pair) {
            digits(out, d.month % 100, 2), i += 2;
        } else if (c == 'd' && pair) {
            digits(out, d.day % 100, 2), i += 2;
        } else {
            out += c, ++i;
        }
    }
    return out;
}

std::string normaliseDate(const DateSettings& s, std::string_view value) {
    std::string v = convertNumber(s, value);
    // A seven-character entry gets a trailing "0", but only when it is not
    // already a date: "30/6/27" is 30 June 2027, not "30/6/270".
    if (v.size() == 7 && !parseDate(s, v)) v += "0";
    // An eight-character date such as "01/01/49" or "1/1/1900" is read, and any year below 1950
    // moves on a century: "1/1/1900" becomes 1 January 2000, while "01/01/99" stays 1999.
    if (v.size() == 8) {
        const char* leapDay = s.dateOrder == DateOrder::MonthFirst  ? "02/29/00"
                              : s.dateOrder == DateOrder::YearFirst ? "00/02/29"
                                                                    : "29/02/00";
        if (v == leapDay) {
            v = formatDate(CivilDate{2000, 2, 29}, s.displayDateFormat);
        } else if (auto d = parseDate(s, v)) {
            if (d->year < 1950)
                if (auto later = addYears(*d, 100)) d = later;
            v = formatDate(*d, s.displayDateFormat);
        }
    }
    // Any text that reads as a date is rewritten in display form, so "30/6/27" gives "30/06/2027";
    // anything else is returned as it stands, including a padded text.
    if (auto d = parseDate(s, v)) return formatDate(*d, s.displayDateFormat);
    return v;
}

bool isValidDate(const DateSettings& s, std::string_view value) {
    // Only the number conversion is applied here, not the padding or century shift of
    // normaliseDate, so "1/1/199" is not valid.
    return parseDate(s, convertNumber(s, value)).has_value();
}

std::int32_t dayNumber(const DateSettings& s, std::string_view date) {
    // Day numbers count from kBaseDate: day-first "01/01/1912" is 1 and "31/12/1912" is 366. An
    // unreadable date gives 0.
    auto d = parseDate(s, date);
    if (!d) return 0;
    return static_cast<std::int32_t>((sys_days{toYmd(*d)} - sys_days{kBaseDate}).count());
}

std::string dateFromDayNumber(const DateSettings& s, std::int32_t n) {
    // A day number whose date falls outside the years 1 to 9999 gives an empty text; any other is
    // formatted and normalised, so 1 gives "01/01/1912".
    auto d = fromYmd(year_month_day{sys_days{kBaseDate} + days{n}});
    if (!d) return {};
    return normaliseDate(s, formatDate(*d, s.displayDateFormat));
}

// Drops the separators by position, which assumes a two-digit day and month: day-first
// "31/12/2027" gives "31122027", and year-first "2027/12/31", with a = 2, gives "20271231".
std::string toStoredDate(const DateSettings& s, std::string_view display) {
    std::string t = trim(display);
    for (char& c : t)
        if (c == '-') c = '/';
    std::size_t slash = t.find('/');
    // A text that starts with a separator is stored as a single space; a text with no separator is
    // stored trimmed.
    if (slash == 0) return " ";
    if (slash == std::string::npos) return t;
    std::size_t a = s.dateOrder == DateOrder::YearFirst ? 2 : 0;
    return mid(t, 1, a + 2) + mid(t, a + 4, 2) + mid(t, a + 7);
}

namespace {

// The usual stored date, eight digits in the order of the date settings,
// read directly: the same result as the general path below, which would
// put in the separators and parse the text again.
std::optional<std::string> fromEightDigits(const DateSettings& s, std::string_view t) {
    // Only exactly eight decimal digits take this path, and the order in the settings picks the
    // fields, so day-first "31122027" is 31 December 2027, shown as "31/12/2027".
    if (t.size() != 8) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    int y = 0, m = 0, d = 0;
    switch (s.dateOrder) {
    case DateOrder::MonthFirst:
        m = number(0, 2), d = number(2, 2), y = number(4, 4);
        break;
    case DateOrder::YearFirst:
        y = number(0, 4), m = number(4, 2), d = number(6, 2);
        break;
    default:
        d = number(0, 2), m = number(2, 2), y = number(4, 4);
        break;
    }
    auto date = fromYmd(
        year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}});
    // An impossible date such as "31022027" falls back to the general path, which shows it as
    // "31/02/2027".
    if (!date) return std::nullopt;
    return formatDate(*date, s.displayDateFormat);
}

} // namespace

std::string fromStoredDate(const DateSettings& s, std::string_view stored) {
    const std::string_view trimmed = trimView(stored);
    if (trimmed.empty()) return {};
    if (auto shown = fromEightDigits(s, trimmed)) return std::move(*shown);
    std::string t(trimmed);
    // Undelimited texts other than valid eight-digit dates get separators at the stored positions:
    // day-first "311227" becomes "31/12/27", which normaliseDate turns into "31/12/2027".
    if (t.find('/') == std::string::npos && t.find('-') == std::string::npos) {
        std::size_t a = s.dateOrder == DateOrder::YearFirst ? 2 : 0;
        t = mid(t, 1, a + 2) + "/" + mid(t, a + 3, 2) + "/" + mid(t, a + 5);
    }
    return normaliseDate(s, t);
}

} // namespace vardelin
