#include "store/search_match.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

Asset sampleAsset() {
    Asset a;
    a.description = "Forklift truck";
    a.supplier = "ACME MACHINERY";
    a.location = "Depot 2";
    return a;
}

TEST(SearchMatch, ModesDecideWhichAssetsAreSkipped) {
    struct Case {
        SearchMode mode;
        std::array<std::string, 10> items;
        bool skipped;
    };
    const Case cases[] = {
        {SearchMode::AnyItemsExist, {"machin"}, false}, // lower case finds upper case inside a word
        {SearchMode::AnyItemsExist, {"crane"}, true},
        {SearchMode::AllItemsExist, {"fork", "crane"}, true}, // only the first is there
        {SearchMode::AllItemsExist, {"fork", "depot"}, false},
        {SearchMode::NoItemsExist, {"crane"}, false},
        {SearchMode::NoItemsExist, {"", "truck"}, true},
        {SearchMode::AllItemsExist, {}, false}, // no items: never skipped
        {SearchMode::NotSet, {"crane"}, false},
        // Items do not match across field boundaries.
        {SearchMode::AnyItemsExist, {"TRUCKDEPOT"}, true},
    };
    for (const auto& c : cases) {
        SearchParameters p;
        p.mode = c.mode;
        p.items = c.items;
        EXPECT_EQ(searchSkipsAsset(p, sampleAsset()), c.skipped)
            << "mode " << static_cast<int>(c.mode) << " first item " << c.items[0];
    }
}

} // namespace
} // namespace vardelin
