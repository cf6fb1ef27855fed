#include "store/mbf.h"

#include <bit>
#include <cmath>
#include <cstdint>

// MBF keeps the value as 0.1mmm... (binary) * 2^(exponent - 128): the last
// byte is that exponent (0 means zero), the top bit of the byte before it is
// the sign, and the other bits are the mantissa below its implied leading 1.
//
// Values MBF cannot hold are written as follows (the record file must always
// receive a readable number):
// - NaN, zeros and magnitudes below the smallest MBF number (2^-128, about
//   2.9E-39, which takes in every IEEE double denormal): all bytes zero, the
//   MBF zero. No rounding up into the smallest MBF number.
// - Infinities and magnitudes above the largest MBF number: the largest
//   magnitude with the sign kept. For doubles that is the largest magnitude
//   an IEEE double can hold exactly, so reading it back gives the same value.

namespace vardelin {
namespace {

constexpr int kExponentBias = 128; // for a mantissa in [0.5, 1)

// 2^k for a k whose power is a normal double. Every MBF number is a whole
// mantissa times such a power, and the product is exact: the same as
// std::ldexp, without its library call on every number of every record read.
double powerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

struct Parts {
    bool negative = false;
    int exponent = 0;           // the MBF exponent byte, 0 for zero
    std::uint64_t mantissa = 0; // with its leading 1 at bit (bits - 1)
};

// Splits a finite or non-finite value into the MBF parts for a mantissa of
// `bits` significant bits (24 or 56). `ieeeBits` (24 or 53) is the precision
// of the source, so the scaling is exact.
Parts splitForMbf(double value, int bits, int ieeeBits, std::uint64_t maxMantissa) {
    Parts p;
    if (std::isnan(value) || value == 0) return p;
    p.negative = std::signbit(value);
    if (std::isinf(value)) {
        p.exponent = 255;
        p.mantissa = maxMantissa;
        return p;
    }
    int e = 0;
    double fraction = std::frexp(std::fabs(value), &e); // [0.5, 1) * 2^e
    int exponent = e + kExponentBias;
    if (exponent < 1) return Parts{};
    if (exponent > 255) {
        p.exponent = 255;
        p.mantissa = maxMantissa;
        return p;
    }
    // fraction * 2^ieeeBits is a whole number below 2^ieeeBits: exact.
    auto whole = static_cast<std::uint64_t>(std::ldexp(fraction, ieeeBits));
    p.exponent = exponent;
    p.mantissa = whole << (bits - ieeeBits);
    return p;
}

} // namespace

MbfSingle ieeeToMbfSingle(float value) {
    constexpr std::uint64_t kMax = (std::uint64_t{1} << 24) - 1;
    Parts p = splitForMbf(value, 24, 24, kMax);
    MbfSingle out{};
    if (p.exponent == 0) return out;
    out[0] = static_cast<std::uint8_t>(p.mantissa & 0xFF);
    out[1] = static_cast<std::uint8_t>((p.mantissa >> 8) & 0xFF);
    out[2] = static_cast<std::uint8_t>(((p.mantissa >> 16) & 0x7F) | (p.negative ? 0x80 : 0));
    out[3] = static_cast<std::uint8_t>(p.exponent);
    return out;
}

float mbfToIeeeSingle(const MbfSingle& bytes) {
    if (bytes[3] == 0) return 0.0f;
    std::uint32_t mantissa = 0x800000u | (std::uint32_t{bytes[2] & 0x7Fu} << 16) |
                             (std::uint32_t{bytes[1]} << 8) | bytes[0];
    // Exact in double; the conversion to float rounds once, which only
    // matters for the two smallest MBF exponents (IEEE denormals).
    double value = static_cast<double>(mantissa) * powerOfTwo(bytes[3] - kExponentBias - 24);
    if (bytes[2] & 0x80) value = -value;
    return static_cast<float>(value);
}

MbfDouble ieeeToMbfDouble(double value) {
    // 53 ones followed by three zeros: the largest MBF double that an IEEE
    // double holds exactly.
    constexpr std::uint64_t kMax = ((std::uint64_t{1} << 53) - 1) << 3;
    Parts p = splitForMbf(value, 56, 53, kMax);
    MbfDouble out{};
    if (p.exponent == 0) return out;
    for (int i = 0; i < 6; ++i) out[i] = static_cast<std::uint8_t>((p.mantissa >> (8 * i)) & 0xFF);
    out[6] = static_cast<std::uint8_t>(((p.mantissa >> 48) & 0x7F) | (p.negative ? 0x80 : 0));
    out[7] = static_cast<std::uint8_t>(p.exponent);
    return out;
}

double mbfToIeeeDouble(const MbfDouble& bytes) {
    if (bytes[7] == 0) return 0.0;
    std::uint64_t mantissa = std::uint64_t{0x80} | (bytes[6] & 0x7Fu);
    for (int i = 5; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
    // 56 significant bits: round to the nearest 53-bit value (ties to even)
    // by hand, so the result does not depend on the conversion's mode.
    std::uint64_t rest = mantissa & 0x7;
    std::uint64_t kept = mantissa >> 3;
    if (rest > 4 || (rest == 4 && (kept & 1))) ++kept; // may reach 2^53: still exact
    double value = static_cast<double>(kept) * powerOfTwo(bytes[7] - kExponentBias - 53);
    return (bytes[6] & 0x80) ? -value : value;
}

} // namespace vardelin
