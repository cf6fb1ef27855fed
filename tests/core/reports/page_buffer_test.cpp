/*
 * Tests PageBuffer, which spools the lines a ReportGenerator writes into a temporary file of
 * length-framed records and reads them back forwards, backwards, by peek, skip and saved position.
 * FakeReport writes at most two asset lines per body call, so the tests can see how lazy reading,
 * cancellation, section boundaries and the end of a report line up with generator calls.
 * OpenReport wires the generator, the UI callback and the spool in the order PrepareReport then
 * OpenSpool. The spool tests check the byte layout, cutting of overlong text, long spools, failed
 * writes and damaged files; the lifecycle tests check closing, reopening and a spool that cannot
 * be deleted; the text tests check centring, overlaying and each report's line width.
 */
#include "reports/page_buffer.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace vardelin {
namespace {

// A report of `assets` one-line assets that keeps to the generator call
// protocol: headers at the start, back after two lines, cancel checked after
// an asset, then a total and, when asked, a second section.
class FakeReport : public ReportGenerator {
public:
    // Number of asset lines; with zero, body writes no record at all, not even TOTAL.
    int assets = 5;
    bool secondSection = false;
    // A page break record is written just before the line of each asset listed here.
    std::set<int> pageBreakBefore; // asset numbers
    // bodyCalls lets the reading tests count how many generator calls lazy reading triggers.
    int setupCalls = 0, bodyCalls = 0;

