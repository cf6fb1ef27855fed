/*
 * Tests conversion between IEEE floats and doubles and Microsoft Binary Format byte arrays. In
 * these arrays the last byte holds the exponent (0x81 for 1.0, 0x80 for 0.5), and the top bit of
 * the byte before it holds the sign. The cases cover known values, zero, the ends of the range,
 * clamping and flushing out-of-range values, round-to-nearest-even when reading the wider double
 * mantissa, and random round trips.
 */
#include "store/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace vardelin {
namespace {

struct DoubleCase {
    double value;
    MbfDouble bytes;
};

TEST(MbfDouble, KnownBytes) {
    const DoubleCase cases[] = {
        {1000.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7A, 0x8A}},
        {1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x81}},
        {-1.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x81}},
        {0.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {10.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x84}},
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0}},
        // 0.1: the IEEE mantissa 0x999999999999A moved up three bits.
        {0.1, {0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x4C, 0x7D}},
    };
    // Each case is checked in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(ieeeToMbfDouble(c.value), c.bytes) << c.value;
        EXPECT_EQ(mbfToIeeeDouble(c.bytes), c.value) << c.value;
    }
}

struct SingleCase {
    float value;
    MbfSingle bytes;
};

TEST(MbfSingle, KnownBytes) {
    const SingleCase cases[] = {
        {1.0f, {0x00, 0x00, 0x00, 0x81}},    {-1.0f, {0x00, 0x00, 0x80, 0x81}},
        {0.5f, {0x00, 0x00, 0x00, 0x80}},    {0.0f, {0x00, 0x00, 0x00, 0x00}},
        {1000.0f, {0x00, 0x00, 0x7A, 0x8A}}, {-2.5f, {0x00, 0x00, 0xA0, 0x82}},
        {0.1f, {0xCD, 0xCC, 0x4C, 0x7D}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ieeeToMbfSingle(c.value), c.bytes) << c.value;
        EXPECT_EQ(mbfToIeeeSingle(c.bytes), c.value) << c.value;
    }
}

// An exponent byte of 0 means zero, whatever the mantissa bytes hold.
TEST(Mbf, ZeroExponentReadsAsZeroWhateverTheMantissa) {
    EXPECT_EQ(mbfToIeeeSingle({0xFF, 0xFF, 0xFF, 0x00}), 0.0f);
    EXPECT_EQ(mbfToIeeeDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}), 0.0);
    // Negative zero has no MBF form of its own.
    EXPECT_EQ(ieeeToMbfDouble(-0.0), MbfDouble{});
    EXPECT_EQ(ieeeToMbfSingle(-0.0f), MbfSingle{});
}

// The double range runs from 2^-128 up to just below 2^127, and both ends must survive a round
// trip.
TEST(Mbf, RangeEndsRoundTrip) {
    const double smallest = std::ldexp(1.0, -128);
    const double largest = std::ldexp(1.0 - std::ldexp(1.0, -53), 127);
    for (double v : {smallest, -smallest, largest, -largest, std::ldexp(1.0, 126)})
        EXPECT_EQ(mbfToIeeeDouble(ieeeToMbfDouble(v)), v) << v;

    const float smallestF = std::ldexp(1.0f, -128); // an IEEE denormal
    const float largestF = std::ldexp(1.0f - std::ldexp(1.0f, -24), 127);
    for (float v : {smallestF, -smallestF, largestF, -largestF, std::ldexp(1.5f, -127)})
        EXPECT_EQ(mbfToIeeeSingle(ieeeToMbfSingle(v)), v) << v;
}

