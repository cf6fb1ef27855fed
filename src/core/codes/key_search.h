#pragma once
// The outcome of looking a key up in an index tree.
#include "codes/code_table.h"

namespace vardelin {

enum class KeySearch {
    Failed = -1,    // the search failed (keySearch gives the status why)
    Found = 0,      // the key is there; foundRecordNo is set
    IndexEmpty = 1, // the tree holds no key
    NotFound = 2,   // not there; AddIndex may insert it
    KeyBlank = 4,   // the key is empty or blanks
    KeyTooLong = 5, // the key does not fit the index
};

inline constexpr CodeRow<KeySearch> kKeySearchCodes[] = {
    {KeySearch::Failed, "-1", "Search failed"},  {KeySearch::Found, "0", "Found"},
    {KeySearch::IndexEmpty, "1", "Index empty"}, {KeySearch::NotFound, "2", "Not found"},
    {KeySearch::KeyBlank, "4", "Key blank"},     {KeySearch::KeyTooLong, "5", "Key too long"},
};
inline constexpr const auto& codeTable(KeySearch) {
    return kKeySearchCodes;
}

// The number the messages show (-1, 0, 1, 2, 4, 5).
inline constexpr int searchNumber(KeySearch r) {
    return static_cast<int>(r);
}

} // namespace vardelin
