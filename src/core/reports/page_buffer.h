#pragma once
// The report page buffer: the header table of each section in memory, and the
// spool file of body lines that a generator appends to and an output reads,
// forwards or backwards. Generation is lazy: reading past what is written asks
// the generator for more. The spool is written and read a block at a time:
// records not yet written out are read from memory, and reads are served from
// the last block read, so a line costs no system call of its own.
#include "codes/report_no.h"
#include "foundation/status.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

class PageBuffer;

// One report's producer. setup() sets lineWidth and frozenWidth (and -1 when
// the selection was not accepted); body() is called until it sets
// buffer.generationDone, and keeps its own place between calls.
class ReportGenerator {
public:
    virtual ~ReportGenerator() = default;
    virtual void setup(PageBuffer& buffer) = 0;
    virtual void body(PageBuffer& buffer) = 0;
};

// The line width of each report number (1 to 10); -1 for any other number.
// printAcquisitionDate widens the movement report (4).
int reportLineWidth(ReportNo reportNo, bool printAcquisitionDate = false);

// A text of length n centred on a line of `width` spaces: centre column
// round-half-even(width / 2), start round-half-even(c - n / 2), 1-based; text
// past the last column is cut off.
std::string centreText(std::string_view text, int width);
// Overlays text on line from the 1-based column, never lengthening it.
void overlayText(std::string& line, std::string_view text, int column);

inline constexpr char kPageBreakChar = '\x0C';
inline constexpr const char* kPageMark = "\\p";

class PageBuffer {
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    // Report-wide values.
    ReportNo reportNo = ReportNo::None;
    int lineWidth = -1;
    int frozenWidth = 0;
    bool selectionAccepted = false;
    bool screenMode = false;
    bool cancelRequested = false;

    // Header table: headerLines[section] for sections 1 and 2 (index 0 unused),
    // each at most 7 lines.
    std::array<std::vector<std::string>, 3> headerLines;
    int headerLineCount(int section) const;

    // Buffer state.
    std::int64_t spoolEnd = 0;
    std::int32_t lineCount = 0;
    std::int16_t section = 0;
    bool generationDone = false;
    bool atStart = true;
    bool atEnd = false;
    int lastSection = 0;
    std::int32_t lastLineNo = 0;
    std::int64_t lastRecordPos = 0;
    bool sectionChanged = false;
    bool sectionEnds = false;

    // Called while lines are pulled, so the user interface can process events
    // (a Cancel click sets cancelRequested between generator calls).
    std::function<void()> letUiBreathe;

    // Positions (readPosition, lastRecordPos, MarkPosition, RestorePosition,
    // SeekLine) are 1-based byte positions in the spool: the first record
    // starts at 1, the end of the written data is spoolEnd + 1.

    // Output side, in the order an output calls them.
    void setGenerator(ReportGenerator* generator) { generator_ = generator; }
    void PrepareReport();
    Status OpenSpool(); // "wrkXXXXXX.tmp" in the temporary folder
    const std::string& spoolPath() const { return spoolPath_; }
    // false at the end of the report (text left unchanged, atEnd set).
    bool ReadNextLine(std::string& text);
    bool PeekLine(std::string& text);
    // false when already at the first record (atStart set).
    bool ReadPreviousLine(std::string& text);
    int SkipLines(int n);
    int SkipLinesBack(int n);
    void MarkPosition();
    // A jump (RestorePosition, SeekLine) reads the spool afresh from the file.
    void RestorePosition(std::int64_t position = 0);
    void SeekLine(std::int64_t position);
    std::int64_t readPosition() const { return readPos_; }
    // Deletes the spool file; a failure gives the "KILL a temporary spool
    // file" message in the status (closing goes on).
    Status CloseReport();

    // The first failure to create or write the spool in this report (ok when
    // none), so an output can tell a complete report from one with lost lines.
    const Status& spoolError() const { return spoolError_; }

    // Generator side. A text longer than kMaxLineText bytes (the 16-bit record
    // length) is cut to that length.
    static constexpr int kMaxLineText = 32767 - 9;
    Status WriteLine(std::string_view text);
    // Writes out the records still held in memory (done when a block is full
    // and when generation ends). A failure is kept in spoolError and the
    // records stay readable from memory.
    Status FlushSpool();
    void writePageBreak() { WriteLine(std::string{kPageBreakChar, '\0'}); }
    // Called by the buffer itself when a read reaches spoolEnd. A body call
    // that neither writes a record nor finishes (a generator that met a file
    // error, or whose writes fail) ends the report, so no output pulls without
    // end.
    void GenerateMore();
    // True for a page-break record's text.
    static bool isPageBreak(std::string_view text) {
        return text.size() == 2 && text[0] == kPageBreakChar;
    }

private:
    struct Record {
        int section = 0;
        std::int32_t lineNo = 0;
        std::string text;
        std::int64_t length = 0;
    };
    // withText false checks the record whole but leaves record.text alone.
    bool readRecordAt(std::int64_t position, Record& record, bool withText = true) const;
    // Copies size spool bytes at the 0-based offset; backwards tells which
    // way a block read from the file should reach.
    bool readSpool(std::int64_t offset, char* into, std::size_t size, bool backwards) const;
    std::int64_t fileEnd() const { return spoolEnd - static_cast<std::int64_t>(pending_.size()); }
    void dropReadBlock() const { blockBytes_.clear(); }
    void spoolFailed(int error);
    void pullWhileAtEnd();
    void noteRead(const Record& record, std::int64_t position);
    void resetReadState();

    ReportGenerator* generator_ = nullptr;
    int fd_ = -1;
    std::string spoolPath_;
    std::int64_t readPos_ = 1; // 1-based position of the next record to read
    std::int64_t markedPos_ = 1;
    Status spoolError_;
    std::string pending_;            // records after fileEnd(), not yet written out
    std::size_t flushAt_ = 0;        // pending_ size that triggers the next write
    mutable std::string blockBytes_; // file bytes from blockStart_
    mutable std::int64_t blockStart_ = 0;
};

} // namespace vardelin