TEST(Mbf, OutOfRangeValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The low three bits of byte 0 stay clear because the IEEE mantissa has three fewer bits. The
    // largest value keeps the top bit of byte 6 clear for a positive sign.
    const MbfDouble maxD{0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF};
    MbfDouble minusMaxD = maxD;
    // Setting the top bit of byte 6 gives the negative clamp.
    minusMaxD[6] |= 0x80;

    EXPECT_EQ(ieeeToMbfDouble(nan), MbfDouble{});
    EXPECT_EQ(ieeeToMbfDouble(std::ldexp(1.0, -129)), MbfDouble{}); // underflow
    EXPECT_EQ(ieeeToMbfDouble(std::numeric_limits<double>::denorm_min()), MbfDouble{});
    EXPECT_EQ(ieeeToMbfDouble(1e300), maxD);
    EXPECT_EQ(ieeeToMbfDouble(std::ldexp(1.0, 127)), maxD); // just past the largest
    EXPECT_EQ(ieeeToMbfDouble(inf), maxD);
    EXPECT_EQ(ieeeToMbfDouble(-inf), minusMaxD);
    // The clamped value reads back as itself, so rewriting it is stable.
    EXPECT_EQ(ieeeToMbfDouble(mbfToIeeeDouble(maxD)), maxD);

    const float infF = std::numeric_limits<float>::infinity();
    const MbfSingle maxS{0xFF, 0xFF, 0x7F, 0xFF};
    EXPECT_EQ(ieeeToMbfSingle(std::numeric_limits<float>::quiet_NaN()), MbfSingle{});
    EXPECT_EQ(ieeeToMbfSingle(std::numeric_limits<float>::denorm_min()), MbfSingle{});
    EXPECT_EQ(ieeeToMbfSingle(std::numeric_limits<float>::max()), maxS);
    EXPECT_EQ(ieeeToMbfSingle(infF), maxS);
    EXPECT_EQ(ieeeToMbfSingle(-infF), (MbfSingle{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(MbfDouble, FiftySixBitMantissaRoundsToNearestEven) {
    // 1 + 2^-53 (a tie between 1 and 1 + 2^-52): even, so 1.
    EXPECT_EQ(mbfToIeeeDouble({0x04, 0, 0, 0, 0, 0, 0x00, 0x81}), 1.0);
    // 1 + 3 * 2^-53 (a tie): up to the even 1 + 2^-51.
    EXPECT_EQ(mbfToIeeeDouble({0x0C, 0, 0, 0, 0, 0, 0x00, 0x81}), 1.0 + std::ldexp(1.0, -51));
    // Above the tie rounds up, below it down.
    EXPECT_EQ(mbfToIeeeDouble({0x05, 0, 0, 0, 0, 0, 0x00, 0x81}), 1.0 + std::ldexp(1.0, -52));
    EXPECT_EQ(mbfToIeeeDouble({0x03, 0, 0, 0, 0, 0, 0x00, 0x81}), 1.0);
    // All ones at the largest exponent carries into 2^127, still finite.
    const double top = mbfToIeeeDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF});
    EXPECT_EQ(top, std::ldexp(1.0, 127));
}

TEST(Mbf, RandomValuesInRangeRoundTripExactly) {
    std::mt19937_64 random(20240611);
    // Exponents from -127 to 126 keep every value inside the MBF range.
    std::uniform_int_distribution<int> exponent(-127, 126);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    for (int i = 0; i < 200000; ++i) {
        double d = std::ldexp(mantissa(random), exponent(random));
        if (i % 2) d = -d;
        ASSERT_EQ(mbfToIeeeDouble(ieeeToMbfDouble(d)), d) << d;
        float f = static_cast<float>(d);
        if (std::fabs(f) >= std::ldexp(1.0f, 127)) continue; // rounded past the MBF range
        ASSERT_EQ(mbfToIeeeSingle(ieeeToMbfSingle(f)), f) << f;
    }
}

TEST(Mbf, EveryByteSequenceReadsAsAFiniteValue) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // Random bytes fill both forms; the single uses the first four.
        std::uint64_t bits = random();
        MbfDouble d;
        std::memcpy(d.data(), &bits, 8);
        MbfSingle s;
        std::memcpy(s.data(), &bits, 4);
        double value = mbfToIeeeDouble(d);
        ASSERT_TRUE(std::isfinite(value));
        ASSERT_TRUE(std::isfinite(mbfToIeeeSingle(s)));
        // An MBF double that IEEE holds exactly rewrites to the same bytes.
        if (d[7] != 0 && (d[0] & 0x07) == 0) {
            ASSERT_EQ(ieeeToMbfDouble(value), d);
        }
    }
}

} // namespace
} // namespace vardelin
