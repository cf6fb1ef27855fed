// Any bytes as a ZIP archive offered to restore: extraction ends in the
// entity's files or an error, and never writes anything but plain entity
// file names inside the folder it was given.
#include "backup/archive.h"
#include "fuzz_scratch.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    using namespace vardelin;
    const std::string archive = fuzz::writeScratchFile("zipDEMO.DAM", data, size);
    const fs::path folder = fuzz::scratchFolder() + "/out";
    std::vector<std::string> skipped;
    (void)extractArchive(archive, "DEMO", folder.string(), &skipped);

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fuzz::scratchFolder()))
        if (entry.path() != folder && entry.path() != archive) std::abort();
    if (fs::exists(folder, ec)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.is_symlink() ||
                !matchesEntityPattern(entry.path().filename().string(), "DEMO"))
                std::abort();
        }
    }
    fs::remove_all(folder, ec);
    return 0;
}