    // frozenWidth is set even when the selection is refused, while lineWidth -1 marks that no
    // report follows, as the lifecycle test expects.
    void setup(PageBuffer& buffer) override {
        ++setupCalls;
        buffer.frozenWidth = 42;
        buffer.lineWidth = buffer.selectionAccepted ? 40 : -1;
    }
    // The first call, seen by section still being 0, sets headers, enters section 1 and rewinds
    // next_, so a reopened spool, which resets section, restarts at asset 1. Each call then writes
    // at most two assets; with 10 assets the calls write 1–2, 3–4, 5–6, 7–8, 9–10, and a sixth
    // writes TOTAL.
    void body(PageBuffer& buffer) override {
        ++bodyCalls;
        int written = 0;
        if (buffer.section == 0) {
            buffer.headerLines[1] = {"Title" + std::string(29, ' ') + "\\p", "Code  Amount"};
            buffer.headerLines[2] = {"Summary"};
            buffer.section = 1;
            next_ = 1;
        } else if (buffer.cancelRequested) {
            buffer.generationDone = true;
            return;
        }
        for (; next_ <= assets; ++next_) {
            if (pageBreakBefore.count(next_)) buffer.writePageBreak();
            buffer.WriteLine("asset " + std::to_string(next_));
            if (++written > 1) {
                // The return skips the loop's own increment, so next_ is advanced here to resume
                // at the following asset.
                ++next_;
                return;
            }
            if (buffer.cancelRequested) {
                buffer.generationDone = true;
                return;
            }
        }
        // The total is written only when there was at least one asset, so an empty selection
        // leaves the spool empty.
        if (assets > 0) {
            buffer.WriteLine("TOTAL");
            if (secondSection) {
                // Section changes before summary is written, so TOTAL closes section 1 and summary
                // alone carries section 2.
                buffer.section = 2;
                buffer.WriteLine("summary");
            }
        }
        buffer.generationDone = true;
    }

private:
    int next_ = 1;
};

struct OpenReport {
    FakeReport report;
    PageBuffer buffer;
    int breaths = 0;
    OpenReport() {
        buffer.setGenerator(&report);
        buffer.reportNo = ReportNo::DepreciationSchedule;
        // setup reads selectionAccepted, so it must be set before PrepareReport.
        buffer.selectionAccepted = true;
        // Counts callback calls; the lazy-reading test expects one per body call.
        buffer.letUiBreathe = [this] { ++breaths; };
        buffer.PrepareReport();
        EXPECT_TRUE(buffer.OpenSpool().ok());
    }
    // Reads from the current position until ReadNextLine returns false.
    std::vector<std::string> readAll() {
        std::vector<std::string> lines;
        std::string text;
        while (buffer.ReadNextLine(text)) lines.push_back(text);
        return lines;
    }
};

// Low byte first; a negative value gives its two's-complement bytes, e.g. -9 gives 0xF7 0xFF.
std::string le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

TEST(PageBufferSpool, RecordLayoutAndLineNumbersAroundAPageBreak) {
    PageBuffer buffer;
    ASSERT_TRUE(buffer.OpenSpool().ok());
    EXPECT_EQ(std::filesystem::path(buffer.spoolPath()).filename().string().substr(0, 3), "wrk");
    EXPECT_EQ(std::filesystem::path(buffer.spoolPath()).extension(), ".tmp");
    buffer.section = 1;
    ASSERT_TRUE(buffer.WriteLine("AB").ok());
    buffer.writePageBreak();
    EXPECT_EQ(buffer.lineCount, 1); // the page break carries the last line's number
    buffer.section = 2;
    buffer.WriteLine("");
    EXPECT_EQ(buffer.lineCount, 2); // empty lines count
    EXPECT_EQ(buffer.spoolEnd, 11 + 11 + 9);
    ASSERT_TRUE(buffer.FlushSpool().ok()); // the records wait in memory until a block is full

    // The page break record's text is the two bytes 0x0C and 0, with section 1 and line number 1.
    std::string expected = le16(11) + "\x01" + std::string("\x01\0\0\0", 4) + "AB" + le16(11) +
                           le16(11) + "\x01" + std::string("\x01\0\0\0", 4) +
                           std::string("\x0C\0", 2) + le16(11) + le16(9) + "\x02" +
                           std::string("\x02\0\0\0", 4) + le16(9);
    EXPECT_EQ(test::readFileBytes(buffer.spoolPath()), expected);

    std::string text;
    // The first read returns "AB", the second the page break.
    ASSERT_TRUE(buffer.ReadNextLine(text));
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_TRUE(PageBuffer::isPageBreak(text));
    EXPECT_EQ(buffer.lastLineNo, 1);
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(buffer.lastLineNo, 2);
}

TEST(PageBufferSpool, OverlongTextIsCutToTheSixteenBitLength) {
    PageBuffer buffer;
    ASSERT_TRUE(buffer.OpenSpool().ok());
    buffer.section = 1;
    buffer.WriteLine(std::string(40000, 'x'));
    buffer.WriteLine("next");
    buffer.generationDone = true;
    std::string text;
    ASSERT_TRUE(buffer.ReadNextLine(text));
    // 40000 does not fit the 16-bit length field, so the stored text is cut to kMaxLineText.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(PageBuffer::kMaxLineText));
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_EQ(text, "next");
    // Backward reading goes by the trailing length, which must match the cut text for the step
    // back to land on the record's start.
    ASSERT_TRUE(buffer.ReadPreviousLine(text));
    EXPECT_EQ(text, "next");
    ASSERT_TRUE(buffer.ReadPreviousLine(text));
    EXPECT_EQ(text.size(), static_cast<std::size_t>(PageBuffer::kMaxLineText));
}

// Lines of many lengths, one near the longest, over several blocks of the
// spool, the last of them still in memory when read.
std::vector<std::string> manyLines() {
    std::vector<std::string> lines;
    const int lengths[] = {0, 5, 80, 133, 300};
    // 3000 lines plus the one inserted after index 1234 make 3001; the maximal line sits at index
    // 1235.
    for (int i = 0; i < 3000; ++i) {
        std::string line(static_cast<std::size_t>(lengths[i % 5]), static_cast<char>('a' + i % 26));
        lines.push_back(line + std::to_string(i));
        if (i == 1234) lines.push_back(std::string(PageBuffer::kMaxLineText, 'L'));
    }
    return lines;
}

TEST(PageBufferSpool, ALongSpoolReadsTheSameForwardsBackwardsAndAfterJumps) {
    PageBuffer buffer;
    ASSERT_TRUE(buffer.OpenSpool().ok());
    buffer.section = 1;
    const std::vector<std::string> lines = manyLines();
    for (const std::string& line : lines) ASSERT_TRUE(buffer.WriteLine(line).ok());
    buffer.generationDone = true;

    std::vector<std::int64_t> positions;
    std::string text;
    for (const std::string& line : lines) {
        ASSERT_TRUE(buffer.ReadNextLine(text));
        ASSERT_EQ(text, line) << positions.size();
        // Each line's record position, a 1-based offset (the first record is at 1), for the jumps
        // below.
        positions.push_back(buffer.lastRecordPos);
    }
    EXPECT_FALSE(buffer.ReadNextLine(text));
    // Walks back over every line, ending at the first, which must leave atStart set.
    for (std::size_t i = lines.size(); i-- > 0;) {
        ASSERT_TRUE(buffer.ReadPreviousLine(text));
        ASSERT_EQ(text, lines[i]) << i;
    }
    EXPECT_TRUE(buffer.atStart);
    // 1235 is the maximal line and the last index is the final record; each jump is checked
    // reading forwards and backwards.
    for (std::size_t i :
         {std::size_t{2000}, std::size_t{17}, std::size_t{1235}, lines.size() - 1}) {
        buffer.SeekLine(positions[i]);
        ASSERT_TRUE(buffer.ReadNextLine(text));
        EXPECT_EQ(text, lines[i]) << i;
        // RestorePosition to a record's start makes ReadPreviousLine return the line before it, i
        // - 1.
        buffer.RestorePosition(positions[i]);
        ASSERT_TRUE(buffer.ReadPreviousLine(text));
        EXPECT_EQ(text, lines[i - 1]) << i;
    }
    ASSERT_TRUE(buffer.FlushSpool().ok());
    // After flushing, the file holds every byte, so spoolEnd equals the file size.
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(buffer.spoolPath())),
              buffer.spoolEnd);
}

