#pragma once
// Backup of the open entity to another folder (plain copies or one ZIP
// archive) and restore of such a copy into the work folder.
#include "backup/archive.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

inline constexpr const char* kSameLocationMessage =
    "You Cannot Backup and Restore into Same disk Location as Current Data\n"
    "Either use Duplicate Entity for Backup to or access another Drive or directory";
inline constexpr const char* kBackupExistsQuestion = "File Already Exist on Backup - Replace?";
inline constexpr const char* kRestoreExistsQuestion = "File Already Exist - Replace?";
inline constexpr const char* kIncompleteMessage = "Data Files Incomplete\nCheck Your Backup";

struct BackupOptions {
    std::string destination; // a folder other than the work folder
    bool zip = false;
    bool autoLoad = false; // ZIP only: the ".ZAM" name
};

// Backs up the open entity. The copy carries "RGB"; afterwards the working
// control file is "XGB" again and the entity's files are open, whatever the
// outcome. Errors are shown through the prompter and returned.
Status backupEntity(Entity& entity, const BackupOptions& options, Prompter& prompter);

struct RestoreOptions {
    std::string source;
    std::string code;
    bool zip = false;
};

// Restores an entity into the work folder and opens it ("XGB"). The previous
// files of the entity stay as they were unless every file could be written.
Status restoreEntity(Entity& entity, const RestoreOptions& options, Prompter& prompter);

// The error texts of the two directions (error 70 and 71 worded for each).
std::string backupErrorText(int error);
std::string restoreErrorText(int error);

// True when two folder names are one place: equal ignoring case and blanks,
// or the same directory on disk.
bool sameFolder(const std::string& a, const std::string& b);

} // namespace vardelin
