/*
 * Spools report lines into a temporary file as framed records and reads them back, forwards or
 * backwards, for a viewer, asking the generator for more lines whenever the reader runs past what
 * has been written. Each record is a two-byte length, a section byte, a four-byte line number, the
 * text and the length again, all little-endian. New records collect in pending_ and are written to
 * the file in blocks, so reads take the newest bytes from memory and older ones through a cached
 * block of the file. Read positions are 1-based byte offsets of a record's first byte. OpenSpool
 * must come before WriteLine, and CloseReport deletes the file.
 */
#include "reports/page_buffer.h"

#include "foundation/file_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vardelin {
namespace {

// A 10-character line takes 19 bytes in the spool.
constexpr int kRecordOverhead = 9; // length, section, line number, length again
constexpr int kHeaderBytes = 7;    // length, section, line number
// The spool is written out and read in blocks of this size; a record (at most
// 32,767 bytes) always fits in one.
constexpr std::size_t kSpoolBlock = 64 * 1024;

// A whole number of halves (twice the value) rounded to the nearest whole
// number, halves to the even one.
int roundHalvesToEven(int twice) {
    // Division truncates towards zero, so negatives are floored by hand: twice = -3 gives -((3 +
    // 1) / 2) = -2, the floor of -1.5.
    int floorValue = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
    // An odd twice is an exact half: 5 floors to 2, which is even and kept, while 7 floors to 3
    // and goes up to 4.
    if (twice % 2 == 0) return floorValue;
    return floorValue % 2 == 0 ? floorValue : floorValue + 1;
}

// Low byte first, the order getInt16 reads back.
void putInt16(char* at, std::int16_t value) {
    auto u = static_cast<std::uint16_t>(value);
    at[0] = static_cast<char>(u & 0xFF);
    at[1] = static_cast<char>(u >> 8);
}

std::int16_t getInt16(const char* at) {
    // The casts to unsigned char stop bytes above 127 from sign-extending into the high byte.
    auto u = static_cast<std::uint16_t>(static_cast<unsigned char>(at[0]) |
                                        (static_cast<unsigned char>(at[1]) << 8));
    return static_cast<std::int16_t>(u);
}

void putInt32(char* at, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

std::int32_t getInt32(const char* at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// Reads up to size bytes at the 0-based offset, fewer only at the end of the
// file; -1 on an error.
std::int64_t readUpTo(int fd, char* into, std::size_t size, std::int64_t offset) {
    std::size_t done = 0;
    while (done < size) {
        // Reads continue at offset + done until size bytes arrive; EINTR is retried and a zero
        // return is the end of the file.
        ssize_t got = ::pread(fd, into + done, size - done, static_cast<off_t>(offset) + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<std::int64_t>(done);
}

bool writeExactly(int fd, const char* from, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        ssize_t put = ::pwrite(fd, from, size, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // A zero-byte write sets no errno, so ENOSPC is set for the caller's errno-based error
            // text.
            if (put == 0) errno = ENOSPC;
            return false;
        }
        from += put;
        size -= static_cast<std::size_t>(put);
        offset += put;
    }
    return true;
}

std::string killFailedMessage(const std::string& path) {
    return "An error has occurred when the system tried to KILL a temporary spool file.\n\n"
           "You must have access rights to the WINDOWS/TEMP or WINNT/TEMP directory.\n"
           "Have your System Administrator organise this for you ASAP.\n\n"
           "The file name in question is " +
           path;
}

} // namespace

// Characters per line for each report; -1 for any report not listed.
int reportLineWidth(ReportNo reportNo, bool printAcquisitionDate) {
    switch (reportNo) {
    case ReportNo::DepreciationSchedule:
        return 133;
    case ReportNo::ListAssets:
    case ReportNo::ListEntities:
    case ReportNo::Journals:
    case ReportNo::CalculationAnalysis:
    case ReportNo::Familiarisation:
        return 85;
    case ReportNo::Movement:
        // The acquisition date column adds 8 characters to the movement report.
        return printAcquisitionDate ? 146 : 138;
    case ReportNo::CapitalProfits:
        return 132;
    case ReportNo::KeyListing:
        return 80;
    case ReportNo::OtherDetails:
        return 110;
    default:
        return -1;
    }
}

std::string centreText(std::string_view text, int width) {
    if (width < 1) return {};
    std::string line(static_cast<std::size_t>(width), ' ');
    int centre = roundHalvesToEven(width);
    // Width 10 and a 4-character text give centre 5 and start roundHalvesToEven(6) = 3, so the
    // text fills columns 3 to 6; text wider than the line gives a start below 1, which overlayText
    // takes as column 1.
    int start = roundHalvesToEven(2 * centre - static_cast<int>(text.size()));
    overlayText(line, text, start);
    return line;
}

void overlayText(std::string& line, std::string_view text, int column) {
    // A column before the first is taken as the first: a title wider than its
    // line shows its beginning rather than failing.
    std::size_t at = static_cast<std::size_t>(std::max(column, 1) - 1);
    // A 1-based column past the line's end writes nothing, and the text is clipped at the line's
    // end.
    if (at >= line.size()) return;
    std::size_t n = std::min(text.size(), line.size() - at);
    line.replace(at, n, text.substr(0, n));
}

PageBuffer::~PageBuffer() {
    // The status of CloseReport, including a failure to delete the spool, is dropped here.
    CloseReport();
}

int PageBuffer::headerLineCount(int sectionNo) const {
    // headerLines is indexed by section number, so only sections 1 and 2 have header lines.
    if (sectionNo < 1 || sectionNo > 2) return 0;
    return static_cast<int>(headerLines[static_cast<std::size_t>(sectionNo)].size());
}

void PageBuffer::PrepareReport() {
    for (auto& lines : headerLines) lines.clear();
    frozenWidth = 0;
    lineWidth = -1; // no generator, no report
    // lineWidth stays -1 unless the generator's setup changes it.
    if (generator_) generator_->setup(*this);
}

void PageBuffer::resetReadState() {
    // Position 1 is the first byte of the first record.
    readPos_ = 1;
    markedPos_ = 1;
    lastSection = 0;
    lastLineNo = 0;
    lastRecordPos = 0;
    sectionChanged = false;
    sectionEnds = false;
}

Status PageBuffer::OpenSpool() {
    // Opening again starts the report over in a fresh file.
    if (fd_ >= 0) CloseReport();
    spoolEnd = 0;
    lineCount = 0;
    section = 0;
    atStart = true;
    atEnd = false;
    generationDone = false;
    spoolError_ = Status::success();
    pending_.clear();
    flushAt_ = kSpoolBlock;
    dropReadBlock();
    resetReadState();

    std::error_code ec;
    // With no usable temporary directory the spool goes to /tmp.
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string name = (folder / "wrkXXXXXX.tmp").string();
    // The suffix length 4 keeps ".tmp" and replaces only the six X's, creating and opening a new
    // file.
    int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) {
        int error = fileErrorFromErrno(errno);
        spoolError_ = Status::failure(error, fileErrorText(error));
        return spoolError_;
    }
    fd_ = fd;
    spoolPath_ = name;
    return Status::success();
}

Status PageBuffer::CloseReport() {
    Status status;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        // A file already gone (ENOENT) does not count as a failure.
        if (::unlink(spoolPath_.c_str()) != 0 && errno != ENOENT)
            status = Status::failure(fileErrorFromErrno(errno), killFailedMessage(spoolPath_));
    }
    pending_.clear();
    pending_.shrink_to_fit();
    dropReadBlock();
    spoolPath_.clear();
    for (auto& lines : headerLines) lines.clear();
    return status;
}

void PageBuffer::spoolFailed(int error) {
    // Only the first spool error is kept; later ones do not replace it.
    if (spoolError_.ok()) spoolError_ = Status::failure(error, fileErrorText(error));
}

Status PageBuffer::WriteLine(std::string_view text) {
    if (fd_ < 0) {
        spoolFailed(errors::badFileNumber);
        return Status::failure(errors::badFileNumber, fileErrorText(errors::badFileNumber));
    }
    if (text.size() > static_cast<std::size_t>(kMaxLineText)) text = text.substr(0, kMaxLineText);
    const int length = static_cast<int>(text.size()) + kRecordOverhead;
    const bool pageBreak = !text.empty() && text[0] == kPageBreakChar;
    const std::int32_t lineNo = pageBreak ? lineCount : lineCount + 1;

    const std::size_t at = pending_.size();
    pending_.resize(at + static_cast<std::size_t>(length));
    char* record = pending_.data() + at;
    putInt16(record, static_cast<std::int16_t>(length));
    // The section is stored in one byte.
    record[2] = static_cast<char>(static_cast<unsigned char>(section));
    putInt32(record + 3, lineNo);
    std::copy(text.begin(), text.end(), record + kHeaderBytes);
    // The trailing length lets ReadPreviousLine find this record's start from the position after
    // it.
    putInt16(record + length - 2, static_cast<std::int16_t>(length));
    lineCount = lineNo;
    // spoolEnd counts both written and pending bytes, so it is the 1-based position of the last
    // byte of the report so far.
    spoolEnd += length;
    atEnd = false;
    if (pending_.size() >= flushAt_) return FlushSpool();
    return Status::success();
}

Status PageBuffer::FlushSpool() {
    if (pending_.empty() || fd_ < 0) return Status::success();
    // Written at the 0-based offset of the first byte not yet in the file. A
    // failed write keeps the records in memory, so the report can still be
    // read, and is tried again only a block later, not line by line.
    if (!writeExactly(fd_, pending_.data(), pending_.size(), fileEnd())) {
        const int error = fileErrorFromErrno(errno);
        spoolFailed(error);
        flushAt_ = pending_.size() + kSpoolBlock;
        return Status::failure(error, fileErrorText(error));
    }
    pending_.clear();
    flushAt_ = kSpoolBlock;
    return Status::success();
}

void PageBuffer::GenerateMore() {
    if (!generator_) {
        generationDone = true;
        return;
    }
    // The read position is restored whatever the generator does to it, so the reader continues
    // where it was.
    const std::int64_t savedPos = readPos_;
    const std::int64_t endBefore = spoolEnd;
    generator_->body(*this);
    readPos_ = savedPos;
    // A call that adds no bytes ends generation, so a generator must write at least one line on
    // each call while it has more to give.
    if (!generationDone && spoolEnd == endBefore) generationDone = true;
    // Once generation ends the remaining records are written out.
    if (generationDone) FlushSpool();
}

void PageBuffer::pullWhileAtEnd() {
    // A read position past spoolEnd means the reader has used every record written so far.
    while (readPos_ > spoolEnd && !generationDone) {
        if (letUiBreathe) letUiBreathe();
        GenerateMore();
    }
}

bool PageBuffer::readSpool(std::int64_t offset, char* into, std::size_t size,
                           bool backwards) const {
    const auto n = static_cast<std::int64_t>(size);
    // Offsets here are 0-based; a range past the written data fails.
    if (fd_ < 0 || offset < 0 || offset + n > spoolEnd) return false;
    // The part still in memory.
    const std::int64_t inFile = fileEnd();
    if (offset + n > inFile) {
        // Only the bytes at or after the file's end come from pending_: with 1000 bytes in the
        // file, offset 990 and size 20, bytes 1000 to 1009 are copied from pending_[0..9] to
        // into[10..19], and size drops to 10 for the file part.
        const std::int64_t from = std::max(offset, inFile);
        std::copy_n(pending_.data() + (from - inFile), offset + n - from, into + (from - offset));
        if (from == offset) return true;
        size = static_cast<std::size_t>(from - offset);
    }
    const auto blockEnd = blockStart_ + static_cast<std::int64_t>(blockBytes_.size());
    if (offset < blockStart_ || offset + static_cast<std::int64_t>(size) > blockEnd) {
        // A block reaching forwards from the offset, or back from its end,
        // so that reading on in the same direction stays inside it.
        std::int64_t start = offset;
        if (backwards)
            start = std::max<std::int64_t>(0, offset + static_cast<std::int64_t>(size) -
                                                  static_cast<std::int64_t>(kSpoolBlock));
        // The block reads no further than the file's end, since the rest is still in pending_.
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(std::max(kSpoolBlock, size)), inFile - start));
        blockBytes_.resize(want);
        const std::int64_t got = readUpTo(fd_, blockBytes_.data(), want, start);
        // A failed read leaves an empty block, so the check below refuses the range.
        blockBytes_.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        blockStart_ = start;
        if (offset + static_cast<std::int64_t>(size) >
            start + static_cast<std::int64_t>(blockBytes_.size()))
            return false;
    }
    std::copy_n(blockBytes_.data() + (offset - blockStart_), size, into);
    return true;
}