// The spool's descriptor made read-only behind the buffer's back: writing it
// out fails.
void breakSpoolWrites(const std::string& spoolPath) {
    // Each entry in /proc/self/fd is a symlink to an open file; the one naming the spool is
    // replaced by dup2 with a read-only /dev/null descriptor, so the buffer keeps its number but
    // its writes fail.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec).string() != spoolPath) continue;
        const int readOnly = ::open("/dev/null", O_RDONLY);
        ASSERT_GE(readOnly, 0);
        ASSERT_GE(::dup2(readOnly, std::stoi(entry.path().filename().string())), 0);
        ::close(readOnly);
        return;
    }
    FAIL() << "no descriptor for " << spoolPath;
}

TEST(PageBufferSpool, AFailedWriteIsReportedAndLosesNoLine) {
    PageBuffer buffer;
    ASSERT_TRUE(buffer.OpenSpool().ok());
    breakSpoolWrites(buffer.spoolPath());
    buffer.section = 1;
    const std::vector<std::string> lines = manyLines();
    int failed = 0;
    // Failures are counted rather than asserted per line, since lines still held in memory return
    // ok until a block has to be written.
    for (const std::string& line : lines) failed += buffer.WriteLine(line).ok() ? 0 : 1;
    buffer.generationDone = true;
    EXPECT_GT(failed, 0);
    EXPECT_FALSE(buffer.spoolError().ok());
    std::string text;
    // Every line, including those whose block failed to write, still reads back in order.
    for (const std::string& line : lines) {
        ASSERT_TRUE(buffer.ReadNextLine(text));
        ASSERT_EQ(text, line);
    }
    // The descriptor stays read-only, so the final flush fails too.
    EXPECT_FALSE(buffer.FlushSpool().ok());
}

TEST(PageBufferReading, GeneratesLazilyAFewLinesAtATime) {
    OpenReport r;
    r.report.assets = 10;
    std::string text = "untouched";
    EXPECT_EQ(r.report.bodyCalls, 0);
    // setup ran in PrepareReport; this first read triggers one body call, which sets headers and
    // writes two lines, hence lineCount 2 while only one is returned.
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "asset 1");
    EXPECT_EQ(r.report.bodyCalls, 1);
    EXPECT_EQ(r.buffer.lineCount, 2);
    EXPECT_EQ(r.buffer.headerLineCount(1), 2);
    EXPECT_FALSE(r.buffer.atEnd);

    std::vector<std::string> rest = r.readAll();
    // Assets 2 to 10 plus TOTAL make 10 lines.
    ASSERT_EQ(rest.size(), 10u);
    EXPECT_EQ(rest.back(), "TOTAL");
    EXPECT_EQ(r.report.bodyCalls, 6);
    EXPECT_EQ(r.breaths, 6);
    EXPECT_TRUE(r.buffer.atEnd);
    EXPECT_EQ(r.buffer.lastLineNo, 11);
    text = "untouched";
    // After the end, a further read neither calls body again nor changes text.
    EXPECT_FALSE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(r.report.bodyCalls, 6);
}

