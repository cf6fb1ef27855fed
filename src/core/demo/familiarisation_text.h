#pragma once
// The familiarisation exercise that walks a new user through the DEMO entity,
// as installed in the program folder (vdfam.txt).
#include <string>

namespace vardelin {

inline constexpr const char* kFamiliarisationFileName = "vdfam.txt";

const std::string& familiarisationText();

} // namespace vardelin
