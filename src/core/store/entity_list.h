#pragma once
// The entity list of the open-entity window: the entities of a folder with
// their register titles, one 70-character line each.
#include "foundation/status.h"

#include <string>
#include <vector>

namespace vardelin {

struct EntityListEntry {
    std::string code;  // upper case
    std::string title; // the register title; empty when it cannot be read
    Status status;     // why the title could not be read
};

// The register title from the control file's first item only: characters 4
// to 64 of the header up to the character 255, empty when the separator is
// first or missing. Fails with 62 for an empty file; the message is worded
// as entityListErrorText words it.
Result<std::string> readControlTitle(const std::string& path);

// The entities of `folder` (control files in any letter case), sorted by their
// upper-case codes. An entry whose title cannot be read is still listed, with
// an empty title and the error that its reading met.
std::vector<EntityListEntry> listEntities(const std::string& folder);

// The list line: the code from column 1, the title from column 12, exactly 70
// characters.
std::string entityListLine(const EntityListEntry& entry);

// The wording of a failure while the list is filled; `path` is the control file.
std::string entityListErrorText(int error, const std::string& path);

} // namespace vardelin
