#pragma once
// The ISO 9660 side of disc writing (libisofs): read the files at the root of
// the last session of a disc, and build a new compilation to burn.
#include "foundation/status.h"

#include <functional>
#include <string>
#include <vector>

namespace burn {
struct burn_drive;
}
struct burn_source; // libisofs's view of it, outside namespace burn

namespace vardelin {

struct DiscRootFile {
    std::string name;
    std::string bytes;
};

// The regular files at the root of the disc's last session, and its volume
// label. A blank disc has none. Fails when the session cannot be read.
Status readDiscRootFiles(burn::burn_drive* drive, std::vector<DiscRootFile>& files,
                         std::string* volumeLabel = nullptr);

// An ISO 9660 image (Rock Ridge and Joliet names) holding the given local
// files at its root, labelled label, laid out to start at block startBlock.
// The caller owns *source (burn_source_free).
Status makeDiscImage(const std::vector<std::string>& paths, const std::string& label,
                     unsigned startBlock, burn_source** source);

} // namespace vardelin
