#pragma once
// The depreciation method of a book, stored as a 16-bit number in the record.
#include "codes/code_table.h"

#include <cstdint>

namespace vardelin {

enum class Method : std::int16_t { PrimeCost = 1, DiminishingValue = 2, None = 3, WrittenOff = 4 };

inline constexpr CodeRow<Method> kMethodCodes[] = {
    {Method::PrimeCost, "1", "Prime Cost"},
    {Method::DiminishingValue, "2", "Diminishing Value"},
    {Method::None, "3", "None"},
    {Method::WrittenOff, "4", "Written Off Year 1"},
};
inline constexpr const auto& codeTable(Method) {
    return kMethodCodes;
}

// The stored number; a number outside 1 to 4 reads and writes back unchanged.
inline constexpr std::int16_t methodNumber(Method m) {
    return static_cast<std::int16_t>(m);
}
inline constexpr Method methodFromNumber(std::int16_t n) {
    return static_cast<Method>(n);
}

} // namespace vardelin
