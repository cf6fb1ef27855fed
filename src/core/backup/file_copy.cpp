#include "backup/file_copy.h"

#include "foundation/file_errors.h"
#include "foundation/status.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A missing destination folder is "Path Not Found", as on Windows.
int createError(int err, const std::string& path) {
    struct stat st {};
    if (err == ENOENT && ::stat(folderOf(path).c_str(), &st) != 0) return errors::pathNotFound;
    if (err == ENOTDIR) return errors::pathNotFound;
    return fileErrorFromErrno(err);
}

int createTemporary(const std::string& target, std::string& tempPath) {
    std::random_device seed;
    std::mt19937 gen(seed() ^ static_cast<unsigned>(::getpid()));
    const auto slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(gen()));
        tempPath = target.substr(0, nameStart) + "." + target.substr(nameStart) + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int stageEmpty(const std::string& target, StagedFile& staged) {
    std::string temp;
    const int fd = createTemporary(target, temp);
    if (fd < 0) return createError(errno, target);
    ::close(fd);
    staged = {temp, target};
    return 0;
}

int stageCopy(const std::string& source, const std::string& target, StagedFile& staged) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return createError(errno, source);
    std::string temp;
    const int out = createTemporary(target, temp);
    if (out < 0) {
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
        if (!writeAll(out, buffer, static_cast<std::size_t>(n))) {
            error = fileErrorFromErrno(errno);
            break;
        }
    }
    if (error == 0 && ::fsync(out) != 0) error = fileErrorFromErrno(errno);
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
        if (error == 0 && ::rename(s.tempPath.c_str(), s.targetPath.c_str()) != 0)
            error = fileErrorFromErrno(errno);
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
