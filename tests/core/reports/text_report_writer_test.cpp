/*
 * Tests how a report is turned into text: reportLinesAsText, the text file and stream writers,
 * reportIsEmpty, textFileStartFolder and blankPageMark. Stub generators drive a PageBuffer. setup
 * sets the widths, with lineWidth -1 when the selection is not accepted. body is called again and
 * again: on its first call it sets each section's header lines, then writes lines and page breaks,
 * and it sets generationDone when it is finished. The expected text has each section's headers
 * once before its lines, page marks blanked and page breaks dropped. Refused runs never call the
 * generator.
 */
#include "reports/text_report_writer.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace vardelin {
namespace {

// Two sections, a page break inside the first, a page mark at the end of
// section 1's first header line and in the middle of section 2's; two lines
// per call.
class TwoSections : public ReportGenerator {
public:
    // Counting body calls lets tests show that a refused run never generated and where a cancel
    // took effect.
    int calls = 0;
    void setup(PageBuffer& b) override {
        b.frozenWidth = 42;
        b.lineWidth = b.selectionAccepted ? 20 : -1;
    }
    void body(PageBuffer& b) override {
        ++calls;
        // Section 0 marks the first call. It sets the headers of both sections, moves to section 1
        // and writes a1, a page break and a2, then returns so that the rest comes on the second
        // call.
        if (b.section == 0) {
            b.headerLines[1] = {"Title           ab\\p", "Code"};
            b.headerLines[2] = {"Summary \\pXYZ"};
            b.section = 1;
            b.WriteLine("a1");
            b.writePageBreak();
            b.WriteLine("a2");
            return;
        }
        // This check is made at the start of the second call: a cancel asked after the first call
        // ends generation without TOTAL or section 2.
        if (b.cancelRequested) {
            b.generationDone = true;
            return;
        }
        b.WriteLine("TOTAL");
        // TOTAL belongs to section 1. Moving to section 2 before s1 places section 2's header
        // between TOTAL and s1 in kExpected.
        b.section = 2;
        b.WriteLine("s1");
        b.WriteLine("s2\xE9"); // a Windows-1252 byte, written as it is
        b.generationDone = true;
    }
};

// The buffer holds a pointer to the generator member, so the two are made and destroyed together
// in one Report.
struct Report {
    TwoSections generator;
    PageBuffer buffer;
    test::ScriptedPrompter prompter;
    Report() {
        buffer.setGenerator(&generator);
        buffer.reportNo = ReportNo::DepreciationSchedule;
        buffer.selectionAccepted = true;
    }
};

// The page mark and the character after it become three spaces: "Summary \\pXYZ" gives "Summary
// YZ". At the end of a line only two characters are left, so "ab\\p" gives "ab" and two spaces.
// The page break between a1 and a2 leaves no line.
const std::vector<std::string> kExpected = {
    "Title           ab  ", "Code", "a1", "a2", "TOTAL", "Summary    YZ", "s1", "s2\xE9",
};

TEST(TextReportWriter, HeadersOncePerSectionPageMarkBlankedNoPageBreaks) {
    Report r;
    Status s;
    EXPECT_EQ(reportLinesAsText(r.buffer, r.prompter, &s), kExpected);
    EXPECT_TRUE(s.ok()) << s.message;
    // An empty spool path shows the buffer was closed after the run.
    EXPECT_TRUE(r.buffer.spoolPath().empty()); // closed at the end
}

TEST(TextReportWriter, FileHasCrLfLinesAndReplacesAnEarlierOne) {
    Report r;
    test::TempDir dir;
    const std::string path = dir.file("REPORT.TXT");
    // The longer earlier content must be gone, not partly overwritten, for the exact byte
    // comparison to hold.
    test::writeFileBytes(path, "old contents that are longer than nothing");
    Status s = writeReportToTextFile(r.buffer, path, r.prompter);
    ASSERT_TRUE(s.ok()) << s.message;
    std::string expected;
    // Every line ends in CR LF, the last one included.
    for (const auto& line : kExpected) expected += line + "\r\n";
    EXPECT_EQ(test::readFileBytes(path), expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator{}),
              1); // no temporary left beside it

