#pragma once
// Data files hold Windows-1252 text; the command line and the windows speak UTF-8.
#include <string>
#include <string_view>

namespace vardelin {

std::string cp1252ToUtf8(std::string_view text);
// Characters with no Windows-1252 form become "?".
std::string utf8ToCp1252(std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);

} // namespace vardelin
