#pragma once
// The names of an entity's files, case-insensitive lookup in the work folder,
// entity-code validation and deletion.
#include "foundation/status.h"

#include <optional>
#include <string>
#include <vector>

namespace vardelin {

struct EntityFileNames {
    std::string recordFile;   // REC<code>.DAM: 428-byte asset records
    std::string indexFile;    // IND<code>.DAM: key index
    std::string controlFile;  // CON<code>.DAM: settings and tables
    std::string sizeFile;     // SIZ<code>.DAM: data-format version
    std::string sortFile;     // SOR<code>.DAM: report sort index
    std::string compressFile; // REZ<code>.DAM: work file of the compression
    std::string cpiFile;      // SHCON.DAT in the program folder
};

// Builds the names in the work directory. Where a file of the name already
// exists in another letter case, that file's real name is used, so "ABC" and
// "abc" are one entity.
EntityFileNames setFileNames(const std::string& workDirectory, const std::string& programFolder,
                             const std::string& entityCode);

// The existing entry of `folder` whose name equals `name` without regard to
// case (the exact name first); nullopt when there is none.
std::optional<std::string> findFileIgnoringCase(const std::string& folder, const std::string& name);
// The path to use for `folder`/`name`: an existing entry in any case, else the name as given.
std::string resolveIgnoringCase(const std::string& folder, const std::string& name);
bool fileExists(const std::string& path);

// Refuses (about Field::entityCode) a code that cannot name an entity's files.
Status checkEntityCode(const std::string& code);
inline constexpr const char* kBadEntityCodeMessage =
    "Can't use . or ? or * Characters, nor / or \\ or control characters";

// The codes of the entities in a folder (files CON*.DAM in any case), sorted
// by their upper-case file names, after undoing the interrupted operations of
// entities nobody holds.
std::vector<std::string> listEntityCodes(const std::string& folder);

// Removes the record, index, control and size files, each if it exists; the
// sort work file is left. Fails with the first error met.
Status deleteEntityFiles(const EntityFileNames& names);

} // namespace vardelin