TEST(PageBufferReading, AtEndIsSetWithTheLastLine) {
    OpenReport r;
    r.report.assets = 3;
    std::vector<std::string> seen;
    std::string text;
    while (!r.buffer.atEnd && r.buffer.ReadNextLine(text)) seen.push_back(text);
    EXPECT_EQ(seen, (std::vector<std::string>{"asset 1", "asset 2", "asset 3", "TOTAL"}));
}

TEST(PageBufferReading, BackwardsPeekSkipAndPositions) {
    OpenReport r;
    r.report.assets = 4;
    std::string text;
    EXPECT_FALSE(r.buffer.ReadPreviousLine(text)); // nothing before the first record
    EXPECT_TRUE(r.buffer.atStart);

    // PeekLine returns the next line without moving, so atStart still holds and the read position
    // stays at 1.
    ASSERT_TRUE(r.buffer.PeekLine(text));
    EXPECT_EQ(text, "asset 1");
    EXPECT_TRUE(r.buffer.atStart);
    EXPECT_EQ(r.buffer.lastRecordPos, 1);
    EXPECT_EQ(r.buffer.readPosition(), 1);

    // SkipLines returns how many lines it passed over: asset 1 and asset 2.
    EXPECT_EQ(r.buffer.SkipLines(2), 2);
    r.buffer.MarkPosition();
    const std::int64_t third = r.buffer.readPosition();
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "asset 3");
    EXPECT_EQ(r.buffer.lastRecordPos, third);
    EXPECT_EQ(r.buffer.SkipLines(10), 2); // asset 4, TOTAL
    EXPECT_TRUE(r.buffer.atEnd);

    // Stepping back from the end returns the last record, TOTAL, and clears atEnd.
    ASSERT_TRUE(r.buffer.ReadPreviousLine(text));
    EXPECT_EQ(text, "TOTAL");
    EXPECT_FALSE(r.buffer.atEnd);
    // Back over asset 4, 3, 2 and 1: four lines, though ten were asked.
    EXPECT_EQ(r.buffer.SkipLinesBack(10), 4);
    EXPECT_TRUE(r.buffer.atStart);
    EXPECT_EQ(r.buffer.lastLineNo, 1);
    text = "untouched";
    EXPECT_FALSE(r.buffer.ReadPreviousLine(text));
    EXPECT_EQ(text, "untouched");

    r.buffer.RestorePosition(); // the marked one
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "asset 3");
    // The ignored seek leaves the reader just after asset 3.
    r.buffer.SeekLine(r.buffer.spoolEnd + 1); // past the data: ignored
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "asset 4");
    r.buffer.RestorePosition(1);
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "asset 1");
}

TEST(PageBufferReading, SectionChangeAndEndAreSeenAroundTheBoundary) {
    OpenReport r;
    r.report.assets = 2;
    r.report.secondSection = true;
    std::string text;
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_FALSE(r.buffer.sectionChanged); // nothing read before it
    EXPECT_FALSE(r.buffer.sectionEnds);
    // Passes over asset 2.
    r.buffer.SkipLines(1);
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "TOTAL");
    // TOTAL is the last line of section 1 since the next record, summary, has section 2.
    EXPECT_TRUE(r.buffer.sectionEnds);
    EXPECT_FALSE(r.buffer.sectionChanged);
    ASSERT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_EQ(text, "summary");
    EXPECT_EQ(r.buffer.lastSection, 2);
    EXPECT_TRUE(r.buffer.sectionChanged);
    EXPECT_TRUE(r.buffer.sectionEnds); // nothing follows
}

TEST(PageBufferReading, EmptySelectionWritesNoRecord) {
    OpenReport r;
    r.report.assets = 0;
    std::string text;
    // The one body call wrote no record, so reading ends at once.
    EXPECT_FALSE(r.buffer.ReadNextLine(text));
    EXPECT_TRUE(r.buffer.atEnd);
    EXPECT_EQ(r.buffer.lineCount, 0);
    EXPECT_EQ(r.buffer.spoolEnd, 0);
}

