/*
 * Checks the entry-field key filter in two forms. For single key codes, the filter says whether a
 * key passes, moves to the next field or is rejected, and clears swallowed keys in place. Whole
 * texts arriving at once are accepted or refused by mode under the same rules, and an accepted
 * text may be rewritten before the field keeps it.
 */
#include "foundation/key_filter.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

using M = KeyFilterMode;
using R = KeyFilterResult;

// key is a character code. Control codes 8 and 9 pass in the modes tried, and 13 moves to the next
// field in both Text and Decimal.
struct Case {
    int key;
    M mode;
    R expected;
};

// WholeNumber passes digits and '-'. Decimal also passes '.' but not ',' or '/'. Date passes
// digits and '/' but not '-' or '.'. Text passes letters and '.'.
TEST(FilterEntryKey, ModesAcceptTheirKeys) {
    const Case cases[] = {
        {8, M::Date, R::Pass},
        {9, M::WholeNumber, R::Pass},
        {13, M::Text, R::NextField},
        {13, M::Decimal, R::NextField},
        {'x', M::Text, R::Pass},
        {'.', M::Text, R::Pass},
        {'7', M::WholeNumber, R::Pass},
        {'-', M::WholeNumber, R::Pass},
        {'.', M::WholeNumber, R::Rejected},
        {'a', M::WholeNumber, R::Rejected},
        {'.', M::Decimal, R::Pass},
        {'-', M::Decimal, R::Pass},
        {'0', M::Decimal, R::Pass},
        {',', M::Decimal, R::Rejected},
        {'/', M::Date, R::Pass},
        {'9', M::Date, R::Pass},
        {'-', M::Date, R::Rejected},
        {'.', M::Date, R::Rejected},
        {'/', M::Decimal, R::Rejected},
        {' ', M::WholeNumber, R::Rejected},
    };
    for (const auto& c : cases) {
        // filterEntryKey takes the key by reference and may set it to 0, so a copy is passed to
        // keep the row intact.
        int key = c.key;
        EXPECT_EQ(filterEntryKey(key, c.mode), c.expected)
            << "key " << c.key << " mode " << static_cast<int>(c.mode);
        // Rejected keys and Enter are swallowed; passed keys stay.
        EXPECT_EQ(key, c.expected == R::Pass ? c.key : 0) << "key " << c.key;
    }
}

// Whole texts are also checked for shape. A second point, a sign after the first character or an
// exponent is refused, while commas in a decimal are removed before the text is kept.
TEST(KeyFilterTest, WholeTextsArriveUnderTheSameRulesAsKeys) {
    using M = KeyFilterMode;
    struct Case {
        const char* text;
        M mode;
        bool accepted;
        const char* kept; // the text as the field keeps it
    } cases[] = {
        {"01/07/2025", M::Date, true, "01/07/2025"},
        {"01/07/2025r", M::Date, false, ""}, // an Alt letter past the key filter
        {"1-7-25", M::Date, false, ""},
        {"12.34.56", M::Decimal, false, ""},
        {"-12.5", M::Decimal, true, "-12.5"},
        {"12-5", M::Decimal, false, ""},
        {"--1", M::Decimal, false, ""},
        {"12,000.50", M::Decimal, true, "12000.50"}, // thousands separators dropped
        {"1e5", M::Decimal, false, ""},
        {"-", M::Decimal, true, "-"}, // partly typed: judged on leaving
        {"12.5", M::WholeNumber, false, ""},
        {"anything, at all", M::Text, true, "anything, at all"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(acceptEntryText(text, c.mode), c.accepted) << c.text;
        // kept is compared only for accepted rows; nothing is asserted about text after a refusal.
        if (c.accepted) EXPECT_EQ(text, c.kept) << c.text;
    }
}

} // namespace
} // namespace vardelin
