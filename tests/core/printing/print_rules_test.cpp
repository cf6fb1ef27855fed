/*
 * Checks the page-layout rules and the page printer. Margin clamping, font fitting and page-number
 * substitution are tested as pure functions against worked cases. A scripted generator then fills
 * a PageBuffer, and printReportPages lays it onto a recording surface. The print helper connects
 * generator, buffer and surface in a fixed order: generator set, report prepared, pages printed,
 * report closed. It returns the drawn pages, the progress texts and the page count for comparison.
 */
#include "printing/print_rules.h"
#include "printing/report_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vardelin {
namespace {

// Each expected margin is the configured one less the unprintable strip, floored at 57. In the
// last case 360 − 300 gives 60, while 100 − 50 = 50 is lifted to 57.
TEST(PrintRules, EffectiveMarginsKeepThePrinterEdgeAndOneMillimetre) {
    struct Case {
        Margins configured;
        Margins unprintable;
        Margins expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {57, 57, 57, 57}},
        {{720, 720, 720, 720}, {0, 0, 300, 0}, {720, 720, 420, 720}},
        // A margin inside the unprintable strip leaves the printer's own edge.
        {{100, 720, 200, 720}, {300, 0, 200, 700}, {57, 720, 57, 57}},
        {{360, 400, 1440, 100}, {300, 300, 0, 50}, {60, 100, 1440, 57}},
    };
    for (const Case& c : cases) {
        const Margins m = effectiveMargins(c.configured, c.unprintable);
        EXPECT_EQ(m.top, c.expected.top);
        EXPECT_EQ(m.bottom, c.expected.bottom);
        EXPECT_EQ(m.left, c.expected.left);
        EXPECT_EQ(m.right, c.expected.right);
    }
}

// The cases agree with points = 12 × available ÷ (zeroWidth × lineWidth), cut to one decimal and
// held between 4 and 12; for the first case, 12 × 10000 ÷ 12240 = 9.80.
TEST(PrintRules, FontSizeFillsTheWidthInTenthsBetweenFourAndTwelvePoints) {
    struct Case {
        double available;
        double zeroWidth;
        int lineWidth;
        double points;
    };
    const Case cases[] = {
        {10000, 144, 85, 9.8},   // 9.80...
        {10000, 144, 146, 5.7},  // 5.70...
        {3500, 144, 146, 4.0},   // 1.99... held at the smallest size
        {15000, 144, 80, 12.0},  // 15.6 held at the largest
        {11520, 144, 80, 12.0},  // exactly 12
        {14400, 144, 133, 9.0},  // 9.02 down to 9.0
        {16200, 144, 133, 10.1}, // 10.149...
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        EXPECT_DOUBLE_EQ(fitPrintFontSize(c.available, c.zeroWidth, c.lineWidth), c.points);
    }
}

// The two-character mark is overwritten in place, so "Page 12" also covers the five blanks after
// it and the line keeps its 133 characters. The progress text puts two spaces before the number
// whatever its width.
TEST(PrintRules, PageNumberIsWrittenOverTheMarkAndProgressNamesThePage) {
    std::string line(133, ' ');
    line.replace(124, 2, "\\p");
    const std::string page12 = headerLineForPage(line, 12);
    EXPECT_EQ(page12.size(), 133u);
    EXPECT_EQ(page12.substr(124, 7), "Page 12");
    EXPECT_EQ(page12.substr(131), "  ");
    // Past the end of the line the line grows; no mark, no change.
    EXPECT_EQ(headerLineForPage("Title \\p", 1234), "Title Page 1234");
    EXPECT_EQ(headerLineForPage("Register - ABC", 3), "Register - ABC");

    EXPECT_EQ(printingPageText(3), "Printing Page  3, Please Wait...");
    EXPECT_EQ(printingPageText(12), "Printing Page  12, Please Wait...");
}

// Sections of body lines; a line "FF0" is a page-break record.
class Script : public ReportGenerator {
public:
    std::vector<std::vector<std::string>> sections;
    void setup(PageBuffer& b) override { b.lineWidth = 20; }
    // The expected pages show section 1 printing under headerLines[1] and section 2 under
    // headerLines[2]; generationDone is set only after every section is written.
    void body(PageBuffer& b) override {
        b.headerLines[1] = {"Head one \\p", "cols"};
        b.headerLines[2] = {"Summary \\p"};
        for (std::size_t s = 0; s < sections.size(); ++s) {
            b.section = static_cast<std::int16_t>(s + 1);
            for (const std::string& line : sections[s])
                line == "FF0" ? b.writePageBreak() : (void)b.WriteLine(line);
        }
        b.generationDone = true;
    }
};

