#include "foundation/amounts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace vardelin {

namespace {

// std::floor is a library call on the baseline x86-64 target, and reports
// round several amounts a line; a value that fits a 64-bit integer takes this
// direct path, with the same result (only the sign of a zero may differ,
// which no caller below can see).
double floorOf(double q) {
    if (q > -9.0e18 && q < 9.0e18) {
        const auto t = static_cast<double>(static_cast<std::int64_t>(q));
        return t > q ? t - 1 : t;
    }
    return std::floor(q);
}

} // namespace

void roundToUnit(double& value, double unit, RoundMode mode) {
    if (!(unit > 0)) return;
    // Whole dollars need no division (a division by 1 changes nothing).
    double q = unit == 1 ? value : value / unit;
    const double whole = floorOf(q);
    if (q == whole) return;
    switch (mode) {
    case RoundMode::Down:
        q = whole;
        break;
    case RoundMode::Up:
        q = whole + 1;
        break;
    default:
        // Only the first two decimals of the fraction count, so 0.4999 goes down.
        q = floorOf((q - whole) * 100) >= 50 ? whole + 1 : whole;
        break;
    }
    value = unit * q;
}

namespace {

// Writes the digits of a whole, non-negative double at `at` and returns how
// many (printf keeps them exact). One below 2^63 converts exactly to an
// integer, whose digits are the same and far quicker to write; a report writes
// several amounts a line, so nothing here allocates.
std::size_t putWholeDigits(double v, char* at, std::size_t room) {
    if (!std::signbit(v) && v < 9.2e18 && v == floorOf(v)) {
        const auto [end, ec] = std::to_chars(at, at + room, static_cast<std::uint64_t>(v));
        if (ec == std::errc()) return static_cast<std::size_t>(end - at);
    }
    const int n = std::snprintf(at, room, "%.0f", v);
    return n < 0 ? 0 : std::min(static_cast<std::size_t>(n), room - 1);
}

std::string fitToWidth(std::string_view text, std::size_t width) {
    if (text.size() > width) return std::string(width, '#');
    std::string out(width, ' ');
    text.copy(out.data() + (width - text.size()), text.size());
    return out;
}

} // namespace

std::string formatAmount(double value, int width, double unit) {
    const bool whole = unit == 1 || width < 0;
    const std::size_t field = static_cast<std::size_t>(std::abs(static_cast<long>(width)));
    if (!whole && !(unit > 0)) unit = 0.01; // no division by zero below
    // Infinities and NaN have no digits to show; they cannot fit.
    if (!std::isfinite(value)) return std::string(field, '#');

    roundToUnit(value, unit, RoundMode::Nearest);
    if (value == 0) return fitToWidth(whole ? "-" : "-  ", field);

    // Room for the longest double's digits on each side of the point.
    char text[1024];
    std::size_t n = 0;
    if (whole) {
        roundToUnit(value, 1, RoundMode::Nearest);
        if (value == 0) return fitToWidth("0", field);
        if (value < 0) text[n++] = '-';
        n += putWholeDigits(std::fabs(value), text + n, 400);
    } else {
        const double magnitude = std::fabs(value);
        double integer = floorOf(magnitude);
        // Cents are the usual unit: their places and scale need no logarithm.
        const int places =
            unit == 0.01 ? 2 : std::max(0, static_cast<int>(std::lround(std::log10(1 / unit))));
        const double scale = places == 2 ? 100.0 : std::pow(10.0, places);
        double fraction = std::round((magnitude - integer) / unit);
        // A fraction that rounds up to a whole unit belongs to the integer part.
        if (places > 0 && fraction >= scale) {
            integer += 1;
            fraction -= scale;
        }
        if (value < 0) text[n++] = '-';
        n += putWholeDigits(integer, text + n, 400);
        text[n++] = '.';
        char digits[400];
        const std::size_t count = putWholeDigits(fraction, digits, sizeof digits);
        const auto wanted = static_cast<std::size_t>(std::min(places, 330));
        for (std::size_t pad = count; pad < wanted; ++pad) text[n++] = '0';
        std::memcpy(text + n, digits, count);
        n += count;
    }
    return fitToWidth(std::string_view(text, n), field);
}

namespace {

// One section of a number pattern, split into its integer and fraction parts.
struct Token {
    bool placeholder = false;
    char symbol = 0;     // '0' or '#' for placeholders
    std::string literal; // otherwise
};

struct Section {
    std::vector<Token> integerPart;
    std::vector<Token> fractionPart;
    bool hasPoint = false;
    bool grouping = false;
};

std::vector<std::string_view> splitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '\\')
            ++i;
        else if (!quoted && c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start < format.size() ? start : format.size()));
    return sections;
}

Section parseSection(std::string_view text) {
    Section s;
    auto addLiteral = [&](std::string lit) {
        auto& part = s.hasPoint ? s.fractionPart : s.integerPart;
        if (!part.empty() && !part.back().placeholder)
            part.back().literal += lit;
        else
            part.push_back({false, 0, std::move(lit)});
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '0' || c == '#') {
            (s.hasPoint ? s.fractionPart : s.integerPart).push_back({true, c, {}});
        } else if (c == '.' && !s.hasPoint) {
            s.hasPoint = true;
        } else if (c == ',' && !s.hasPoint) {
            s.grouping = true;
        } else if (c == '\\') {
            if (i + 1 < text.size()) addLiteral(std::string(1, text[++i]));
        } else if (c == '"') {
            std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) end = text.size();
            addLiteral(std::string(text.substr(i + 1, end - i - 1)));
            i = end;
        } else {
            addLiteral(std::string(1, c));
        }
    }
    return s;
}

