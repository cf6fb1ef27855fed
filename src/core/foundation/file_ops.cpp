/*
 * Wraps the POSIX calls that change files so that each returns a file-error number, 0 on success,
 * and each passes through the fault plan. faultBefore may substitute an errno, which is mapped
 * like a real one, and faultAfter runs only after the call has succeeded. openRegular and the path
 * helpers are not counted as operations.
 */
#include "foundation/file_ops.h"

#include "foundation/fault_injection.h"
#include "foundation/file_errors.h"
#include "foundation/status.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin::fileops {

int writeAll(int fd, const void* data, std::size_t size, std::int64_t offset) {
    if (int injected = faultBefore(FileOp::write)) return fileErrorFromErrno(injected);
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    // write and pwrite may write fewer bytes than asked, so the loop continues from done. With an
    // offset, each pass writes at offset + done and the descriptor's position is left untouched.
    while (done < size) {
        const ssize_t n =
            offset < 0 ? ::write(fd, bytes + done, size - done)
                       : ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset) + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fileErrorFromErrno(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    faultAfter(FileOp::write);
    return 0;
}

int truncate(int fd, std::uint64_t length) {
    if (int injected = faultBefore(FileOp::truncate)) return fileErrorFromErrno(injected);
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) return fileErrorFromErrno(errno);
    faultAfter(FileOp::truncate);
    return 0;
}

int sync(int fd) {
    if (int injected = faultBefore(FileOp::sync)) return fileErrorFromErrno(injected);
    if (::fsync(fd) != 0) return fileErrorFromErrno(errno);
    faultAfter(FileOp::sync);
    return 0;
}

int rename(const std::string& from, const std::string& to) {
    if (int injected = faultBefore(FileOp::rename)) return fileErrorFromErrno(injected);
    if (::rename(from.c_str(), to.c_str()) != 0) return fileErrorFromErrno(errno);
    faultAfter(FileOp::rename);
    return 0;
}

int remove(const std::string& path) {
    if (int injected = faultBefore(FileOp::remove)) return fileErrorFromErrno(injected);
    // A file that is already gone counts as removed and still reaches faultAfter, so a kill
    // planned for this removal still fires.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fileErrorFromErrno(errno);
    faultAfter(FileOp::remove);
    return 0;
}

int openRegular(const std::string& path, int flags, int& fd) {
    fd = -1;
    // O_NONBLOCK: opening a FIFO would otherwise wait for its other end.
    const int opened = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat st {};
    if (opened < 0) {
        const int err = errno;
        // A FIFO without a reader refuses a writer (ENXIO): name it as what it is.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return errors::pathFileAccess;
        // A missing file whose folder is also missing, or is not a folder, is reported as Path Not
        // Found rather than File Not Found.
        if (err == ENOENT && (::stat(folderOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
            return errors::pathNotFound;
        return fileErrorFromErrno(err);
    }
    // A folder can be opened read-only, so the type is checked again on the open descriptor.
    if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(opened);
        return errors::pathFileAccess;
    }
    if (!(flags & O_NONBLOCK)) ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    return 0;
}

int syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fileErrorFromErrno(errno, true);
    // The flush goes through sync, so the fault plan counts it as a sync operation.
    const int error = sync(fd);
    ::close(fd);
    return error;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // "a.dat" gives ".", "/a.dat" gives "/", and "x/y/a.dat" gives "x/y".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vardelin::fileops
