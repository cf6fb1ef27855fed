#pragma once
// Rounding and fixed-width amount formatting. All rounding in the program
// goes through roundToUnit and formatAmount.
#include <string>
#include <string_view>

namespace vardelin {

enum class RoundMode { Nearest = 0, Down = 1, Up = 2 };

void roundToUnit(double& value, double unit, RoundMode mode = RoundMode::Nearest);
// Right-aligned in exactly |width| characters; whole dollars when unit is 1 or
// width is negative; "#"s when it does not fit.
std::string formatAmount(double value, int width, double unit);
// Formats value with a number pattern (digits "0" and "#", "," for thousands,
// "." for the decimal point, other characters copied; an optional second
// section after ";" for negatives) and overwrites line from the 1-based
// column on, lengthening line with blanks as needed.
void placeFormatted(std::string& line, double value, std::string_view format, int column);
std::string formatNumber(double value, std::string_view format);

} // namespace vardelin
