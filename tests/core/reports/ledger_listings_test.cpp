/*
 * Tests three plain listings: the ledgers in the work area, the keys in records and the
 * familiarisation text. Each test builds entities or files through ReportFixture, constructs a
 * generator and reads it through run, which returns the body records and checks the line width the
 * report declared. Page 1's header lines are then checked in headers[1]. Read failures surface as
 * messages collected in prompter.shown, and a refused selection leaves PageBuffer's lineWidth at
 * -1.
 */
#include "reports/ledger_listings.h"

#include "report_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace vardelin {
namespace {

using test::ReportFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kToday = "15/03/2026";
// The record a printed page break becomes: a form feed followed by a NUL byte.
const std::string kPageBreak{'\x0C', '\0'};

class LedgerTest : public ReportFixture {
protected:
    // Starts from the fixture's yearControl, sets only the register title, and makes the entity
    // under that code.
    Entity& makeTitled(const std::string& code, const std::string& title) {
        Control c = yearControl();
        c.registerTitle = title;
        return make(code, c);
    }

    // Every record the generator wrote, page breaks included, as an output
    // reads them.
    std::vector<std::string> run(ReportGenerator& generator, int expectedWidth,
                                 bool screenMode = false) {
        // lineWidth is checked after the whole report has been read, so it holds the width the
        // generator declared for this run.
        const std::vector<std::string> lines = texts(readReport(generator, screenMode));
        EXPECT_EQ(lineWidth, expectedWidth);
        return lines;
    }

    ReportContext context() { return {entity(), settings, options, search, prompter}; }

