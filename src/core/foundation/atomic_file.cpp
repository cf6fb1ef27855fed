#include "foundation/atomic_file.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {

namespace {

// Whole files we read are small (control, size, CPI, profile); anything
// larger is not one of ours and is refused rather than loaded.
constexpr off_t kMaxWholeFile = 64 * 1024 * 1024;

bool folderExists(const std::string& path) {
    struct stat st {};
    return ::stat(fileops::folderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file in a missing folder is "Path Not Found", as on Windows.
int openError(int err, const std::string& path) {
    if (err == ENOENT && !folderExists(path)) return errors::pathNotFound;
    return fileErrorFromErrno(err);
}

} // namespace

// Creates a new file beside the target. O_EXCL with mode 0666 rather than
// mkstemp, so that a new file gets the user's umask like every other file.
int createTemporaryBeside(const std::string& path, std::string& tempPath) {
    std::random_device seed;
    std::mt19937 gen(seed() ^ static_cast<unsigned>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(gen()));
        const auto slash = path.rfind('/');
        const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        tempPath = path.substr(0, nameStart) + "." + path.substr(nameStart) + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int writeFileAtomically(const std::string& path, std::string_view bytes) {
    struct stat old {};
    const bool hadFile = ::stat(path.c_str(), &old) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) return errors::pathFileAccess;
    // The rename would get past a file the user made read-only; writing in
    // place would not, so neither may we.
    if (hadFile && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return fileErrorFromErrno(errno);

    std::string tempPath;
    const int fd = createTemporaryBeside(path, tempPath);
    if (fd < 0) return openError(errno, path);

    int error = fileops::writeAll(fd, bytes.data(), bytes.size());
    if (error == 0) error = fileops::sync(fd);
    if (error == 0 && hadFile && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = fileErrorFromErrno(errno);
    if (::close(fd) != 0 && error == 0) error = fileErrorFromErrno(errno);
    if (error == 0) error = fileops::rename(tempPath, path);
    if (error != 0) {
        ::unlink(tempPath.c_str());
        return error;
    }
    // Best effort: the rename itself already happened.
    (void)fileops::syncFolder(fileops::folderOf(path));
    return 0;
}

int readWholeFile(const std::string& path, std::string& bytes) {
    int fd = -1;
    if (int error = fileops::openRegular(path, O_RDONLY, fd); error != 0) return error;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size > kMaxWholeFile) {
        const int error = st.st_size > kMaxWholeFile ? errors::ioError : fileErrorFromErrno(errno);
        ::close(fd);
        return error;
    }

    std::string data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = fileErrorFromErrno(errno);
            break;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (data.size() > static_cast<std::size_t>(kMaxWholeFile)) { // grew while we read
            error = errors::ioError;
            break;
        }
    }
    ::close(fd);
    if (error != 0) return error;
    bytes = std::move(data);
    return 0;
}

} // namespace vardelin