TEST(PageBufferReading, CancelBetweenCallsLeavesOutTheTotals) {
    OpenReport r;
    r.report.assets = 10;
    // Replaces the counter: cancel is set once bodyCalls reaches 2, after assets 1 to 4, so the
    // third call ends the report without assets 5 to 10 or TOTAL.
    r.buffer.letUiBreathe = [&r] {
        if (r.report.bodyCalls == 2) r.buffer.cancelRequested = true;
    };
    std::vector<std::string> lines = r.readAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"asset 1", "asset 2", "asset 3", "asset 4"}));
    EXPECT_TRUE(r.buffer.generationDone);
}

// A body that neither writes nor finishes (it met a file error) must not be
// called without end.
TEST(PageBufferReading, ABodyThatWritesNothingEndsTheReport) {
    // First call writes one line; later calls write nothing and never set generationDone.
    struct Stuck : ReportGenerator {
        int calls = 0;
        void setup(PageBuffer& b) override { b.lineWidth = 80; }
        void body(PageBuffer& b) override {
            if (++calls == 1) {
                b.section = 1;
                b.WriteLine("first");
            }
        }
    } stuck;
    PageBuffer buffer;
    buffer.setGenerator(&stuck);
    buffer.PrepareReport();
    ASSERT_TRUE(buffer.OpenSpool().ok());
    std::string text;
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_FALSE(buffer.ReadNextLine(text));
    EXPECT_TRUE(buffer.atEnd);
    // Two calls: the second made no progress, and the buffer stops calling and treats the report
    // as ended.
    EXPECT_EQ(stuck.calls, 2);
}

TEST(PageBufferReading, DamagedSpoolReadsAsTheEnd) {
    OpenReport r;
    r.report.assets = 3;
    ASSERT_EQ(r.readAll().size(), 4u);
    // The first record, "asset 1", takes 16 bytes, so a 20-byte file ends four bytes into the
    // second.
    ASSERT_EQ(::truncate(r.buffer.spoolPath().c_str(), 20), 0); // inside the second record
    r.buffer.RestorePosition(1);
    std::string text;
    EXPECT_TRUE(r.buffer.ReadNextLine(text));
    EXPECT_FALSE(r.buffer.ReadNextLine(text));
    EXPECT_TRUE(r.buffer.atEnd);
    // spoolEnd + 1 is the position just past the last record; nothing readable lies behind it
    // after truncation.
    r.buffer.RestorePosition(r.buffer.spoolEnd + 1);
    EXPECT_FALSE(r.buffer.ReadPreviousLine(text));
    EXPECT_EQ(r.buffer.SkipLinesBack(5), 0);
}

// A length field that points forwards must not send a backwards reader into
// a cycle between two records.
TEST(PageBufferReading, DamagedLengthNeverStepsBackwardsReadingForwards) {
    PageBuffer buffer;
    ASSERT_TRUE(buffer.OpenSpool().ok());
    // A 9-byte empty record in section 1 with line number 1.
    const std::string valid = le16(9) + "\x01" + std::string("\x01\0\0\0", 4) + le16(9);
    // Same record but its trailing length is -9, which would point forwards.
    const std::string badTail = le16(9) + "\x01" + std::string("\x01\0\0\0", 4) + le16(-9);
    test::writeFileBytes(buffer.spoolPath(), badTail + valid + valid);
    // Three 9-byte records make 27 bytes.
    buffer.spoolEnd = 27;
    buffer.generationDone = true;
    // Position 10 is the second record; stepping back would use the bad trailing length of the
    // first, so no line is passed.
    buffer.RestorePosition(10);
    EXPECT_EQ(buffer.SkipLinesBack(100), 0);
    buffer.RestorePosition(28);
    // From the end, the two valid records are passed back, then the bad tail stops the walk.
    EXPECT_EQ(buffer.SkipLinesBack(100), 2);
}

TEST(PageBufferLifecycle, CancelledSelectionGivesNoReport) {
    OpenReport r;
    // Closes the report, then prepares again with the selection refused: setup runs but body does
    // not.
    r.buffer.CloseReport();
    r.buffer.selectionAccepted = false;
    r.buffer.PrepareReport();
    EXPECT_EQ(r.buffer.lineWidth, -1);
    EXPECT_EQ(r.buffer.frozenWidth, 42);
    EXPECT_EQ(r.report.bodyCalls, 0);

    PageBuffer noGenerator;
    noGenerator.frozenWidth = 42;
    // Without a generator, PrepareReport marks no report and clears frozenWidth.
    noGenerator.PrepareReport();
    EXPECT_EQ(noGenerator.lineWidth, -1);
    EXPECT_EQ(noGenerator.frozenWidth, 0);
}

