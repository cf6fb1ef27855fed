#pragma once
// The search parameters and the test that decides whether a report or an
// export skips the current asset.
#include "store/asset.h"

#include <array>
#include <string>

namespace vardelin {

enum class SearchMode { NotSet = 0, AllItemsExist = 1, AnyItemsExist = 2, NoItemsExist = 3 };

struct SearchParameters {
    std::array<std::string, 10> items; // kept for the running program only
    SearchMode mode = SearchMode::NotSet;
};

// The mode the search window selects on opening: the one stored, "Any Items
// Exist" while none is.
SearchMode searchModeShown(const SearchParameters& search);
// "&Clear": every item emptied and the mode "Any Items Exist".
void clearSearch(SearchParameters& search);

// True when the asset is to be skipped. Callers ask only while the entity's
// searching switch is on.
bool searchSkipsAsset(const SearchParameters& search, const Asset& asset);

} // namespace vardelin
