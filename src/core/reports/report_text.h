#pragma once
// Small text pieces every report generator uses.
#include <cmath>
#include <string>

namespace vardelin {

// The line of an asset whose book has no depreciation date.
inline constexpr const char* kNoDateText =
    "** No depreciation date check and edit asset details **";

// n blanks; none for n below 1.
inline std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

// Totals are sums of amounts in cents; a total that prints as nothing at
// cents is nothing, whatever binary fractions the sums left behind.
inline bool nonZero(double value) {
    return std::fabs(value) >= 0.005;
}
// Two such totals closer than half a cent are equal.
inline bool sameAmount(double a, double b) {
    return std::fabs(a - b) < 0.005;
}

} // namespace vardelin