    Report again;
    std::ostringstream out;
    // The stream writer, run on a fresh Report, gives the same bytes as the file.
    ASSERT_TRUE(writeReportToStream(again.buffer, out, again.prompter).ok());
    EXPECT_EQ(out.str(), expected);
}

TEST(TextReportWriter, CancelledRunKeepsTheLinesSoFar) {
    Report r;
    test::TempDir dir;
    const std::string path = dir.file("PART.TXT");
    // The hook runs while the output waits on the generator. Once the first body call is done it
    // asks to cancel, so the file keeps the headers, a1 and a2, and the Status is
    // errors::cancelled.
    r.buffer.letUiBreathe = [&r] {
        if (r.generator.calls == 1) r.buffer.cancelRequested = true;
    };
    Status s = writeReportToTextFile(r.buffer, path, r.prompter);
    EXPECT_EQ(s.error, errors::cancelled);
    EXPECT_EQ(test::readFileBytes(path), "Title           ab  \r\nCode\r\na1\r\na2\r\n");
}

TEST(TextReportWriter, NothingWrittenWithoutAReport) {
    test::TempDir dir;
    const std::string path = dir.file("NONE.TXT");

    Report notAccepted;
    // An unaccepted selection returns cancelled and never calls the generator.
    notAccepted.buffer.selectionAccepted = false;
    EXPECT_EQ(writeReportToTextFile(notAccepted.buffer, path, notAccepted.prompter).error,
              errors::cancelled);
    EXPECT_EQ(notAccepted.generator.calls, 0);

    Report badNumber;
    // Report number 11 is refused with "Report not available", leaving lineWidth at -1 and
    // creating no file.
    badNumber.buffer.reportNo = reportNoFromNumber(11);
    Status s = writeReportToTextFile(badNumber.buffer, path, badNumber.prompter);
    EXPECT_EQ(s.message, "Report not available");
    EXPECT_EQ(badNumber.buffer.lineWidth, -1);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Header lines, then one record per call: "FF" a page-break record, any other
// text a line.
class OneRecordPerCall : public ReportGenerator {
public:
    explicit OneRecordPerCall(std::vector<std::string> records) : records_(std::move(records)) {}
    int calls = 0;
    void setup(PageBuffer& b) override { b.lineWidth = b.selectionAccepted ? 20 : -1; }
    void body(PageBuffer& b) override {
        ++calls;
        if (b.section == 0) {
            b.headerLines[1] = {"Title", "Code"};
            b.section = 1;
            next_ = 0;
        }
        // Each call handles at most one record: "FF" writes a page break, and any other text, even
        // an empty one, writes a line.
        if (next_ < records_.size()) {
            if (records_[next_] == "FF")
                b.writePageBreak();
            else
                b.WriteLine(records_[next_]);
            ++next_;
        }
        // Done is set in the same call as the last record, so an empty list finishes on the first
        // call.
        b.generationDone = next_ == records_.size();
    }

private:
    std::vector<std::string> records_;
    std::size_t next_ = 0;
};

// Empty is a run that writes no line after the header lines every run sets
// up; it is found out from the report's first line, and an output then
// starts the report afresh.
TEST(TextReportWriter, EmptyReportHasNoLineBeyondItsHeaders) {
    // Traces: with no records, one call finishes empty. "FF","FF" takes two calls with only page
    // breaks, so it is empty. In the third case the empty text on call 2 is the first line, and
    // call 3 looks past it. "a" is found on call 1 and looked past on call 2.
    const struct {
        std::vector<std::string> records;
        bool empty;
        int calls; // generator calls: the first line, and the look past it
    } cases[] = {
        {{}, true, 1},
        {{"FF", "FF"}, true, 2},
        {{"FF", "", "x", "y", "z"}, false, 3},
        {{"a", "b", "c", "d"}, false, 2},
    };
    for (const auto& c : cases) {
        OneRecordPerCall generator(c.records);
        PageBuffer buffer;
        buffer.setGenerator(&generator);
        buffer.reportNo = ReportNo::CapitalProfits;
        buffer.selectionAccepted = true;
        test::ScriptedPrompter prompter;
        EXPECT_EQ(reportIsEmpty(buffer, prompter), c.empty) << c.records.size();
        EXPECT_EQ(generator.calls, c.calls) << c.records.size();
        EXPECT_TRUE(buffer.spoolPath().empty());
    }

    Report full;
    // reportIsEmpty leaves the buffer so that a full run on it afterwards still yields kExpected.
    EXPECT_FALSE(reportIsEmpty(full.buffer, full.prompter));
    EXPECT_EQ(reportLinesAsText(full.buffer, full.prompter), kExpected);

    Report notAccepted;
    notAccepted.buffer.selectionAccepted = false;
    // Refused reports count as not empty, and neither one calls its generator.
    EXPECT_FALSE(reportIsEmpty(notAccepted.buffer, notAccepted.prompter));
    Report badNumber;
    badNumber.buffer.reportNo = reportNoFromNumber(11);
    EXPECT_FALSE(reportIsEmpty(badNumber.buffer, badNumber.prompter));
    EXPECT_EQ(notAccepted.generator.calls + badNumber.generator.calls, 0);
}

TEST(TextReportWriter, FileThatCannotBeCreated) {
    test::TempDir dir;
    // The paths are a file in a folder that does not exist and a path that is itself a folder.
    // Both are refused before any generation, with lineWidth at -1.
    for (const std::string& path : {dir.file("missing/R.TXT"), dir.path()}) {
        Report r;
        Status s = writeReportToTextFile(r.buffer, path, r.prompter);
        EXPECT_FALSE(s.ok());
        // rfind at position 0 tests for the prefix, and the system's error text follows it.
        EXPECT_EQ(s.message.rfind("Can not open output file " + path + "\nDue to error ", 0), 0u)
            << s.message;
        EXPECT_EQ(r.generator.calls, 0);
        EXPECT_EQ(r.buffer.lineWidth, -1);
    }
}

// The chooser starts in the work directory; one it cannot enter is told and
// the program's folder is used instead.
TEST(TextReportWriter, ChooserStartFolder) {
    test::TempDir dir;
    test::writeFileBytes(dir.file("plain"), "x");
    const std::string program = dir.path() + "/";
    {
        test::ScriptedPrompter p;
        // A usable work directory is returned as it is, with no message.
        EXPECT_EQ(textFileStartFolder(dir.path(), program, p), dir.path());
        EXPECT_TRUE(p.shown.empty());
    }
    for (const std::string& work : {dir.file("missing"), dir.file("plain")}) {
        test::ScriptedPrompter p;
        EXPECT_EQ(textFileStartFolder(work, program, p), program);
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_EQ(p.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(p.shown[0].text.rfind("Can not access " + work + "\n", 0), 0u) << p.shown[0].text;
        // The warning carries more text after the newline than the prefix alone.
        EXPECT_GT(p.shown[0].text.size(), ("Can not access " + work + "\n").size());
    }
}

TEST(TextReportWriter, PageMarkBlanking) {
    EXPECT_EQ(blankPageMark("ab\\pcd"), "ab   d");
    EXPECT_EQ(blankPageMark("ab\\p"), "ab  "); // stops at the end of the line
    EXPECT_EQ(blankPageMark("no mark"), "no mark");
    // The first mark and the character after it, here the second backslash, are blanked, which
    // leaves the final "p".
    EXPECT_EQ(blankPageMark("\\p\\p"), "   p"); // the first mark only
}

} // namespace
} // namespace vardelin
