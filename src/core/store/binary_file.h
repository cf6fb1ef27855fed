#pragma once
// A data file opened for random access (records or index nodes), with
// errors as file-error numbers.
#include <cstdint>
#include <string>
#include <vector>

namespace vardelin {

class BinaryFile;

// Told before a file changes, so that what it held can be kept for an undo.
class FileJournal {
public:
    virtual ~FileJournal() = default;
    virtual int beforeWrite(const BinaryFile& file, std::uint64_t offset, std::size_t size) = 0;
    virtual int beforeTruncate(const BinaryFile& file, std::uint64_t length) = 0;
};

class BinaryFile {
public:
    BinaryFile() = default;
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;

    // Opens for reading and writing, creating an empty file when missing,
    // or (readOnly) only for reading an existing file. Returns 0 or the
    // file-error number.
    int open(const std::string& path, bool readOnly = false);
    // Every later write and truncate is first told to the journal (none: nullptr).
    void setJournal(FileJournal* journal) { journal_ = journal; }
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Reads exactly size bytes at offset; bytes past the end read as 0 and
    // the number of bytes really read goes to *got (when given).
    int readAt(std::uint64_t offset, void* data, std::size_t size,
               std::size_t* got = nullptr) const;
    int writeAt(std::uint64_t offset, const void* data, std::size_t size);
    int size(std::uint64_t& bytes) const;
    int truncate(std::uint64_t bytes);
    int flush();
    // Counts the changes made through this object (writes, truncates, opening
    // and closing), so that a reader can tell the file is as it last saw it.
    std::uint64_t changeCount() const { return changes_; }

    // While at least one read-ahead is begun (a sweep over the whole file),
    // small reads are served from a block read ahead of them, so reading
    // record after record costs one system call a block. Any write or
    // truncate through this file drops the block.
    void beginReadAhead() const { ++readAheads_; }
    void endReadAhead() const;

private:
    void dropReadAhead() const { aheadBytes_ = 0; }

    int fd_ = -1;
    std::string path_;
    FileJournal* journal_ = nullptr;
    std::uint64_t changes_ = 0;
    mutable int readAheads_ = 0;
    mutable std::vector<unsigned char> ahead_;
    mutable std::uint64_t aheadStart_ = 0;
    mutable std::size_t aheadBytes_ = 0;
};

// Reads a file ahead for as long as it lives.
class ReadAheadScope {
public:
    explicit ReadAheadScope(const BinaryFile& file) : file_(&file) { file.beginReadAhead(); }
    ~ReadAheadScope() { file_->endReadAhead(); }
    ReadAheadScope(const ReadAheadScope&) = delete;
    ReadAheadScope& operator=(const ReadAheadScope&) = delete;

private:
    const BinaryFile* file_;
};

} // namespace vardelin
