/*
 * Checks an asset code for bytes that would leave keys and code lists disagreeing, then adds the
 * blank and length limits to make the full validity test.
 */
#include "store/asset_code.h"

#include "foundation/text.h"
#include "store/index_node.h"

#include <algorithm>

namespace vardelin {

std::string assetCodeCharacterProblem(std::string_view code) {
    const bool bad = std::any_of(code.begin(), code.end(), [](char ch) {
        // Unsigned, so a byte above 127 compares by its value rather than as a negative char.
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == static_cast<unsigned char>(kSep255);
    });
    return bad ? kAssetCodeBadCharacter : "";
}

bool isValidAssetCode(std::string_view code) {
    return !isBlank(code) && code.size() <= static_cast<std::size_t>(kAssetCodeLength) &&
           assetCodeCharacterProblem(code).empty();
}

} // namespace vardelin
