#pragma once
// The page setup: four print margins kept in twips, shown in millimetres or
// inches, the bold choice, and the checks and texts of the Page Setup window.
#include "foundation/profile.h"
#include "foundation/status.h"

#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

enum class MeasureUnit { Millimetres = 0, Inches = 1 }; // "iMeasure"

inline constexpr double kTwipsPerMillimetre = 56.6929;
inline constexpr double kTwipsPerInch = 1440.0;

double twipsPerUnit(MeasureUnit unit);
// Twips (fractions allowed) in the unit, and a margin given in the unit in twips.
double twipsToUnit(double twips, MeasureUnit unit);
double unitToTwips(double value, MeasureUnit unit);
// A value in the unit as the window shows it: at least one whole digit and
// two decimals ("##0.00").
std::string formatUnitValue(double value);
// A margin as shown: its twips rounded to a whole number, in the unit.
std::string formatMargin(double twips, MeasureUnit unit);

// The four sides, in twips.
struct Margins {
    double top = 720;
    double bottom = 720;
    double left = 720;
    double right = 720;
};

// The printer's page in twips: its size and the strips along each edge it
// cannot print on.
struct PageMeasure {
    double length = 0;
    double width = 0;
    Margins unprintable{0, 0, 0, 0};
};

struct PageSetup {
    MeasureUnit unit = MeasureUnit::Millimetres;
    Margins margins;
    bool bold = true; // "prtbold" 0
    int autoWide = 0; // read and written back unchanged
};

// From the profile ("iMeasure" defaults to the regional setting).
PageSetup readPageSetup(const Profile& profile);
// OK of the window: "iMeasure", the four margins in whole twips, "iautowide"
// and "prtbold", in that order. Stops at the first write that fails; its file
// error is the failure.
Status writePageSetup(Profile& profile, const PageSetup& setup);

// A margin box's text as a number of the unit, or nothing when it is not one.
std::optional<double> marginNumber(std::string_view text);
// Negative margins, or top and bottom over a quarter of the page length, or
// left and right over a quarter of its width (compared in the unit shown).
bool marginsFitPage(const Margins& margins, const PageMeasure& page, MeasureUnit unit);
// A key typed into a margin box: control characters pass; a digit or "." only
// while the box holds fewer than 6 characters.
bool marginKeyAccepted(char32_t key, std::size_t charactersHeld);
// Some configured margin is narrower than the printer's strip on that side.
bool marginsInsideUnprintable(const Margins& margins, const PageMeasure& page);
// "Current printer cannot print outside these margins" with the printer's
// strips on each side in the unit.
std::string printerMarginsMessage(const PageMeasure& page, MeasureUnit unit);

} // namespace vardelin
