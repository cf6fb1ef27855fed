#include "store/binary_file.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/status.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {

BinaryFile::~BinaryFile() {
    close();
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), journal_(other.journal_) {
    other.fd_ = -1;
    other.journal_ = nullptr;
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        journal_ = other.journal_;
        other.fd_ = -1;
        other.journal_ = nullptr;
    }
    return *this;
}

int BinaryFile::open(const std::string& path, bool readOnly) {
    close();
    int fd =
        ::open(path.c_str(), readOnly ? O_RDONLY | O_CLOEXEC : O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fileErrorFromErrno(errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return errors::pathFileAccess;
    }
    fd_ = fd;
    path_ = path;
    return 0;
}

void BinaryFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int BinaryFile::readAt(std::uint64_t offset, void* data, std::size_t size, std::size_t* got) const {
    if (got) *got = 0;
    if (fd_ < 0) return errors::badFileNumber;
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fileErrorFromErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::memset(bytes + done, 0, size - done);
    if (got) *got = done;
    return 0;
}

int BinaryFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    if (fd_ < 0) return errors::badFileNumber;
    if (journal_)
        if (int error = journal_->beforeWrite(*this, offset, size); error != 0) return error;
    return fileops::writeAll(fd_, data, size, static_cast<std::int64_t>(offset));
}

int BinaryFile::size(std::uint64_t& bytes) const {
    if (fd_ < 0) return errors::badFileNumber;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return fileErrorFromErrno(errno);
    bytes = static_cast<std::uint64_t>(st.st_size);
    return 0;
}

int BinaryFile::truncate(std::uint64_t bytes) {
    if (fd_ < 0) return errors::badFileNumber;
    if (journal_)
        if (int error = journal_->beforeTruncate(*this, bytes); error != 0) return error;
    return fileops::truncate(fd_, bytes);
}

int BinaryFile::flush() {
    if (fd_ < 0) return errors::badFileNumber;
    return fileops::sync(fd_);
}

} // namespace vardelin
