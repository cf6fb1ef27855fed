#pragma once
// What an asset code may hold. A code is a key of the index and the code
// field of its record, and code lists (the asset window's list, the report
// ranges) are separated by the character 255: a control character or that
// character in a code leaves record, index and lists disagreeing.
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr const char* kAssetCodeBadCharacter =
    "Code cannot hold control characters or the character \xFF";

// kAssetCodeBadCharacter when the code holds a character no asset code may
// hold, else "". Length and blank codes are checked where each window words
// them its own way.
std::string assetCodeCharacterProblem(std::string_view code);

// A code a record may hold: 1 to 8 characters, not all blanks, none of the
// characters above. A code read back from a file that is not one is damage.
bool isValidAssetCode(std::string_view code);

} // namespace vardelin
