#include "foundation/key_filter.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

using M = KeyFilterMode;
using R = KeyFilterResult;

struct Case {
    int key;
    M mode;
    R expected;
};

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
        int key = c.key;
        EXPECT_EQ(filterEntryKey(key, c.mode), c.expected)
            << "key " << c.key << " mode " << static_cast<int>(c.mode);
        // Rejected keys and Enter are swallowed; passed keys stay.
        EXPECT_EQ(key, c.expected == R::Pass ? c.key : 0) << "key " << c.key;
    }
}

} // namespace
} // namespace vardelin
