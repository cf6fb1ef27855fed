/*
 * Checks the depreciation schedule generator by running it through the shared report fixture and
 * reading back its lines, each tagged with a section: body lines are section 1 and reconciliation
 * summary lines section 2. Each test builds a register with makeRegister, adds assets and sets the
 * fixture's options before calling run, which also copies the generator's grand totals into grand.
 * Whole reports are compared with stored reference texts. Other tests parse the fixed-width
 * columns to compare totals with detail sums, or check grouping, description splitting, memo
 * lines, asset selection and the incremental call protocol.
 */
#include "reports/depreciation_schedule.h"

#include "foundation/amounts.h"
#include "report_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace vardelin {
namespace {

using test::ReportFixture;
using Line = test::ReportLine;

// Options, search and headers are used here without qualification and keep their values across run
// calls in one test, which the tests that run several times rely on.
class ScheduleTest : public ReportFixture {
protected:
    // Starts from the fixture's control for the register type and rounding code and turns cost
    // centres on. Centre 1 is named Workshop and centre 2 Office: array index 0 is centre 1, as
    // the heading "Cost centre [1] - Workshop" below shows. Tests that need a new register in one
    // run pass their own code instead of HJ.
    Entity& makeRegister(const std::string& type = "O", const std::string& rounding = "Y",
                         int abbreviated = 0, const std::string& code = "HJ") {
        Control c = reportControl(type, rounding);
        c.taxFileNumber = "123 456 789";
        c.abbreviatedReports = static_cast<std::int16_t>(abbreviated);
        c.costCentresActive = YesNo::Yes;
        c.costCentreName[0] = "Workshop";
        c.costCentreName[1] = "Office";
        return makeReportRegister(code, c);
    }

    // Each run replaces grand through the callback and checks that the report is 133 characters
    // wide, so the abbreviated layout is held to the same width as the full one.
    std::vector<Line> run(bool screenMode = false) {
        std::vector<Line> lines = runReport<DepreciationScheduleGenerator>(
            entity(), screenMode, [&](const auto& g) { grand = g.grandTotals(); });
        EXPECT_EQ(lineWidth, 133);
        return lines;
    }

    // Two cost centres and two classifications among the mixed assets.
    void addMixed(Entity& e) {
        // Each pair is the cost centre, then the classification, of one asset. The assets come out
        // as K01 to K07 in pair order, so K01, K04 and K06 sit in cost centre 2 and K02, K04 and
        // K07 in classification 2, as the range test expects.
        for (const Asset& a :
             mixedAssets({{{2, 1}, {1, 2}, {1, 1}, {2, 2}, {1, 1}, {2, 1}, {1, 2}}}))
            add(e, a);
    }

