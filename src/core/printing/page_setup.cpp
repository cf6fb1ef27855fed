/*
 * Converts page margins between twips and the chosen unit, formats and parses margin text, and
 * checks margins against the page size and the printer's unprintable border. Page setup is read
 * from and written to the profile, with the margins stored as whole twips and shown with two
 * decimals in inches or millimetres.
 */
#include "printing/page_setup.h"

#include "foundation/profile_keys.h"
#include "foundation/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vardelin {

double twipsPerUnit(MeasureUnit unit) {
    // Any unit other than inches is treated as millimetres.
    return unit == MeasureUnit::Inches ? kTwipsPerInch : kTwipsPerMillimetre;
}

double twipsToUnit(double twips, MeasureUnit unit) {
    return twips / twipsPerUnit(unit);
}

double unitToTwips(double value, MeasureUnit unit) {
    return value * twipsPerUnit(unit);
}

std::string formatUnitValue(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    // No minus sign on a value that rounds to zero.
    if (std::string_view(text) == "-0.00") return "0.00";
    return text;
}

std::string formatMargin(double twips, MeasureUnit unit) {
    // The twips are rounded to a whole number first, so the text matches the integer that is
    // stored.
    return formatUnitValue(twipsToUnit(std::round(twips), unit));
}

PageSetup readPageSetup(const Profile& profile) {
    const ProfileSettings s = readProfileSettings(profile);
    PageSetup setup;
    // Only 1 means inches; any other stored value means millimetres.
    setup.unit = s.measure == 1 ? MeasureUnit::Inches : MeasureUnit::Millimetres;
    setup.margins = {double(s.topMargin), double(s.bottomMargin), double(s.leftMargin),
                     double(s.rightMargin)};
    setup.bold = s.printInBold();
    setup.autoWide = s.autoWide;
    return setup;
}

Status writePageSetup(Profile& profile, const PageSetup& setup) {
    namespace k = profile_keys;
    // lround gives the nearest whole twip, with halves rounded away from zero.
    const auto twips = [](double value) { return static_cast<int>(std::lround(value)); };
    return writeProfileInts(profile, {{k::measure, setup.unit == MeasureUnit::Inches ? 1 : 0},
                                      {k::topMargin, twips(setup.margins.top)},
                                      {k::bottomMargin, twips(setup.margins.bottom)},
                                      {k::leftMargin, twips(setup.margins.left)},
                                      {k::rightMargin, twips(setup.margins.right)},
                                      {k::autoWide, setup.autoWide},
                                      {k::printBold, setup.bold ? 0 : 1}});
}

std::optional<double> marginNumber(std::string_view text) {
    // Decimal notation only (a pasted "0x10" or "inf" is not a margin).
    if (text.find_first_not_of("0123456789.+-eE ") != std::string_view::npos) return std::nullopt;
    const std::string s(text);
    const char* begin = s.c_str();
    while (*begin == ' ') ++begin;
    // Empty or all-blank text is not a number.
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // Text such as "." or "+" yields no number.
    if (end == begin) return std::nullopt;
    while (*end == ' ') ++end;
    // Trailing blanks are allowed, but "1e999" overflows to infinity and is refused.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool marginsFitPage(const Margins& m, const PageMeasure& page, MeasureUnit unit) {
    // Any negative margin fails at once.
    if (m.top < 0 || m.bottom < 0 || m.left < 0 || m.right < 0) return false;
    const auto in = [unit](double twips) { return twipsToUnit(twips, unit); };
    // Each pair of opposite margins may take at most a quarter of the page: on an 11-inch page,
    // top and bottom together may reach 2.75 inches.
    return in(m.top) + in(m.bottom) <= in(page.length) / 4 &&
           in(m.left) + in(m.right) <= in(page.width) / 4;
}

bool marginKeyAccepted(char32_t key, std::size_t charactersHeld) {
    // Control keys such as backspace, and 127, are always let through, so editing still works when
    // the box is full.
    if (key < 32 || key == 127) return true;
    // Only digits and the point are accepted, and only while fewer than six characters are held,
    // so at most six can be typed.
    return ((key >= '0' && key <= '9') || key == '.') && charactersHeld < 6;
}

bool marginsInsideUnprintable(const Margins& m, const PageMeasure& page) {
    const Margins& u = page.unprintable;
    // True when the margin on any side is smaller than the printer's unprintable border there.
    return u.top > m.top || u.bottom > m.bottom || u.left > m.left || u.right > m.right;
}

std::string printerMarginsMessage(const PageMeasure& page, MeasureUnit unit) {
    // Inches are marked with the inch sign and millimetres with "mm".
    const std::string suffix = unit == MeasureUnit::Inches ? "\"" : "mm";
    const auto side = [&](double twips) {
        return formatUnitValue(twipsToUnit(twips, unit)) + suffix;
    };
    const Margins& u = page.unprintable;
    return "Current printer cannot print outside these margins\nLeft: \t" + side(u.left) +
           "\t\tRight:  \t" + side(u.right) + "\nTop:  \t" + side(u.top) + "\t\tBottom: \t" +
           side(u.bottom);
}

} // namespace vardelin
