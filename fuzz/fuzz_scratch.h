#pragma once
// A scratch folder for the targets that read files: made once per process
// and removed again when the process ends, so that runs leave nothing behind.
// It lies in memory where it can, as the readers' atomic rewrites flush
// every file they write.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::string& scratchFolder() {
    // Never destroyed, so that the exit handler can still use it.
    static const std::string* path = [] {
        std::error_code ec;
        std::string pattern = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        pattern += "/vardelin-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return made;
    }();
    return *path;
}

// Writes the bytes to `name` in the scratch folder and returns its path.
inline std::string writeScratchFile(const std::string& name, const std::uint8_t* data,
                                    std::size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size) std::abort();
    if (std::fclose(out) != 0) std::abort();
    return path;
}

} // namespace fuzz
