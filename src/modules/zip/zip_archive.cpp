// The ZIP module: an entity's files packed into and unpacked from a ZIP
// archive with libzip. Loaded only by the commands that make or read one.
#include "backup/archive.h"
#include "backup/file_copy.h"
#include "backup/zip_module.h"
#include "foundation/file_errors.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/entity_files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace vardelin {
namespace {

// Names in folder (the current directory when empty) that match the entity pattern for code and
// pass fileExists, in readdir order.
std::vector<std::string> matchingFiles(const std::string& folder, const std::string& code) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (matchesEntityPattern(name, code) && fileExists(withTrailingSlash(folder) + name))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// In an entry made on Unix the top 16 bits of the external attributes hold st_mode, so S_IFMT
// masking spots a stored symbolic link; other entries are never links.
bool isLink(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Falls back to ZIP_ER_INTERNAL so a failure never reads as 0, which callers take as success.
int zipError(zip_t* za) {
    const int code = zip_error_code_zip(zip_get_error(za));
    return code != 0 ? code : ZIP_ER_INTERNAL;
}

// Copies one entry into the already staged temp file (opened without O_CREAT) and fsyncs it before
// reporting 0, so the later commit publishes flushed data.
int writeEntry(zip_t* za, zip_uint64_t index, const std::string& tempPath) {
    zip_file_t* zf = zip_fopen_index(za, index, 0);
    if (!zf) return zipError(za);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int error = fd < 0 ? errors::pathFileAccess : 0;
    char buffer[65536];
    while (error == 0) {
        const zip_int64_t n = zip_fread(zf, buffer, sizeof buffer);
        if (n < 0) {
            error = zip_error_code_zip(zip_file_get_error(zf));
            if (error == 0) error = ZIP_ER_READ;
            break;
        }
        if (n == 0) break;
        // A short write that left errno at 0 is taken as a full disk.
        if (::write(fd, buffer, static_cast<std::size_t>(n)) != n)
            error = errno != 0 ? fileErrorFromErrno(errno) : errors::diskFull;
    }
    if (fd >= 0) {
        if (error == 0 && ::fsync(fd) != 0) error = fileErrorFromErrno(errno);
        ::close(fd);
    }
    zip_fclose(zf);
    return error;
}

// The archive reaches archivePath only through commitStaged; every failure before that removes the
// temp file and leaves archivePath as it was.
int packArchive(const std::string& archivePath, const std::string& folder,
                const std::string& code) {
    const std::vector<std::string> names = matchingFiles(folder, code);
    if (names.empty()) return archive_errors::noMatch;

    // A temporary name beside the archive; libzip writes it and we rename it.
    StagedFile staged;
    if (int error = stageEmpty(archivePath, staged); error != 0) return error;
    int zerr = 0;
    // ZIP_TRUNCATE makes libzip start a fresh archive in the staged file.
    zip_t* za = zip_open(staged.tempPath.c_str(), ZIP_TRUNCATE, &zerr);
    if (!za) {
        ::unlink(staged.tempPath.c_str());
        return zerr != 0 ? zerr : ZIP_ER_OPEN;
    }
    for (const auto& name : names) {
        const std::string path = withTrailingSlash(folder) + name;
        zip_source_t* src = zip_source_file(za, path.c_str(), 0, -1);
        // If zip_file_add fails the source is still ours to free; after success libzip owns it.
        if (!src || zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_GUESS) < 0) {
            const int error = zipError(za);
            if (src) zip_source_free(src);
            zip_discard(za);
            ::unlink(staged.tempPath.c_str());
            return error;
        }
    }
    // zip_close is where the added files are read and compressed, so their I/O errors show up
    // here.
    if (zip_close(za) != 0) {
        const int error = zipError(za);
        zip_discard(za);
        ::unlink(staged.tempPath.c_str());
        return error;
    }
    std::vector<StagedFile> all{staged};
    return commitStaged(all);
}

// Two phases: every matching entry is first written to a staged temp file, then all are committed
// only if each succeeded and beforeReplacing allowed each target. Non-matching names and symbolic
// links are skipped and, when named, listed in skipped.
int unpackArchive(const std::string& archivePath, const std::string& code,
                  const std::string& folder, std::vector<std::string>* skipped,
                  const std::function<int(const std::string&)>& beforeReplacing) {
    int zerr = 0;
    zip_t* za = zip_open(archivePath.c_str(), ZIP_RDONLY, &zerr);
    if (!za) return zerr != 0 ? zerr : ZIP_ER_OPEN;

    std::error_code ec;
    // Its error is ignored; is_directory decides whether the folder is usable.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        zip_discard(za);
        return archive_errors::cannotMakeFolder;
    }

    std::vector<StagedFile> staged;
    int error = 0;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count && error == 0; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* raw = zip_get_name(za, index, 0);
        const std::string name = raw ? raw : "";
        if (!matchesEntityPattern(name, code) || isLink(za, index)) {
            if (skipped && !name.empty()) skipped->push_back(name);
            continue;
        }
        StagedFile file;
        error = stageEmpty(resolveIgnoringCase(folder, name), file);
        if (error != 0) break;
        // Pushed before writing, so a failed write still has its temp file discarded.
        staged.push_back(file);
        error = writeEntry(za, index, file.tempPath);
    }
    zip_discard(za);
    if (error != 0) {
        discardStaged(staged);
        return error;
    }
    // An archive with no matching entry is noMatch, not success.
    if (staged.empty()) return archive_errors::noMatch;
    for (const StagedFile& file : staged) {
        // Called once per target in order; the first nonzero result discards every staged file.
        if (!beforeReplacing) break;
        if ((error = beforeReplacing(file.targetPath)) != 0) {
            discardStaged(staged);
            return error;
        }
    }
    return commitStaged(staged);
}

std::string libraryVersion() {
    return zip_libzip_version();
}

const ZipModuleTable table{{"libzip", libraryVersion}, packArchive, unpackArchive};

} // namespace
} // namespace vardelin

extern "C" const void* vardelin_zip_module() {
    return &vardelin::table;
}