    // Written only by run's callback, so after a run it holds that run's totals.
    DepreciationScheduleGenerator::Totals grand{};
};

// The report as an output would show it once: each section's header lines,
// then its body lines; a page-break record shows as "<page break>".
std::string reportText(const std::array<std::vector<std::string>, 3>& headers,
                       const std::vector<Line>& lines) {
    // Headers print whenever a line's section differs from the previous line's. Because section
    // starts at 0, a report whose first line is section 1 gets section 1's headers first.
    std::string out;
    int section = 0;
    for (const Line& l : lines) {
        if (l.section != section) {
            section = l.section;
            for (const std::string& h : headers[static_cast<std::size_t>(section)]) out += h + "\n";
        }
        out += PageBuffer::isPageBreak(l.text) ? std::string("<page break>") : l.text;
        out += "\n";
    }
    return out;
}

// Compares with a reference file beside this test. The references were
// checked line by line against the layout; VARDELIN_REGENERATE=1 rewrites
// them, after which every changed line must be checked again by hand.
void expectMatchesReference(const std::string& actual, const std::string& name) {
    // Built from __FILE__, so the reference is found in the source tree whatever folder the test
    // runs from.
    const std::string path =
        (std::filesystem::path(__FILE__).parent_path() / "schedule_reference" / name).string();
    // getenv only tests whether the variable is set, so any value rewrites the file, and the test
    // then passes without comparing.
    if (std::getenv("VARDELIN_REGENERATE")) {
        // Binary mode writes and reads bytes unchanged, so line endings compare exactly.
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // ASSERT_TRUE returns only from this helper; the calling test has already failed by then.
    ASSERT_TRUE(in) << "missing reference " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str())
        << "The schedule differs from " << path << ".\nIf the change is intended, regenerate with"
        << "\n  VARDELIN_REGENERATE=1 ctest -R ScheduleTest.Reference   (from the build folder)"
        << "\nand check every changed line by hand against the layout.";
}

// Tax book, full layout, whole dollars: prime cost with private use, a rate
// cut to four characters, diminishing value, a written-off addition with a
// description split at its last blank, a sale at a loss; the private-use
// adjustment, the tax grand total and the reconciliation summary.
TEST_F(ScheduleTest, ReferenceFullLayoutTaxBook) {
    // Default arguments: register type O and rounding Y, which the heading calls the tax book in
    // whole dollars, full layout.
    Entity& e = makeRegister();
    Asset a1 = plant("A1", 10000, 12.25f, 1, "01/07/2024");
    // Twenty percent private use on A1 produces the private-use adjustment in the reference.
    a1.privateUsePercent = 20;
    add(e, a1);
    add(e, plant("B2", 4000, 25, 2, "01/07/2024"));
    Asset c3 = plant("C3", 500, 100, 4, "01/09/2025");
    // Thirty characters, longer than the 22-character description field, so it splits at its last
    // blank.
    c3.description = "Bandsaw blade set with grinder";
    add(e, c3);
    add(e, sold(plant("D4", 2000, 10, 1, "01/07/2024"), "31/12/2025", 1000));
    // With reconciliation on, the report gains section 2 lines, whose headers reportText also
    // writes.
    options.reportPrintReconciliation = YesNo::Yes;
    options.reportShowTodaysDate = YesNo::Yes;
    const std::vector<Line> lines = run();
    expectMatchesReference(reportText(headers, lines), "full_tax.txt");
}

// Book value register, abbreviated layout, dollars and cents, sorted by cost
// centre and classification with subtotals and a new page per cost centre:
// a leased asset's memo, no tax lines.
TEST_F(ScheduleTest, ReferenceAbbreviatedBookValueGrouped) {
    // Type B, rounding N, abbreviated 1: book values in dollars and cents in the abbreviated
    // layout.
    Entity& e = makeRegister("B", "N", 1);
    Asset lease = plant("L1", 8000, 10, 1, "01/07/2024", 1, 1);
    lease.leaseTransferFlag = YesNo::Yes;
    lease.bookOriginalWdv = 5000;
    add(e, lease);
    // A cost of 1000.5 carries cents, which show because rounding is off.
    add(e, plant("M2", 1000.5, 10, 1, "01/07/2024", 1, 1));
    add(e, plant("N3", 3000, 20, 2, "01/07/2024", 1, 2));
    // The only asset in cost centre 2, so the new-page option puts a page break before it.
    add(e, plant("P4", 2400, 150, 1, "01/01/2026", 2, 1));
    options.reportSortOption = kSortCostCentreClass;
    options.reportIncludeSubTotals = YesNo::Yes;
    options.reportNewPagePerCostCentre = YesNo::Yes;
    options.reportIncludeAssetCodes = YesNo::Yes;
    options.reportPrintReconciliation = YesNo::Yes;
    const std::vector<Line> lines = run();
    expectMatchesReference(reportText(headers, lines), "abbreviated_book.txt");
}

// The amount fields of a detail or totals line of the full layout, by column.
std::map<int, double> fullColumns(const std::string& line) {
    // Start columns are 1-based, and index 0 is a filler so that start[c] is column c. Only the
    // amount columns in the loop are read; column 9 (the rate, columns 100 to 104) and column 2
    // are skipped. Each field is 8 characters from start - 1; for example, column 12 is
    // substr(120, 8), columns 121 to 128.
    const int start[] = {0, 23, 31, 34, 51, 59, 67, 84, 92, 100, 105, 113, 121};
    std::map<int, double> values;
    for (int c : {1, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
        // A line that ends before the field's last character gives no entry for that column,
        // rather than a cut number or a substr error.
        if (static_cast<int>(line.size()) < start[c] + 7) continue;
        const std::string field = trim(line.substr(static_cast<std::size_t>(start[c] - 1), 8));
        // A blank field or a lone "-", as the layout prints a zero, counts as 0. Any other text
        // must parse as a number, or stod throws.
        values[c] = field.empty() || field == "-" ? 0 : std::stod(field);
    }
    return values;
}

// The grand total's amounts against the sums of the detail lines above it.
std::map<int, std::pair<double, double>> totalsAndColumnSums(const std::vector<Line>& lines) {
    // Per column: first is the grand total's value, second the running sum of the detail lines.
    std::map<int, std::pair<double, double>> out; // column: total, sum
    for (const Line& l : lines) {
        if (l.section != 1) continue;
        // rfind(prefix, 0) == 0 is a starts-with test. Only section 1 is scanned, so summary lines
        // never count.
        if (l.text.rfind("         GRAND TOTAL  ", 0) == 0) {
            for (const auto& [column, value] : fullColumns(l.text)) out[column].first = value;
        } else if (l.text.rfind("Asset K", 0) == 0) {
            for (const auto& [column, value] : fullColumns(l.text)) out[column].second += value;
        }
    }
    return out;
}

TEST_F(ScheduleTest, GrandTotalsAreTheColumnSums) {
    // Rounding N keeps cents, so each total must equal its detail sum to within half a cent.
    Entity& e = makeRegister("O", "N");
    addMixed(e);
    options.reportPrintReconciliation = YesNo::Yes;
    const std::vector<Line> lines = run();
    const auto columns = totalsAndColumnSums(lines);
    // Nonzero sums in the sales column (4) and the additions column (7) show that the comparison
    // covers both.
    EXPECT_GT(columns.at(4).second, 0); // the sales are in
    EXPECT_GT(columns.at(7).second, 0); // and the additions
    // A column absent from the grand total line keeps first at 0, and fails here if its detail sum
    // is nonzero.
    for (const auto& [column, pair] : columns)
        EXPECT_NEAR(pair.first, pair.second, 0.005) << column;

    // Without rounding the summary walks exactly to the closing column.
    EXPECT_FALSE(contains(lines, "Adjustment for Rounding"));
    const std::vector<std::string> summary = texts(lines, 2);
    ASSERT_GE(summary.size(), 2u);
    // The second-to-last summary line is the closing written down value. From index 72 it must
    // read as the closing column total (column 12), with the positive width this test pairs with
    // the unrounded register.
    EXPECT_EQ(summary[summary.size() - 2].substr(72), formatAmount(columns.at(12).first, 12, 0.01));
}

TEST_F(ScheduleTest, WithRoundingTheSummaryAdjustsToTheClosingColumn) {
    // Default rounding Y: whole dollars, which leaves room for a rounding difference.
    Entity& e = makeRegister();
    addMixed(e);
    options.reportPrintReconciliation = YesNo::Yes;
    const std::vector<Line> lines = run();
    const std::vector<std::string> summary = texts(lines, 2);
    ASSERT_GE(summary.size(), 4u);
    // Counting from the end, the fourth-last summary line is the rounding adjustment and the
    // second-last is the closing value.
    const std::string& adjustment = summary[summary.size() - 4];
    EXPECT_EQ(adjustment.substr(0, 33), "         Adjustment for Rounding ");
    // A zero adjustment would print as formatAmount(0, -12, 0.01). Differing from it shows that
    // the mixed assets leave a difference to adjust.
    EXPECT_NE(adjustment.substr(72), formatAmount(0, -12, 0.01)); // this register needs one
    const std::string& closing = summary[summary.size() - 2];
    ASSERT_EQ(closing.substr(0, 30), "   Closing Written Down Value ");
    // The closing line must still equal the grand total's closing column, so the adjustment makes
    // the summary arrive there.
    EXPECT_EQ(closing.substr(72), formatAmount(totalsAndColumnSums(lines).at(12).first, -12, 0.01));
}

TEST_F(ScheduleTest, SortedAndUnsortedRunsListTheSameAssetsWithTheSameFigures) {
    Entity& e = makeRegister();
    addMixed(e);
    // Sorting the lines as text drops their order, so only which lines appear, with their figures,
    // is compared.
    auto detailLines = [&]() {
        std::vector<std::string> details;
        for (const std::string& t : texts(run()))
            if (t.rfind("Asset K", 0) == 0) details.push_back(t);
        std::sort(details.begin(), details.end());
        return details;
    };
    const std::vector<std::string> unsorted = detailLines();
    ASSERT_EQ(unsorted.size(), 7u);
    // options persists across runs, so each pass changes only the sort option.
    for (int option : {1, 2, 3, 4}) {
        options.reportSortOption = static_cast<std::int16_t>(option);
        EXPECT_EQ(detailLines(), unsorted) << "sort option " << option;
    }
}

TEST_F(ScheduleTest, GroupHeadingsSeparatorsAndSubtotals) {
    Entity& e = makeRegister();
    // cost centre 1: class 1 (two assets), class 2 (one); cost centre 2: class 1 (one)
    add(e, plant("A", 1000, 10, 1, "01/07/2024", 1, 1));
    add(e, plant("B", 2000, 10, 1, "01/07/2024", 1, 1));
    add(e, plant("C", 3000, 10, 1, "01/07/2024", 1, 2));
    add(e, plant("D", 4000, 10, 1, "01/07/2024", 2, 1));
    options.reportIncludeSubTotals = YesNo::Yes;
    options.reportNewPagePerCostCentre = YesNo::Yes;

    options.reportSortOption = kSortCostCentreClass;
    // Only the first 22 characters of each line are compared, which is enough to tell headings,
    // assets, rules and totals apart.
    const std::string single(scheduleLayout(false).singleRule);
    auto firstWords = [](const std::vector<Line>& lines) {
        std::vector<std::string> out;
        for (const Line& l : lines)
            out.push_back(l.text.substr(0, std::min<std::size_t>(l.text.size(), 22)));
        return out;
    };
    const std::string rule = single.substr(0, 22);
    const std::string dbl = std::string(scheduleLayout(false).doubleRule).substr(0, 22);
    // The page-break record's text is a form feed followed by a NUL character.
    const std::string pageBreak{'\x0C', '\0'};
    // A group closes with a single rule, its total and a double rule. A classification that ends
    // together with its cost centre gets only the cost-centre total, and the last group closes
    // with the grand total alone.
    EXPECT_EQ(firstWords(run()), (std::vector<std::string>{"Cost centre [1] - Work",
                                                           " Classification [1] - ",
                                                           "Asset A               ",
                                                           "Asset B               ",
                                                           rule,
                                                           " Classification Total ",
                                                           dbl,
                                                           " Classification [2] - ",
                                                           "Asset C               ",
                                                           rule,
                                                           "    Cost Centre Total ",
                                                           dbl,
                                                           pageBreak,
                                                           "Cost centre [2] - Offi",
                                                           " Classification [1] - ",
                                                           "Asset D               ",
                                                           rule,
                                                           "         GRAND TOTAL  ",
                                                           dbl,
                                                           std::string(89, ' ').substr(0, 22),
                                                           std::string(110, ' ').substr(0, 22)}));

    // On screen the page break is a rule of 78 "-"; the headings are whole.
    const std::vector<std::string> screen = texts(run(true));
    // On screen the lines are whole, so the headings carry the full names.
    EXPECT_EQ(screen[0], "Cost centre [1] - Workshop");
    EXPECT_EQ(screen[1], " Classification [1] - Plant");
    // Exactly one rule of 78 dashes stands for the one page break between the two cost centres.
    EXPECT_EQ(std::count(screen.begin(), screen.end(), std::string(78, '-')), 1);

    // Classification first: an empty line before each classification heading
    // but the first; the cost-centre headings are inner ones.
    options.reportSortOption = kSortClassCostCentre;
    const std::vector<std::string> byClass = texts(run());
    // Classification headings are now the outer ones, with no leading blank, and cost-centre
    // headings are indented by one blank.
    EXPECT_EQ(byClass[0], "Classification [1] - Plant");
    EXPECT_EQ(byClass[1], " Cost centre [1] - Workshop");
    const auto second = std::find(byClass.begin(), byClass.end(), "Classification [2] - Vehicles");
    ASSERT_NE(second, byClass.end());
    EXPECT_EQ(*(second - 1), "");
    // Only the second classification heading gets an empty line, so there is one in the whole
    // report.
    EXPECT_EQ(std::count(byClass.begin(), byClass.end(), ""), 1);

    // Without the subtotal option only the grand total is printed.
    options.reportIncludeSubTotals = YesNo::No;
    // Matching is case sensitive, so "GRAND TOTAL" does not match "Total ".
    EXPECT_FALSE(contains(run(), "Total "));
}

// A sorts first and is left out, yet the first printed heading still gets the empty line that
// otherwise only a later classification receives, so A counts as seen.
TEST_F(ScheduleTest, FirstDeliveredAssetLeftOutStillCountsForTheSeparator) {
    Entity& e = makeRegister();
    // Sold before the period: delivered first, then left out.
    add(e, sold(plant("A", 1000, 10, 1, "01/07/2023", 1, 1), "31/03/2025", 500));
    add(e, plant("B", 2000, 10, 1, "01/07/2024", 1, 1));
    options.reportSortOption = kSortClassOnly;
    const std::vector<std::string> lines = texts(run());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Classification [1] - Plant");
    EXPECT_EQ(lines[2].substr(0, 8), "Asset B ");
}

// One asset, X1, per case. A description of up to 22 characters stays on one line. A longer one
// breaks after its last blank within those 22, or at 22 when there is none, and the rest follows
// indented one blank. With asset codes, the code takes the first 8 columns, leaving 14 for the
// description, and the continuation is indented nine. Rates below 100 show one decimal cut to four
// characters (12.25 as 12.2); 100 and above show none.
TEST_F(ScheduleTest, DescriptionFieldAndRateColumn) {
    struct Case {
        const char* name;
        std::string codesOption;
        std::string description;
        float rate;
        std::vector<std::string> starts; // the asset's lines; the last is the amount line
        std::string rateField;           // columns 100-104
    } cases[] = {
        {"blank at 18",
         "N",
         "Bandsaw blade set with grinder",
         12.25f,
         {"Bandsaw blade set ", " with grinder         "},
         " 12.2"},
        {"no blank",
         "N",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         100,
         {"ABCDEFGHIJKLMNOPQRSTUV", " WXYZ                 "},
         "  100"},
        {"exactly 22", "N", "Twenty-two characters.", 7.5f, {"Twenty-two characters."}, "  7.5"},
        {"with codes",
         "Y",
         "Compressor and air line hoses",
         10,
         {"X1      Compressor ", "         and air line "},
         " 10.0"},
        // A blank inside the code field is no place to break.
        {"with codes, no blank",
         "Y",
         "Compressorandairlinehoses",
         150,
         {"X1      Compressoranda", "         irlinehoses  "},
         "  150"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing entities and using codes D1 to D5 gives each case a register of its own.
        entities.clear();
        Entity& e = makeRegister("O", "Y", 0, "D" + std::to_string(++n));
        Asset a = plant("X1", 1000, c.rate, 1, "01/07/2024");
        a.description = c.description;
        add(e, a);
        options.reportIncludeAssetCodes = codeFromText<YesNo>(c.codesOption);
        const std::vector<std::string> lines = texts(run());
        ASSERT_GE(lines.size(), c.starts.size());
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(lines[i].substr(0, c.starts[i].size()), c.starts[i]) << i;
        // Index 99 for five characters is columns 100 to 104, taken from the asset's last line,
        // which carries the amounts.
        EXPECT_EQ(lines[c.starts.size() - 1].substr(99, 5), c.rateField);
    }
}

// Returns the lines from the first one starting with start to the end, or nothing when no line
// does.
std::vector<std::string> linesFrom(const std::vector<std::string>& lines,
                                   const std::string& start) {
    auto at = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    return {at, lines.end()};
}

TEST_F(ScheduleTest, BalancingChargeMemoAdjustmentAndWarnings) {
    Entity& e = makeRegister();
    // Opening 1800, 101 of depreciation to the sale: a profit of 201 taken
    // as a balancing charge, with none recorded on additions.
    add(e, sold(plant("S1", 2000, 10, 1, "01/07/2024"), "31/12/2025", 1900, true));
    options.reportPrintReconciliation = YesNo::Yes;
    const std::vector<std::string> lines = texts(run());
    const std::string warning =
        "** BALANCING CHARGE OF SALES DOES NOT EQUAL BALANCING CHARGE OF ADDITIONS **";
    EXPECT_EQ(lines[1], std::string(41, ' ') + "Balancing Charge:" + "     201");
    std::vector<std::string> tail = linesFrom(lines, "                            Less: Balancing");
    // Only the eight lines from the balancing-charge deduction on are compared. A shorter tail
    // stays short, and the comparison then fails.
    tail.resize(std::min<std::size_t>(tail.size(), 8));
    EXPECT_EQ(
        tail,
        (std::vector<std::string>{
            std::string(28, ' ') + "Less: Balancing Charge Applied     201",
            std::string(59, ' ') + "------- -------" + std::string(31, ' ') + "------- -------",
            std::string(34, ' ') + "Net Adjustment" + std::string(10, ' ') + "       -       -" +
                std::string(30, ' ') + "     101       -",
            std::string(59, ' ') + "======= =======" + std::string(31, ' ') + "======= =======",
            std::string(89, ' ') + "Depreciation Claimed     101",
            std::string(110, ' ') + "=======",
            "      " + warning,
            // the summary follows
            "   Opening Written Down Value" + std::string(43, ' ') + "        1800",
        }));
    // The same warning, unindented, is also the report's last line.
    EXPECT_EQ(lines.back(), warning);
}

TEST_F(ScheduleTest, BookValueRegisterHasNoTaxLines) {
    // Type B: book values only, even though the options below ask for the tax book.
    Entity& e = makeRegister("B");
    Asset a = plant("A1", 10000, 12.25f, 1, "01/07/2024");
    a.privateUsePercent = 20;
    a.luxuryFlag = YesNo::Yes;
    a.luxuryLimit = 5000;
    add(e, a);
    add(e, sold(plant("S1", 2000, 10, 1, "01/07/2024"), "31/12/2025", 1900, true));
    options.reportBook = Book::Tax; // a book-only register ignores the option
    options.reportPrintReconciliation = YesNo::Yes;
    const std::vector<Line> lines = run();
    // The title starts at index 29 of the third header line, and the fourth header line is 130
    // blanks.
    EXPECT_EQ(headers[1][2].find("BOOK VALUE DEPRECIATION SCHEDULE for the Period"), 29u);
    EXPECT_EQ(headers[1][3], std::string(130, ' '));
    EXPECT_EQ(trim(headers[2][2]), "BOOK VALUE DEPRECIATION RECONCILIATION SUMMARY");
    // None of these appear, even though the asset has private use, a luxury limit and a
    // balancing-charge sale.
    for (const char* part : {"Private Use", "Balancing", "Luxury", "Less Net Adjustment",
                             "Depreciation Claimed", "File number"})
        EXPECT_FALSE(contains(lines, part)) << part;
    // The book figures: the sale's profit is an assessable profit.
    EXPECT_TRUE(contains(lines, "31/12/25    1900     201"));
}

TEST_F(ScheduleTest, BracketedMemoLinesStandUnderTheirColumn) {
    Entity& e = makeRegister();
    Asset held = plant("H1", 75000, 10, 1, "01/07/2024");
    held.luxuryFlag = YesNo::Yes;
    // A cost of 75000 over a limit of 60000 gives a luxury excess of 15000, shown bracketed in the
    // memo.
    held.luxuryLimit = 60000;
    add(e, held);
    Asset added = plant("N1", 75000, 10, 1, "01/10/2025");
    added.luxuryFlag = YesNo::Yes;
    added.luxuryLimit = 60000;
    add(e, added);
    // An amount that fills its field takes the bracket in front, and the
    // label moves one column left.
    Asset charged = plant("B1", 20000000, 10, 1, "01/07/2024");
    // Eight digits fill the memo's amount field, so the bracket goes in front and the label shifts
    // one column left, as the expected text below shows.
    charged.balancingCharge = 12345678;
    add(e, charged);
    const std::vector<std::string> lines = texts(run());
    // In code order: B1, H1, N1, each followed by its memo line.
    EXPECT_EQ(lines[1], "   Balancing Charges:(12345678)");
    EXPECT_EQ(lines[3], "   Luxury item excess:  (15000)");
    // N1 is an addition, so its memo stands further right, under the additions field, with 64
    // blanks in front. The held asset's memo starts three blanks in.
    EXPECT_EQ(lines[5], std::string(64, ' ') + "Luxury item excess:  (15000)");
    // find gives a 0-based index; 85 falls inside the field that starts at column 84.
    EXPECT_EQ(lines[5].find('('), 85u); // in the field that starts at column 84
}

TEST_F(ScheduleTest, AssetsLeftOutByStatusAndOptions) {
    Entity& e = makeRegister();
    add(e, plant("H", 1000, 10, 1, "01/07/2024"));                          // held
    add(e, sold(plant("S", 1000, 10, 1, "01/07/2024"), "31/12/2025", 500)); // sold in
    add(e, plant("N", 1000, 10, 1, "01/09/2025"));                          // added in
    add(e, sold(plant("P", 1000, 10, 1, "01/07/2023"), "31/03/2025", 500)); // sold before
    add(e, plant("F", 1000, 10, 1, "01/09/2026"));                          // starts after
    // Rate 100 since 2023: written off, so its written down value is zero.
    add(e, plant("Z", 1000, 100, 4, "01/07/2023"));                         // written off
    Asset q = plant("Q", 1000, 10, 1, "01/07/2024");
    // An empty tax depreciation date makes Q the asset without a depreciation date.
    q.taxDepreciationDate = "";
    add(e, q);
    // P, sold before the period, and F, starting after it, never appear. Z shows only while zero
    // written down values are printed. Q, without a date, passes both the only-added and the
    // only-disposed filter, while N and S each pass the one that matches them.
    struct Case {
        const char* name;
        std::string zeroWdv, onlyAdded, onlyDisposed;
        std::vector<std::string> shown;
    } cases[] = {
        {"defaults", "Y", "N", "N", {"H", "N", "Q", "S", "Z"}},
        {"no zero WDV", "N", "N", "N", {"H", "N", "Q", "S"}},
        {"only added", "Y", "Y", "N", {"N", "Q"}},
        {"only disposed", "Y", "N", "Y", {"Q", "S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.reportPrintZeroWdv = codeFromText<YesNo>(c.zeroWdv);
        options.reportOnlyNewlyAdded = codeFromText<YesNo>(c.onlyAdded);
        options.reportOnlyNewlyDisposed = codeFromText<YesNo>(c.onlyDisposed);
        std::vector<std::string> shown;
        for (const std::string& t : texts(run()))
            if (t.rfind("Asset ", 0) == 0) shown.push_back(t.substr(6, 1));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ScheduleTest, AssetWithoutDepreciationDateGetsItsWarningAndNoTotals) {
    Entity& e = makeRegister();
    Asset q = plant("Q", 1000, 10, 1, "01/07/2024");
    q.taxDepreciationDate = "";
    q.description = "Bandsaw blade set with grinder";
    add(e, q);
    const std::vector<std::string> lines = texts(run());
    ASSERT_GE(lines.size(), 3u);
    // The first part of a split description, and the rest is dropped.
    EXPECT_EQ(lines[0],
              "Bandsaw blade set     ** No depreciation date check and edit asset details **");
    // The single rule that opens the grand total follows directly.
    EXPECT_EQ(lines[1], scheduleLayout(false).singleRule);
    // The first amount column of the grand total shows "-", a zero, and grand stays at its
    // default: the asset adds nothing to any total.
    EXPECT_EQ(lines[2].substr(0, 31), "         GRAND TOTAL         - ");
    EXPECT_TRUE(grand == DepreciationScheduleGenerator::Totals{});
}
TEST_F(ScheduleTest, RangesAndSearchSelectTheAssets) {
    Entity& e = makeRegister();
    addMixed(e);
    struct Case {
        const char* name;
        // Each case sets its selection on options and search, which the loop resets before every
        // call.
        std::function<void(ReportOptions&, SearchParameters&)> set;
        std::vector<std::string> codes;
    } cases[] = {
        {"asset range",
         [](ReportOptions& o, SearchParameters&) {
             o.reportFromAsset = "K02";
             o.reportToAsset = "K05";
         },
         {"K02", "K03", "K04", "K05"}},
        {"classification 2",
         [](ReportOptions& o, SearchParameters&) { o.reportFromClass = o.reportToClass = 2; },
         {"K02", "K04", "K07"}},
        {"cost centre 2",
         [](ReportOptions& o, SearchParameters&) {
             o.reportFromCostCentre = o.reportToCostCentre = 2;
         },
         {"K01", "K04", "K06"}},
        {"search",
         [](ReportOptions&, SearchParameters& s) {
             s.items[0] = "K03";
             s.items[1] = "K06";
             s.mode = SearchMode::AnyItemsExist;
         },
         {"K03", "K06"}},
    };
    // Set once, before the loop; fromControlDefaults below reads this control on every pass.
    e.control.searchEnabled = 1;
    for (const Case& c : cases) {
        // Each selection runs unsorted and sorted by cost centre and classification, and both must
        // pick the same assets.
        for (int sortOption : {kSortNone, kSortCostCentreClass}) {
            SCOPED_TRACE(std::string(c.name) + " sort " + std::to_string(sortOption));
            // Rebuilding options and search on each pass keeps one case's range from carrying into
            // the next.
            options = ReportOptions::fromControlDefaults(e.control);
            options.reportSortOption = static_cast<std::int16_t>(sortOption);
            search = SearchParameters{};
            c.set(options, search);
            std::vector<std::string> codes;
            for (const std::string& t : texts(run()))
                if (t.rfind("Asset K", 0) == 0) codes.push_back(t.substr(6, 3));
            // Sorting removes the difference in print order between the two sort options.
            std::sort(codes.begin(), codes.end());
            EXPECT_EQ(codes, c.codes);
        }
    }
}

// Forty assets give more lines than one generator call writes, so reading has to call again.
// Reconciliation is on, so totals and a summary follow the body.
class ScheduleProtocolTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        Entity& e = makeRegister();
        for (int i = 0; i < 40; ++i)
            add(e, plant("P" + std::to_string(100 + i), 1000, 10, 1, "01/07/2024"));
        options.reportPrintReconciliation = YesNo::Yes;
    }
};

TEST_F(ScheduleProtocolTest, EachCallStopsAfterTheAssetOfItsSecondLine) {
    auto report = openReport<DepreciationScheduleGenerator>(entity());
    PageBuffer& buffer = report->buffer;
    std::string text;
    // Only the first line is read; lineCount counts the lines generated so far.
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_EQ(text.substr(0, 10), "Asset P100");
    // The first call wrote two assets' lines; reading the first line looked
    // ahead once more for the next record's section.
    EXPECT_LE(buffer.lineCount, 4);
    // One read does not run the report to its end.
    EXPECT_FALSE(buffer.generationDone);
    buffer.CloseReport();
}

TEST_F(ScheduleProtocolTest, CancelledReportLacksItsTotals) {
    cancelAfterLines = 3;
    // With the report cancelled partway, neither the grand total nor the summary is written, and
    // every line that arrived is a body line.
    const std::vector<Line> lines = run();
    EXPECT_LT(lines.size(), 40u);
    EXPECT_FALSE(contains(lines, "GRAND TOTAL"));
    for (const Line& l : lines) EXPECT_EQ(l.section, 1);
}

TEST_F(ScheduleProtocolTest, RefusedSelectionEmptySelectionAndFileError) {
    // A refused selection shows as a line width of -1.
    EXPECT_EQ(openReport<DepreciationScheduleGenerator>(entity(), false)->buffer.lineWidth, -1);

    // Nothing selected: no line at all, not even totals.
    options.reportToAsset = "A";
    EXPECT_TRUE(run().empty());

    // The sort work file is missing: the error is shown and the report ends.
    options = ReportOptions::fromControlDefaults(entity().control);
    options.reportSortOption = kSortCostCentreClass;
    // No sort index is built, and deleteSortIndex removes any existing one, so the sorted run
    // finds no work file.
    buildSortIndex = false;
    deleteSortIndex(entity());
    EXPECT_TRUE(run().empty());
    ASSERT_FALSE(prompter.shown.empty());
    // The missing file shows as an error message, and no line is written.
    EXPECT_EQ(prompter.shown.back().kind, MessageKind::Error);
}
} // namespace
} // namespace vardelin
