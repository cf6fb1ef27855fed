#pragma once
// Microsoft Binary Format numbers as stored in asset records.
#include <array>
#include <cstdint>

namespace vardelin {

using MbfSingle = std::array<std::uint8_t, 4>;
using MbfDouble = std::array<std::uint8_t, 8>;

MbfSingle ieeeToMbfSingle(float value);
float mbfToIeeeSingle(const MbfSingle& bytes);
MbfDouble ieeeToMbfDouble(double value);
double mbfToIeeeDouble(const MbfDouble& bytes);

} // namespace vardelin