// |value| rounded half away from zero at the given decimal place, as decimal
// digit strings. Works from 15 significant digits, as the reader sees the value.
void decimalDigits(double magnitude, int places, std::string& integer, std::string& fraction) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);
    std::string mantissa;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mantissa += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    const int point = exponent + 1; // digits before the decimal point
    if (point <= 0) {
        integer.clear();
        fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (point >= static_cast<int>(mantissa.size())) {
        integer = mantissa + std::string(point - mantissa.size(), '0');
        fraction.clear();
    } else {
        integer = mantissa.substr(0, point);
        fraction = mantissa.substr(point);
    }
    const std::size_t keep = static_cast<std::size_t>(places);
    bool roundUp = fraction.size() > keep && fraction[keep] >= '5';
    fraction.resize(keep, '0');
    if (roundUp) {
        std::string all = integer + fraction;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
        if (i >= 0)
            ++all[i];
        else
            all.insert(0, "1");
        integer = all.substr(0, all.size() - keep);
        fraction = all.substr(all.size() - keep);
    }
    std::size_t nonZero = integer.find_first_not_of('0');
    integer = nonZero == std::string::npos ? "" : integer.substr(nonZero);
}

std::string formatSection(const Section& s, const std::string& intDigits,
                          const std::string& fracDigits) {
    // Integer part: digits fill the placeholders from the right; digits left
    // over go in front of the leftmost one; "0" pads, "#" does not.
    std::size_t placeholders = 0, fromFirstZero = 0;
    for (const Token& t : s.integerPart) {
        if (!t.placeholder) continue;
        ++placeholders;
        if (t.symbol == '0' || fromFirstZero > 0) ++fromFirstZero;
    }
    std::string digits = intDigits;
    if (digits.size() < fromFirstZero) digits.insert(0, fromFirstZero - digits.size(), '0');
    // Each literal stands before the placeholders to its right.
    std::string out;
    std::size_t right = placeholders;
    std::size_t used = 0; // digits already written, from the left
    auto emitDigitsUpTo = [&](std::size_t keepRight) {
        std::size_t end = digits.size() > keepRight ? digits.size() - keepRight : 0;
        for (; used < end; ++used) {
            out += digits[used];
            std::size_t after = digits.size() - used - 1;
            if (s.grouping && after > 0 && after % 3 == 0) out += ',';
        }
    };
    for (const Token& t : s.integerPart) {
        if (t.placeholder) {
            --right;
            emitDigitsUpTo(right);
        } else {
            out += t.literal;
        }
    }
    emitDigitsUpTo(0);

    if (s.hasPoint) out += '.';
    // Fraction part: trailing zeros under "#" placeholders are dropped.
    std::size_t lastNeeded = 0, index = 0;
    for (const Token& t : s.fractionPart) {
        if (!t.placeholder) continue;
        ++index;
        if (t.symbol == '0' || fracDigits[index - 1] != '0') lastNeeded = index;
    }
    index = 0;
    for (const Token& t : s.fractionPart) {
        if (!t.placeholder) {
            out += t.literal;
            continue;
        }
        if (++index <= lastNeeded) out += fracDigits[index - 1];
    }
    return out;
}

std::size_t fractionPlaces(const Section& s) {
    std::size_t places = 0;
    for (const Token& t : s.fractionPart) places += t.placeholder;
    return places;
}

std::string formatMagnitude(const Section& s, double magnitude) {
    std::string intDigits, fracDigits;
    decimalDigits(magnitude, static_cast<int>(fractionPlaces(s)), intDigits, fracDigits);
    return formatSection(s, intDigits, fracDigits);
}

} // namespace

std::string formatNumber(double value, std::string_view format) {
    if (!std::isfinite(value)) return "#";
    const auto sections = splitSections(format);
    const Section positive = parseSection(sections[0]);

    std::string intDigits, fracDigits;
    decimalDigits(std::fabs(value), static_cast<int>(fractionPlaces(positive)), intDigits,
                  fracDigits);
    // A value that rounds to zero shows no minus sign.
    const bool isZero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    if (isZero && sections.size() > 2) return formatMagnitude(parseSection(sections[2]), 0);
    if (value < 0 && !isZero) {
        if (sections.size() < 2) return "-" + formatSection(positive, intDigits, fracDigits);
        return formatMagnitude(parseSection(sections[1]), std::fabs(value));
    }
    return formatSection(positive, intDigits, fracDigits);
}

void placeFormatted(std::string& line, double value, std::string_view format, int column) {
    if (column < 1) return; // no such column: the line stays as it is
    const std::string text = formatNumber(value, format);
    const std::size_t start = static_cast<std::size_t>(column - 1);
    if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
    line.replace(start, text.size(), text);
}

std::optional<double> enteredAmount(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string_view body = text;
    if (body.front() == '-' || body.front() == '+') body.remove_prefix(1);
    int digits = 0, points = 0;
    for (char c : body) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && ++points == 1)
            continue;
        else
            return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    // from_chars takes no plus sign.
    const std::string number = text.front() == '+' ? std::string(body) : std::string(text);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

namespace {

template <class Number> std::string shortestEntryText(Number value) {
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    if (text == "-0") return "0";
    if (const auto point = text.find('.'); point != std::string::npos && text.size() - point < 3)
        text.append(3 - (text.size() - point), '0');
    return text;
}

} // namespace

std::string entryAmountText(float value) {
    return shortestEntryText(value);
}

std::string entryAmountText(double value) {
    return shortestEntryText(value);
}

bool isAmountText(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos || enteredAmount(text).has_value();
}

} // namespace vardelin