bool PageBuffer::readRecordAt(std::int64_t position, Record& record, bool withText) const {
    // The 1-based position maps to the 0-based offset position - 1.
    if (fd_ < 0 || position < 1 || position + kRecordOverhead - 1 > spoolEnd) return false;
    char head[kHeaderBytes];
    if (!readSpool(position - 1, head, sizeof head, false)) return false;
    const int length = getInt16(head);
    if (length < kRecordOverhead || position + length - 1 > spoolEnd) return false;
    char tail[2];
    // A leading and trailing length that disagree mark a damaged record, which is refused.
    if (!readSpool(position - 1 + length - 2, tail, sizeof tail, false) || getInt16(tail) != length)
        return false;
    if (withText) {
        record.text.resize(static_cast<std::size_t>(length - kRecordOverhead));
        if (!record.text.empty() &&
            !readSpool(position - 1 + kHeaderBytes, record.text.data(), record.text.size(), false))
            return false;
    }
    record.section = static_cast<unsigned char>(head[2]);
    record.lineNo = getInt32(head + 3);
    record.length = length;
    return true;
}

void PageBuffer::noteRead(const Record& record, std::int64_t position) {
    // lastSection is 0 after resetReadState, so the first record read never counts as a change of
    // section.
    sectionChanged = lastSection != 0 && record.section != lastSection;
    lastSection = record.section;
    lastLineNo = record.lineNo;
    lastRecordPos = position;
}

