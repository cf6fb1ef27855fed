#pragma once
// Reading a file of input that the user names (assets as JSON, an import
// file): only a regular file is read, and never more than a limit, so that a
// folder, a device such as /dev/zero or a pipe that never ends is refused
// with a message instead of filling the memory or hanging.
#include "foundation/status.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace vardelin {

// The input files of the command line hold at most a full register's assets.
inline constexpr std::size_t kMaxInputFileBytes = std::size_t{64} << 20;

// Refused (errors::refused) unless `path` names a regular file, or a file
// error of the operating system's (file not found, ...) with its usual text.
Status checkRegularInputFile(const std::string& path);

// The whole content of `path`, after checkRegularInputFile; more than
// `limit` bytes is refused.
Result<std::string> readInputFile(const std::string& path, std::size_t limit = kMaxInputFileBytes);

// The whole of an open stream (standard input), up to `limit` bytes; more is
// refused. `name` words the messages.
Result<std::string> readInputStream(std::FILE* stream, const std::string& name,
                                    std::size_t limit = kMaxInputFileBytes);

} // namespace vardelin
