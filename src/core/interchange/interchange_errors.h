#pragma once
// The error texts of the export and import windows.
#include <string>

namespace vardelin {

// The text for a file-error number. Error 70 gives its first line
// "Error 70 - Disk Write Protected" and a line feed, followed by the long
// explanation when the error came while the file was being chosen.
std::string interchangeErrorText(int error, bool choosingFile = false);

} // namespace vardelin
