#pragma once
// Rounding and fixed-width amount formatting. All rounding in the program
// goes through roundToUnit and formatAmount.
#include <optional>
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

// The value of an amount typed in an entry field: an optional sign, digits
// and at most one decimal point, with blanks around; nullopt for any other
// text (an entry field stores an amount only while its text is numeric).
std::optional<double> enteredAmount(std::string_view text);
// The refusal of an amount field left or accepted with text that is not
// wholly a number (a blank field is an amount of 0).
inline constexpr const char* kInvalidAmount = "Invalid amount";
bool isAmountText(std::string_view text);
// A stored amount as an entry field shows it, with its cents as typed: the
// shortest text that reads back as the same value, two decimals once it has
// a fraction ("12500", "12500.50", "0.125").
std::string entryAmountText(float value);
std::string entryAmountText(double value);

} // namespace vardelin
