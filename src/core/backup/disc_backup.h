#pragma once
// A backup of the open entity onto a CD/DVD (or a stdio: image file): the
// entity's files, or one ZIP archive of them, burnt with the disc's other
// files kept.
#include "backup/disc_module.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

// Burns the files of a backup: the disc window in the program, the whole
// burn without a window on the command line. Its failures are shown by it.
using DiscBurner = std::function<Status(const std::vector<std::string>& files)>;

// Marks the copy "RGB", makes the archive (auto-load name when asked) or lists
// the entity's files, hands them to burn and deletes the archive again.
// Afterwards the working control file is "XGB" again and the entity's files
// are open, whatever the outcome.
Status backupEntityToDisc(Entity& entity, bool zip, bool autoLoad, Prompter& prompter,
                          const DiscBurner& burn);

// The same with the whole burn on device, logging to log.
Status backupEntityToDisc(Entity& entity, const std::string& device, bool zip, Prompter& prompter,
                          const DiscLog& log);

} // namespace vardelin
