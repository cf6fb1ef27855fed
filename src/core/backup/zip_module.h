#pragma once
// The table of the ZIP module (libvardelin-zip.so, over libzip): packing and
// unpacking an entity's files. Its functions return 0 or the error code
// that createArchive and extractArchive word.
#include "foundation/modules.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

struct ZipModuleTable {
    ModuleTableHead head;
    int (*pack)(const std::string& archivePath, const std::string& folder, const std::string& code);
    int (*unpack)(const std::string& archivePath, const std::string& code,
                  const std::string& folder, std::vector<std::string>* skipped,
                  const std::function<int(const std::string&)>& beforeReplacing);
};

} // namespace vardelin
