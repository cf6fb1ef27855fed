#pragma once
// Whole-file rewrites that never leave half a file: the bytes go to a
// temporary file in the same folder, are flushed, and renamed over the target.
#include "foundation/status.h"

#include <string>
#include <string_view>

namespace vardelin {

// Returns 0 or the file-error number; on failure the old file is unchanged.
int writeFileAtomically(const std::string& path, std::string_view bytes);
// Creates ".<name>.<random>.tmp" beside path for writing; the descriptor, or
// -1 with errno set.
int createTemporaryBeside(const std::string& path, std::string& tempPath);
// Reads a whole file; returns 0 or the file-error number.
int readWholeFile(const std::string& path, std::string& bytes);

} // namespace vardelin
