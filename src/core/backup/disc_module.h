#pragma once
// The table of the disc module (libvardelin-disc.so, over libburn and
// libisofs): the whole burn of a backup without a window.
#include "foundation/modules.h"
#include "foundation/settings.h"
#include "foundation/status.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

// Receives the disc window's log lines.
using DiscLog = std::function<void(const std::string&)>;

struct DiscModuleTable {
    ModuleTableHead head;
    // backupFilesToDisc: checks the drive, keeps the disc's other files,
    // burns, and deletes the kept copies again.
    Status (*backupFilesToDisc)(const std::string& device, const std::vector<std::string>& files,
                                const Settings& settings, const DiscLog& log);
};

} // namespace vardelin
