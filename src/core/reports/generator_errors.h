#pragma once
// How a report generator words a file error met while reading the entity.
#include <string>

namespace vardelin {

// The short file-error texts for 53, 62, 70, 71, 72, 75 and 76; the general
// "An Error Has Occurred" text with the number for any other error.
std::string generatorFileErrorText(int error);

} // namespace vardelin