// Records each page's lines; each line is 10 high.
class Pages : public PageSurface {
public:
    std::vector<std::vector<std::string>> pages;
    int refuseFrom = 0; // refuse starting this page (1-based); 0 never
    double lineHeight() const override { return 10; }
    bool startPage(bool first) override {
        // The surface expects first to be true exactly when no page has been started yet.
        EXPECT_EQ(first, pages.empty());
        // With refuseFrom 2, page 1 is accepted and every later start returns false.
        if (refuseFrom && int(pages.size()) + 1 >= refuseFrom) return false;
        pages.emplace_back();
        return true;
    }
    void drawLine(double y, std::string_view text) override {
        // Lines must arrive in order at y = 0, 10, 20, … from the page top, header lines included,
        // with no gaps.
        EXPECT_EQ(y, 10.0 * pages.back().size());
        pages.back().emplace_back(text);
    }
};

struct Printout {
    Status status;
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> progress;
    int pagesCounted = 0;
};

// usableHeight is the page height handed to printReportPages, refuseFrom goes to the surface, and
// the callback collects each progress text in order.
Printout print(std::vector<std::vector<std::string>> sections, double usableHeight,
               int refuseFrom = 0) {
    Script script;
    script.sections = std::move(sections);
    PageBuffer buffer;
    buffer.setGenerator(&script);
    buffer.reportNo = ReportNo::ListAssets;
    buffer.selectionAccepted = true;
    buffer.PrepareReport();
    Pages surface;
    surface.refuseFrom = refuseFrom;
    Printout run;
    PagesPrinted printed;
    run.status = printReportPages(
        buffer, surface, usableHeight,
        [&run](const std::string& text) { run.progress.push_back(text); }, &printed);
    buffer.CloseReport();
    run.pages = surface.pages;
    run.pagesCounted = printed.pages;
    return run;
}

using PageList = std::vector<std::vector<std::string>>;

TEST(ReportPages, BreaksWhenTheNextLineWouldReachTheBottomAndRepeatsTheHeaders) {
    // 50 high: a line fits while y + 10 < 50, so four lines a page.
    const Printout run = print({{"a", "b", "c", "d", "e"}}, 50);
    ASSERT_TRUE(run.status.ok()) << run.status.message;
    EXPECT_EQ(run.pages, (PageList{{"Head one Page 1", "cols", "a", "b"},
                                   {"Head one Page 2", "cols", "c", "d"},
                                   {"Head one Page 3", "cols", "e"}}));
    EXPECT_EQ(run.pagesCounted, 3);
    // One general progress text comes first, then one per page started.
    EXPECT_EQ(run.progress, (std::vector<std::string>{" Printing, Please Wait... ",
                                                      "Printing Page  1, Please Wait...",
                                                      "Printing Page  2, Please Wait...",
                                                      "Printing Page  3, Please Wait..."}));
}

TEST(ReportPages, SectionChangesAndPageBreakRecordsStartNewPages) {
    // A height of 1000 leaves room for every line, so each new page here comes from the FF0 record
    // or from the move to section 2, whose header is a single line.
    const Printout run = print({{"a", "FF0", "b"}, {"s1", "s2"}}, 1000);
    ASSERT_TRUE(run.status.ok());
    EXPECT_EQ(run.pages, (PageList{{"Head one Page 1", "cols", "a"},
                                   {"Head one Page 2", "cols", "b"},
                                   {"Summary Page 3", "s1", "s2"}}));
}

TEST(ReportPages, ARefusedPageStopsThePrintingWithThePagesSoFar) {
    // Refusing page 2 keeps page 1 as drawn and yields the cancelled error.
    const Printout run = print({{"a", "b", "c", "d", "e"}}, 50, 2);
    EXPECT_EQ(run.status.error, errors::cancelled);
    EXPECT_EQ(run.pages, (PageList{{"Head one Page 1", "cols", "a", "b"}}));
}

TEST(ReportPages, AReportWithoutBodyLinesPrintsNoPage) {
    // A single empty section produces only header lines, and headers alone start no page.
    const Printout run = print({{}}, 50);
    EXPECT_TRUE(run.status.ok());
    EXPECT_TRUE(run.pages.empty());
}

} // namespace
} // namespace vardelin