    // A line of `length` blanks with texts laid over it at 1-based columns.
    static std::string laid(int length, std::initializer_list<std::pair<int, std::string>> parts) {
        std::string line(static_cast<std::size_t>(length), ' ');
        // Columns are 1-based, so each text replaces from column - 1; a later part overwrites an
        // earlier one where they overlap.
        for (const auto& [column, text] : parts) line.replace(column - 1, text.size(), text);
        return line;
    }
};

// ---- Report 3: ledgers in the work area ----

TEST_F(LedgerTest, EntityListingHeadersAndOneLinePerEntityInNameOrder) {
    makeTitled("HJ", "Harbour Joinery Pty Ltd");
    makeTitled("ab", "Alpine Bakery");
    makeTitled("ZZ", "");
    ReportContext ctx = context();
    EntityListingGenerator listing(ctx);
    const auto lines = run(listing, 85);

    // Seven header lines: title with page mark, blank, report name, print date, blank, column
    // heads and the rule.
    ASSERT_EQ(headers[1].size(), 7u);
    // "Harbour Joinery Pty Ltd" (23) centred on 85: centre 42, start 30
    // (30.5 to even); the page mark at column 77.
    EXPECT_EQ(headers[1][0], laid(85, {{30, "Harbour Joinery Pty Ltd"}, {77, "\\p"}}));
    EXPECT_EQ(headers[1][1], std::string(85, ' '));
    // The 37-character name centred on 85 gives 42 - 18.5 = 23.5, rounded to even 24; the
    // 21-character date line gives 31.5, rounded to 32.
    EXPECT_EQ(headers[1][2], laid(85, {{24, "Listing of Asset Ledgers in Work Area"}}));
    EXPECT_EQ(headers[1][3], laid(85, {{32, "Printed on 15/03/2026"}}));
    EXPECT_EQ(headers[1][4], std::string(85, ' '));
    EXPECT_EQ(headers[1][5], "Code       Register");
    // The rule is 78 wide here on an 85-column page, and also in the key listing on 80.
    EXPECT_EQ(headers[1][6], std::string(78, '='));

    // Codes in capitals; an empty title leaves the column blank.
    EXPECT_THAT(lines, ElementsAre(laid(75, {{1, "AB"}, {12, "Alpine Bakery"}}),
                                   laid(75, {{1, "HJ"}, {12, "Harbour Joinery Pty Ltd"}}),
                                   laid(75, {{1, "ZZ"}})));
    // The open entity's own title is untouched by reading the others.
    EXPECT_EQ(entity().control.registerTitle, "Harbour Joinery Pty Ltd");
}

TEST_F(LedgerTest, EntityRangeIsInclusiveAndIgnoresCase) {
    makeTitled("HJ", "Harbour");
    makeTitled("AB", "Alpine");
    makeTitled("HK", "Hook");
    makeTitled("ZZ", "Zenith");
    // Each case gives inclusive, case-blind bounds and the codes expected in name order; "HJA" to
    // "Z" keeps only HK, since HJ sorts before HJA and ZZ after Z.
    const struct {
        std::string from, to;
        std::vector<std::string> codes;
    } cases[] = {
        {std::string(1, '\0'), std::string(1, '\xFF'), {"AB", "HJ", "HK", "ZZ"}},
        {"hj", "HK", {"HJ", "HK"}},
        {"B", "hj", {"HJ"}},
        {"HJA", "Z", {"HK"}},
        {"ZZZ", std::string(1, '\xFF'), {}},
    };
    for (const auto& c : cases) {
        options.reportFromEntity = c.from;
        options.reportToEntity = c.to;
        ReportContext ctx = context();
        EntityListingGenerator listing(ctx);
        std::vector<std::string> codes;
        // The code sits in the first ten columns; trimming the padding leaves the bare code to
        // compare.
        for (const std::string& line : run(listing, 85)) codes.push_back(trim(line.substr(0, 10)));
        EXPECT_EQ(codes, c.codes) << c.from << " to " << c.to;
    }
}

TEST_F(LedgerTest, EntityListingOfAnEmptyWorkAreaHasOnlyItsHeaders) {
    makeTitled("HJ", "Harbour");
    // HJ is not in this new, empty folder, so only the headers print and no message is shown.
    settings.workDirectory = dir.path() + "/empty";
    std::filesystem::create_directory(settings.workDirectory);
    ReportContext ctx = context();
    EntityListingGenerator listing(ctx);
    EXPECT_THAT(run(listing, 85), IsEmpty());
    EXPECT_EQ(headers[1].size(), 7u);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LedgerTest, UnreadableControlFileEndsTheListingWithItsError) {
    makeTitled("AB", "Alpine");
    makeTitled("HJ", "Harbour");
    // With this empty file in the fixture's directory, the listing keeps AB, then ends without
    // reaching HJ, showing End of File once as an error.
    test::writeFileBytes(dir.file("CONCX.DAM"), "");
    ReportContext ctx = context();
    EntityListingGenerator listing(ctx);
    const auto lines = run(listing, 85);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 2), "AB");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter.shown[0].text, "End of File");
}

// ---- Report 9: keys in records ----

