#pragma once
// The size file: one line "1,20,<data version>" that says which data-format
// version wrote the entity.
#include <string>

namespace vardelin {

// Reads the third item; returns 0 or the error number (53 when missing).
int readSizeFile(const std::string& path, int& dataVersion);
int writeSizeFile(const std::string& path, int dataVersion);

} // namespace vardelin
