/*
 * Decides whether an asset is skipped by matching up to ten search items, ignoring ASCII case,
 * against seven of its text fields, then applying the search mode to how many items were found.
 */
#include "store/search_match.h"

#include "foundation/text.h"

namespace vardelin {

SearchMode searchModeShown(const SearchParameters& search) {
    return search.mode == SearchMode::NotSet ? SearchMode::AnyItemsExist : search.mode;
}

void clearSearch(SearchParameters& search) {
    search.items.fill({});
    search.mode = SearchMode::AnyItemsExist;
}

bool searchSkipsAsset(const SearchParameters& search, const Asset& asset) {
    if (search.mode == SearchMode::NotSet) return false;
    std::string searched;
    for (const std::string* field :
         {&asset.description, &asset.serialNumber, &asset.location, &asset.supplier,
          &asset.insuranceDetails, &asset.otherDetails1, &asset.otherDetails2}) {
        // Each field is followed by the separator, so an item that does not contain that character
        // cannot match across the end of one field and the start of the next.
        searched += upperAscii(*field);
        searched += kSep255;
    }
    int items = 0, found = 0;
    for (const auto& item : search.items) {
        if (item.empty()) continue;
        ++items;
        if (searched.find(upperAscii(item)) != std::string::npos) ++found;
    }
    // With no non-empty items, no asset is skipped in any mode. Example: with items "desk" and
    // "oak" and only "desk" found, All Items Exist skips the asset, Any Items Exist keeps it and
    // No Items Exist skips it.
    if (items == 0) return false;
    switch (search.mode) {
    case SearchMode::AllItemsExist:
        return found < items;
    case SearchMode::AnyItemsExist:
        return found == 0;
    case SearchMode::NoItemsExist:
        return found > 0;
    default:
        return false;
    }
}

} // namespace vardelin
