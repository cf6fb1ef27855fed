/*
 * Checks the small text helpers. They replace double quotes, turn byte codes into characters and
 * back, and pack lists with the 255 byte ending each element. The two widths of the two-byte key
 * number encoding are checked by encoding and decoding each value.
 */
#include "foundation/key_codes.h"
#include "foundation/text.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

TEST(Text, QuoteSafeAndCharacterCodes) {
    EXPECT_EQ(quoteSafe("say \"hi\""), "say 'hi'");
    EXPECT_EQ(charFromCode(255), "\xFF");
    // Codes above 255 wrap to one byte: 256 + 65 gives byte 65, "A".
    EXPECT_EQ(charFromCode(256 + 65), "A");
    EXPECT_EQ(codeOfChar("\xFF"), 255);
    EXPECT_EQ(codeOfChar(""), 0);
}

TEST(Char255List, ReadsElementsAsWritten) {
    // Each element is followed by the separator, so the empty middle element shows as two
    // separators in a row.
    std::string packed = joinChar255({"one", "", "three"});
    EXPECT_EQ(packed, "one\xFF\xFFthree\xFF");
    Char255Reader r(packed + "tail");
    EXPECT_EQ(r.next(), "one");
    EXPECT_EQ(r.next(), "");
    EXPECT_EQ(r.next(), "three");
    EXPECT_EQ(r.next(), ""); // a trailing piece without a separator reads empty
    // A read that finds no separator consumes nothing, leaving "tail" in place.
    EXPECT_EQ(r.remaining(), "tail");
}

TEST(KeyCodes, EncodeAndDecodeInBothWidths) {
    const auto wide = KeyCodeWidth::eightBit();
    const auto narrow = KeyCodeWidth::sevenBit();
    for (int n : {0, 1, 127, 128, 255, 256, 16370, 32767, -1, -9, -9999}) {
        EXPECT_EQ(decodeKeyNumber(encodeKeyNumber(n, wide), wide), n) << n;
    }
    for (int n : {0, 1, 127, 128, 16370, -1, -9}) {
        std::string code = encodeKeyNumber(n, narrow);
        // In the seven-bit width both bytes of every code stay below 128.
        EXPECT_LT(static_cast<unsigned char>(code[0]), 128);
        EXPECT_LT(static_cast<unsigned char>(code[1]), 128);
        EXPECT_EQ(decodeKeyNumber(code, narrow), n) << n;
    }
    // Low digit first, then the high digit.
    EXPECT_EQ(encodeKeyNumber(258, wide), std::string("\x02\x01", 2));
    // Above the 7-bit limit a value decodes as negative.
    EXPECT_LT(decodeKeyNumber(encodeKeyNumber(16371, narrow), narrow), 0);
}

} // namespace
} // namespace vardelin