TEST_F(LedgerTest, KeyListingShowsRecordNumberAndCodeAndCarriesThePreviousCode) {
    Control c = yearControl();
    c.registerTitle = "Harbour Joinery Pty Ltd";
    Entity& e = make("HJ", c);
    // The three codes land in records 1 to 3 in this order.
    for (const char* code : {"P1", "LONGCODE", "B7"}) add(e, asset(code));

    // Records 4 and 5 are past the end of the file: their reads fail quietly.
    ReportContext ctx = context();
    // Five records are asked for against three; the last code read is carried into the lines for
    // records 4 and 5.
    KeyListingGenerator keys(ctx, 5);
    const auto lines = run(keys, 80);
    ASSERT_EQ(headers[1].size(), 7u);
    // Centring on 80: the 23-character title gives 40 - 11.5 = 28.5, rounded to even 28; the page
    // mark sits eight columns from the right edge, 72 here as 77 on 85.
    EXPECT_EQ(headers[1][0], laid(80, {{28, "Harbour Joinery Pty Ltd"}, {72, "\\p"}}));
    EXPECT_EQ(headers[1][2], laid(80, {{30, "List Keys in Records"}}));
    EXPECT_EQ(headers[1][3], laid(80, {{30, "Printed on 15/03/2026"}}));
    EXPECT_EQ(headers[1][5], "Record     Key Code");
    EXPECT_EQ(headers[1][6], std::string(78, '='));
    EXPECT_THAT(lines, ElementsAre(laid(40, {{1, "00001"}, {10, "P1"}}),
                                   laid(40, {{1, "00002"}, {10, "LONGCODE"}}),
                                   laid(40, {{1, "00003"}, {10, "B7"}}),
                                   laid(40, {{1, "00004"}, {10, "B7"}}),
                                   laid(40, {{1, "00005"}, {10, "B7"}})));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LedgerTest, KeyListingCountIsKeptWithinRecordNumbers) {
    Entity& e = make("HJ", yearControl());
    add(e, asset("P1"));
    ReportContext ctx = context();
    // Zero and negative counts both produce no lines.
    KeyListingGenerator none(ctx, 0);
    EXPECT_THAT(run(none, 80), IsEmpty());
    KeyListingGenerator negative(ctx, -3);
    EXPECT_THAT(run(negative, 80), IsEmpty());
    // A count beyond the 16-bit record numbers stops at the last of them
    // rather than filling the disk with copies of the last code.
    KeyListingGenerator huge(ctx, 1000000);
    const auto lines = run(huge, 80);
    // 32767 is the largest record number, so exactly that many lines come out, the last still
    // carrying P1.
    ASSERT_EQ(lines.size(), 32767u);
    EXPECT_EQ(lines.back(), laid(40, {{1, "32767"}, {10, "P1"}}));
}

// ---- Report 8: the familiarisation exercise ----

class FamiliarisationTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The trailing slash matters because the file name is appended directly to this folder.
        settings.programFolder = dir.path() + "/program/";
        std::filesystem::create_directory(settings.programFolder);
    }
};

TEST_F(FamiliarisationTest, FormFeedLinesBreakThePageOrRuleTheScreen) {
    // Mixes CRLF and LF endings, a form feed leading a line of text, a form feed alone, blank
    // lines and a last line with no ending.
    test::writeFileBytes(settings.programFolder + "vdfam.txt",
                         "Welcome\r\n  indented\r\n\x0CStep 2\r\nplain\n\x0C\n\nlast");
    FamiliarisationGenerator generator(settings, prompter);

    // A leading form feed becomes a page-break record, and any rest of its line follows as a line
    // of its own; endings are stripped and blank lines kept.
    const auto printed = run(generator, 85, false);
    // "VARDELIN FAMILIARISATION EXERCISE" (33) centred on 85 starts at 26.
    EXPECT_THAT(headers[1], ElementsAre(laid(85, {{26, "VARDELIN FAMILIARISATION EXERCISE"}}),
                                        laid(85, {{26, std::string(33, '=')}})));
    EXPECT_THAT(printed, ElementsAre("Welcome", "  indented", kPageBreak, "Step 2", "plain",
                                     kPageBreak, "", "", "last"));

    // On screen the break is drawn as a rule of 79 equals signs; the same generator is run a
    // second time.
    const std::string rule(79, '=');
    EXPECT_THAT(run(generator, 85, true), ElementsAre("Welcome", "  indented", rule, "Step 2",
                                                      "plain", rule, "", "", "last"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(FamiliarisationTest, MissingFileGivesFileNotFoundAndAnEmptyReport) {
    FamiliarisationGenerator generator(settings, prompter);
    EXPECT_THAT(run(generator, 85), IsEmpty());
    // This report's header holds only the title and its underline.
    EXPECT_EQ(headers[1].size(), 2u);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter.shown[0].text, "File Not Found");
}

TEST_F(LedgerTest, RefusedSelectionGivesNoLineWidth) {
    FamiliarisationGenerator generator(settings, prompter);
    PageBuffer buffer;
    buffer.setGenerator(&generator);
    // With the selection refused, PrepareReport leaves lineWidth at -1 rather than any report
    // width.
    buffer.selectionAccepted = false;
    buffer.PrepareReport();
    EXPECT_EQ(buffer.lineWidth, -1);
}

} // namespace
} // namespace vardelin