bool PageBuffer::ReadNextLine(std::string& text) {
    pullWhileAtEnd();
    Record record;
    // The end of the data, or a record that cannot be read whole, ends the
    // report for this reader.
    if (readPos_ > spoolEnd || !readRecordAt(readPos_, record)) {
        atEnd = true;
        sectionEnds = true;
        return false;
    }
    noteRead(record, readPos_);
    readPos_ += record.length;
    atStart = false;
    text = std::move(record.text);

    // Generating again before looking ahead lets sectionEnds see the next record even when it is
    // not written yet.
    pullWhileAtEnd();
    Record next;
    sectionEnds = readPos_ > spoolEnd || !readRecordAt(readPos_, next, false) ||
                  next.section != record.section;
    // Running out of records sets atEnd only once the generator has finished.
    atEnd = readPos_ > spoolEnd && generationDone;
    return true;
}

bool PageBuffer::PeekLine(std::string& text) {
    // Unlike ReadNextLine this asks the generator once, not in a loop, and the read position does
    // not move.
    if (readPos_ > spoolEnd && !generationDone) {
        if (letUiBreathe) letUiBreathe();
        GenerateMore();
    }
    Record record;
    if (readPos_ > spoolEnd || !readRecordAt(readPos_, record)) {
        atEnd = generationDone || fd_ < 0;
        return false;
    }
    noteRead(record, readPos_);
    atStart = readPos_ == 1;
    text = std::move(record.text);
    return true;
}