TEST(PageBufferLifecycle, CloseDeletesTheSpoolAndReopeningStartsOver) {
    OpenReport r;
    r.report.assets = 3;
    r.readAll();
    const std::string first = r.buffer.spoolPath();
    ASSERT_TRUE(std::filesystem::exists(first));

    // Reopening deletes the old file and resets section to 0, so FakeReport starts over.
    ASSERT_TRUE(r.buffer.OpenSpool().ok()); // again: a fresh file, from the first asset
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_EQ(r.buffer.section, 0);
    EXPECT_EQ(r.readAll().front(), "asset 1");
    const std::string second = r.buffer.spoolPath();
    // Closing deletes the spool, clears its path and the headers, and leaves nothing to read.
    EXPECT_TRUE(r.buffer.CloseReport().ok());
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_TRUE(r.buffer.spoolPath().empty());
    EXPECT_EQ(r.buffer.headerLineCount(1), 0);
    std::string text;
    EXPECT_FALSE(r.buffer.ReadNextLine(text));
}

TEST(PageBufferLifecycle, SpoolThatCannotBeDeletedIsReported) {
    PageBuffer buffer;
    ASSERT_TRUE(buffer.OpenSpool().ok());
    const std::string path = buffer.spoolPath();
    // A folder in its place cannot be removed as a file.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    Status s = buffer.CloseReport();
    // The folder is removed before the checks so it is not left behind.
    std::filesystem::remove(path);
    EXPECT_FALSE(s.ok());
    // The message ends with the spool's path.
    EXPECT_EQ(s.message, "An error has occurred when the system tried to KILL a temporary spool "
                         "file.\n\nYou must have access rights to the WINDOWS/TEMP or WINNT/TEMP "
                         "directory.\nHave your System Administrator organise this for you "
                         "ASAP.\n\nThe file name in question is " +
                             path);
    EXPECT_TRUE(buffer.spoolPath().empty());
}

TEST(PageBufferText, CentringRoundsHalvesToEvenAndCutsAtTheWidth) {
    struct Case {
        std::string text;
        int width;
        std::string expected;
    };
    // The centre c is width / 2 and the start column is c minus length / 2, each rounded half to
    // even; the start is 1-based, so text begins at index start - 1.
    const Case cases[] = {
        {"ABC", 10, "   ABC    "},   // c 5, start 3.5 -> 4
        {"ABCDE", 10, " ABCDE    "}, // start 2.5 -> 2
        {"ABC", 11, "   ABC     "},  // c 5.5 -> 6, start 4.5 -> 4
        {"ABC", 9, " ABC     "},     // c 4.5 -> 4, start 2.5 -> 2
        {"ABCDEFGHIJKL", 10, "ABCDEFGHIJ"},
        {"", 4, "    "},
    };
    for (const Case& c : cases) EXPECT_EQ(centreText(c.text, c.width), c.expected) << c.text;
    // Centre 66.5 rounds to 66.
    EXPECT_EQ(centreText("Title", 133).find("Title"), 63u); // c 66, start 63.5 -> 64

    std::string line(6, ' ');
    // Column 5 is 1-based, so the text starts at index 4 and is cut at the line's end.
    overlayText(line, "XYZ", 5);
    EXPECT_EQ(line, "    XY");
    // A column past the line's end leaves it unchanged.
    overlayText(line, "Q", 7);
    EXPECT_EQ(line, "    XY");
}

TEST(PageBufferText, LineWidthOfEachReport) {
    // Indexed by report number 0 to 11; -1 at both ends.
    const int widths[] = {-1, 133, 85, 85, 138, 85, 132, 85, 85, 80, 110, -1};
    for (int n = 0; n <= 11; ++n) EXPECT_EQ(reportLineWidth(reportNoFromNumber(n)), widths[n]) << n;
    // The extra flag gives Movement a width of 146.
    EXPECT_EQ(reportLineWidth(ReportNo::Movement, true), 146);
}

} // namespace
} // namespace vardelin
