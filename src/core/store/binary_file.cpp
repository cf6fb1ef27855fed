/*
 * Wraps a POSIX descriptor for positioned reads and writes of records and index nodes, returning
 * file-error numbers instead of throwing. Each write and truncate first tells any attached
 * journal, then drops the read-ahead block and raises the change counter, so a reader can notice
 * the file changed. While a ReadAheadScope lives, readAt serves small reads from a cached block:
 * 512 KiB when reading onwards, a 4 KiB page otherwise. Moves hand the descriptor over and raise
 * both objects' counters.
 */
#include "store/binary_file.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/status.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

// A read that goes on where the last block ended (or a little after it)
// reads this far ahead; one elsewhere (records in an order other than the
// file's) reads a page, so that scattered reads copy little more than they
// need.
constexpr std::size_t kReadAheadBlock = 512 * 1024;
constexpr std::size_t kScatteredBlock = 4 * 1024;

// Reads up to size bytes at offset, fewer only at the end of the file.
int readUpTo(int fd, std::uint64_t offset, unsigned char* bytes, std::size_t size,
             std::size_t& done) {
    done = 0;
    while (done < size) {
        // pread leaves the descriptor's offset alone, so reads at scattered offsets need no seek.
        ssize_t n = pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR) continue;
            return fileErrorFromErrno(errno);
        }
        // Zero bytes means end of file: the caller gets a short count, not an error.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

BinaryFile::~BinaryFile() {
    close();
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), journal_(other.journal_),
      changes_(other.changes_ + 1) {
    // Both counters rise, so a reader holding either object's old count sees a change.
    ++other.changes_;
    other.fd_ = -1;
    other.journal_ = nullptr;
    other.dropReadAhead();
}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        journal_ = other.journal_;
        other.fd_ = -1;
        other.journal_ = nullptr;
        other.dropReadAhead();
        dropReadAhead();
        // The larger count plus one keeps this counter from repeating a value a reader may have
        // stored.
        changes_ = std::max(changes_, other.changes_) + 1;
        ++other.changes_;
    }
    return *this;
}

int BinaryFile::open(const std::string& path, bool readOnly) {
    close();
    int fd = -1;
    if (int error = fileops::openRegular(path, readOnly ? O_RDONLY : O_RDWR | O_CREAT, fd);
        error != 0)
        return error;
    fd_ = fd;
    path_ = path;
    ++changes_;
    return 0;
}

void BinaryFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ++changes_;
    dropReadAhead();
}

void BinaryFile::endReadAhead() const {
    // Only the last scope to end frees the buffer; nested scopes keep it.
    if (readAheads_ > 0 && --readAheads_ == 0) {
        dropReadAhead();
        ahead_.clear();
        ahead_.shrink_to_fit();
    }
}

int BinaryFile::readAt(std::uint64_t offset, void* data, std::size_t size, std::size_t* got) const {
    if (got) *got = 0;
    if (fd_ < 0) return errors::badFileNumber;
    auto* bytes = static_cast<unsigned char*>(data);
    std::size_t done = 0;
    // Reads larger than a block bypass the cache and go straight into the caller's buffer.
    if (readAheads_ > 0 && size <= kReadAheadBlock) {
        // Refill when the request is not wholly inside the cached range. Example: 524288 bytes
        // cached from 0, and a 200-byte read at 524200 crosses the end; it lies within the onwards
        // window, so 512 KiB is read from 524200.
        if (offset < aheadStart_ || offset + size > aheadStart_ + aheadBytes_) {
            // Onwards also when records are skipped, as a pass over the sold
            // assets skips the others: whole blocks still read less than
            // a page a record.
            const bool onwards = aheadBytes_ > 0 && offset >= aheadStart_ &&
                                 offset <= aheadStart_ + aheadBytes_ + kReadAheadBlock;
            const std::size_t block = std::max(size, onwards ? kReadAheadBlock : kScatteredBlock);
            // Sized for a full block even when only a page is read, so the buffer is allocated
            // once per scope.
            ahead_.resize(kReadAheadBlock);
            // Invalidated before reading so that a failed read leaves no stale range behind.
            dropReadAhead();
            std::size_t read = 0;
            if (int error = readUpTo(fd_, offset, ahead_.data(), block, read); error != 0)
                return error;
            aheadStart_ = offset;
            aheadBytes_ = read;
        }
        // Near end of file the block may hold fewer bytes than asked for; the remainder is
        // zero-filled below.
        done = static_cast<std::size_t>(
            std::min<std::uint64_t>(size, aheadStart_ + aheadBytes_ - offset));
        std::memcpy(bytes, ahead_.data() + (offset - aheadStart_), done);
    } else if (int error = readUpTo(fd_, offset, bytes, size, done); error != 0) {
        return error;
    }
    std::memset(bytes + done, 0, size - done);
    if (got) *got = done;
    return 0;
}

int BinaryFile::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
    if (fd_ < 0) return errors::badFileNumber;
    if (journal_)
        if (int error = journal_->beforeWrite(*this, offset, size); error != 0) return error;
    // The cached block may hold the old bytes, so it is dropped before the file changes.
    dropReadAhead();
    ++changes_;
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
    dropReadAhead();
    ++changes_;
    return fileops::truncate(fd_, bytes);
}

int BinaryFile::flush() {
    if (fd_ < 0) return errors::badFileNumber;
    return fileops::sync(fd_);
}

} // namespace vardelin