bool PageBuffer::ReadPreviousLine(std::string& text) {
    // The two bytes before a record are the length of the one before it.
    char tail[2];
    // 0-based offset readPos_ - 3 holds the two bytes just before the record at readPos_; reading
    // backwards fetches a block ending there, so further steps back stay cached.
    if (fd_ < 0 || readPos_ <= 1 || readPos_ - 1 > spoolEnd ||
        !readSpool(readPos_ - 3, tail, sizeof tail, true)) {
        atStart = readPos_ <= 1;
        return false;
    }
    // The record found must end just before the read position, so that a
    // damaged spool can only make a reader stop, never step forwards.
    const int length = getInt16(tail);
    // A read position of 120 and a previous length of 19 give a start of 101.
    const std::int64_t start = readPos_ - length;
    Record record;
    if (length < kRecordOverhead || start < 1 || !readRecordAt(start, record) ||
        record.length != length)
        return false;
    noteRead(record, start);
    readPos_ = start;
    atStart = start == 1;
    atEnd = false;
    text = std::move(record.text);
    return true;
}

int PageBuffer::SkipLines(int n) {
    int passed = 0;
    std::string text;
    while (passed < n && ReadNextLine(text)) ++passed;
    return passed;
}

int PageBuffer::SkipLinesBack(int n) {
    int passed = 0;
    std::string text;
    while (passed < n && ReadPreviousLine(text)) ++passed;
    return passed;
}

void PageBuffer::MarkPosition() {
    markedPos_ = readPos_;
}

void PageBuffer::RestorePosition(std::int64_t position) {
    // A position of 0 returns to the one saved by MarkPosition.
    readPos_ = position == 0 ? markedPos_ : position;
    dropReadBlock();
}

void PageBuffer::SeekLine(std::int64_t position) {
    // A position outside the written data leaves the read position unchanged.
    if (position > 0 && position <= spoolEnd) readPos_ = position;
    dropReadBlock();
}

} // namespace vardelin
