#pragma once
// ZIP archives of an entity's files: every file of a folder named
// "???" + code + ".DAM" (without regard to case) goes in, and only such plain
// names come out again.
#include "foundation/status.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

namespace archive_errors {
inline constexpr int noMatch = -7; // nothing in the archive is the entity's
inline constexpr int cannotMakeFolder = 103;
} // namespace archive_errors

// "zip" + code + ".DAM", or ".ZAM" for the auto-load variant.
std::string archiveFileName(const std::string& code, bool autoLoad = false);
// True when `name` is three characters, the code and ".DAM", ignoring case.
bool matchesEntityPattern(const std::string& name, const std::string& code);

// Packs the entity's files of `folder` into `archivePath`, written under a
// temporary name beside it and renamed into place. Fails with -7 when the
// folder holds none of them, or libzip's error code; worded by zipCreateErrorText.
Status createArchive(const std::string& archivePath, const std::string& folder,
                     const std::string& code);

// Extracts the entity's files into `folder` (made when missing), replacing
// files of the same name in any letter case. Entries with a folder part, "..",
// an absolute path or a link are never written; their names go to `skipped`.
// All files are written to temporaries first and renamed in together.
// Fails with -7 when no entry matches, 103 when the folder cannot be made, a
// file-error number when writing fails, or libzip's error code; worded by
// unzipErrorText.
// beforeReplacing, when given, is told each file about to be replaced (so an
// operation's journal can keep it) and may stop the extraction with an error.
Status extractArchive(const std::string& archivePath, const std::string& code,
                      const std::string& folder, std::vector<std::string>* skipped = nullptr,
                      const std::function<int(const std::string&)>& beforeReplacing = {});

// "Error on UNZIP n", with the explanation of a code that does not agree.
std::string unzipErrorText(int error);
// "Zip File Error [n]", or that the work folder cannot be made.
std::string zipCreateErrorText(int error, const std::string& archivePath);

} // namespace vardelin
