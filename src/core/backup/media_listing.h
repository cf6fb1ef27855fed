#pragma once
// "Find Files on Media": the backups in a folder, one line each with the
// entity code and its register title (or "Zipped Entity File").
#include "foundation/status.h"

#include <string>
#include <vector>

namespace vardelin {

struct MediaEntry {
    std::string code;
    std::string title;
    std::string line; // code at column 1, title from column 12
};

// Lists "CON*.DAM" (or "ZIP*.DAM" for archives) of `source`, by their
// upper-case names. Returns 0 or the file-error number with its message.
Status findFilesOnMedia(const std::string& source, bool zip, std::vector<MediaEntry>& entries);

// The register title in a control file's first item: characters 4 to 64 up
// to the character 255, empty when that is first or missing.
std::string titleFromControlBytes(const std::string& bytes);

} // namespace vardelin
