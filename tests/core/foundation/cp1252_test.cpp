/*
 * Checks conversion between code page 1252 bytes and UTF-8 in both directions. It covers known
 * characters, a round trip of every nonzero byte, and the replacement of unmappable characters and
 * malformed UTF-8 with '?'.
 */
#include "foundation/cp1252.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

TEST(Cp1252, ConvertsToAndFromUtf8) {
    EXPECT_EQ(cp1252ToUtf8("Caf\xe9 \x80"
                           "5 \x93q\x94 \xff"),
              "Café €5 “q” ÿ");
    EXPECT_EQ(utf8ToCp1252("Café €5 “q” ÿ"), "Caf\xe9 \x80"
                                             "5 \x93q\x94 \xff");
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    // Starts at 1, so byte 0 is not part of the round trip.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    // Bytes that have no character of their own in the code page map to the C1 control code points
    // of the same value, which lets them survive the round trip.
    EXPECT_EQ(cp1252ToUtf8("\x81\x9d"), "\u0081\u009d");
}

TEST(Cp1252, UnconvertibleAndMalformedBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("a\u4e2db"), "a?b"); // no Windows-1252 form
    EXPECT_EQ(utf8ToCp1252("x\U0001F600y"), "x?y");
    EXPECT_EQ(utf8ToCp1252("a\xc3"), "a?"); // cut short
    // As the counts of question marks show, each byte of a broken, overlong or surrogate sequence
    // becomes its own '?'. A lone cut-off lead byte at the end gives one.
    EXPECT_EQ(utf8ToCp1252("\xe2\x82"
                           "b"),
              "??b");                               // broken sequence
    EXPECT_EQ(utf8ToCp1252("\xc0\xaf"), "??");      // overlong "/"
    EXPECT_EQ(utf8ToCp1252("\xed\xa0\x80"), "???"); // surrogate
}

} // namespace
} // namespace vardelin
