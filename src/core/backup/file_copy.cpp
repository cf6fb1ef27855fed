/*
 * Writes copies and empty files under temporary names beside their targets, to be renamed in
 * later. Callers can stage several files and then commit or discard them together. Errors come
 * back as the program's file-error numbers.
 */
#include "backup/file_copy.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/status.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

// A missing destination folder is "Path Not Found", as on Windows.
int createError(int err, const std::string& path) {
    struct stat st {};
    // ENOENT with the folder present falls through to the ordinary errno mapping.
    if (err == ENOENT && ::stat(fileops::folderOf(path).c_str(), &st) != 0)
        return errors::pathNotFound;
    if (err == ENOTDIR) return errors::pathNotFound;
    return fileErrorFromErrno(err);
}

} // namespace

int stageEmpty(const std::string& target, StagedFile& staged) {
    std::string temp;
    const int fd = createTemporaryBeside(target, temp);
    if (fd < 0) return createError(errno, target);
    ::close(fd);
    staged = {temp, target};
    return 0;
}

int stageCopy(const std::string& source, const std::string& target, StagedFile& staged) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return createError(errno, source);
    std::string temp;
    const int out = createTemporaryBeside(target, temp);
    if (out < 0) {
        // The error is mapped before the source is closed, since the close can change errno.
        const int error = createError(errno, target);
        ::close(in);
        return error;
    }
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = fileErrorFromErrno(errno);
            break;
        }
        if (n == 0) break;
        if ((error = fileops::writeAll(out, buffer, static_cast<std::size_t>(n))) != 0) break;
    }
    // Synced before closing, so the bytes are on disk before any rename puts them under the real
    // name.
    if (error == 0) error = fileops::sync(out);
    if (::close(out) != 0 && error == 0) error = fileErrorFromErrno(errno);
    ::close(in);
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    staged = {temp, target};
    return 0;
}

int commitStaged(std::vector<StagedFile>& staged) {
    int error = 0;
    for (auto& s : staged) {
        // After the first failed rename no more are tried. That temporary and all later ones are
        // removed, and the ones already renamed stay. With three staged files and a failure on the
        // second, only the first is in place and the error is returned.
        if (error == 0) error = fileops::rename(s.tempPath, s.targetPath);
        if (error != 0) ::unlink(s.tempPath.c_str());
    }
    staged.clear();
    return error;
}

void discardStaged(std::vector<StagedFile>& staged) {
    for (auto& s : staged) ::unlink(s.tempPath.c_str());
    staged.clear();
}

} // namespace vardelin
