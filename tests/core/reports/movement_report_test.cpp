/*
 * Tests the asset movement report and its disposal analysis, which MovementReportGenerator writes
 * as two sections, numbered 1 and 2 in headers and texts. Section 1 gives one line per asset with
 * ten amount columns, and section 2 the sales. Each test builds a register with makeRegister, adds
 * assets through fixture helpers such as plant and sold, sets report options and calls run. run
 * returns the body lines and captures the generator's grand totals. R, B and D rebuild the
 * fixed-width fields so whole lines compare exactly. Later tests cross-check the totals against
 * the depreciation schedule and drive paging, cancellation, refusal and a missing sort index.
 */
#include "reports/movement_report.h"

#include "report_fixture.h"
#include "reports/depreciation_schedule.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace vardelin {
namespace {

using test::ReportFixture;
using Line = test::ReportLine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Amount fields as the layout gives them: right-aligned in 11 columns.
std::string R(const std::string& text, std::size_t width = 11) {
    // Precondition: text is no longer than width; otherwise the unsigned difference wraps and the
    // string constructor throws.
    return std::string(width - text.size(), ' ') + text;
}
// A blank amount field: asset lines show a zero amount this way, while total lines show "-".
const std::string B(11, ' ');
// The 24-column description field.
std::string D(const std::string& text) {
    // Precondition: text is at most 24 characters, for the same reason as in R.
    return text + std::string(24 - text.size(), ' ');
}

// 25 blanks take the 24-column description and the first gap, then ten 10-dash runs, one under
// each amount column.
const std::string kRule = "                         ---------- ---------- ---------- ---------- "
                          "---------- ---------- ---------- ---------- ---------- ----------";
const std::string kDoubleRule = "                         ========== ========== ========== "
                                "========== ========== ========== ========== ========== "
                                "========== ==========";
// The disposal rules follow the six disposal-analysis columns, spaced differently from the amount
// fields of section 1.
const std::string kDisposalRule =
    "                         ----------  ---------  ---------  ---------   ---------   ---------";
const std::string kDisposalDoubleRule =
    "                         ==========  =========  =========  =========   =========   =========";
// GRAND TOTAL padded to exactly the 24-column description field.
const std::string kGrand = "         GRAND TOTAL    ";

class MovementTest : public ReportFixture {
protected:
    Entity& makeRegister(const std::string& type = "O", const std::string& rounding = "Y",
                         const std::string& code = "HJ") {
        // Cost centres are switched on with two names, so the grouping tests have headings to
        // show.
        Control c = reportControl(type, rounding);
        c.costCentresActive = YesNo::Yes;
        c.costCentreName[0] = "Workshop";
        c.costCentreName[1] = "Office";
        Entity& e = makeReportRegister(code, c);
        options.startSelectionWindow(ReportNo::Movement);
        return e;
    }

    // Period 1/7/2025 to 30/6/2026: held (opening 9000, depreciation 1000),
    // sold at a loss of 699 after 101, added (depreciation 362), added and
    // sold at a profit of 364 with a capital gain of 350.
    void addFourStatuses(Entity& e) {
        add(e, plant("A1", 10000, 10, 1, "01/07/2024"));
        add(e, sold(plant("B2", 2000, 10, 1, "01/07/2024"), "31/12/2025", 1000));
        add(e, plant("C3", 3650, 20, 1, "01/01/2026"));
        add(e, sold(plant("D4", 3650, 20, 1, "01/10/2025"), "31/03/2026", 4000));
    }

    // Always reports on the newest register and keeps its grand totals in grand for the
    // cross-check tests.
    std::vector<Line> run(bool screenMode = false) {
        return runReport<MovementReportGenerator>(
            latest(), screenMode, [&](const auto& g) { grand = g.movementGrandTotals(); });
    }
    Entity& latest() { return *entities.back(); }

    // Indexed as the cross-check test uses it: 1 and 2 are the opening cost and depreciation, and
    // 8 to 10 the closing cost, depreciation and WDV.
    MovementReportGenerator::Totals grand{};
};

TEST_F(MovementTest, TaxMovementAndDisposalAnalysis) {
    Entity& e = makeRegister();
    addFourStatuses(e);
    options.reportShowTodaysDate = YesNo::Yes;
    const std::vector<Line> lines = run();
    // The fields take 24 + 10 x 11 = 134 columns of the 138-wide page.
    EXPECT_EQ(lineWidth, 138);

    const std::string period = " for the Period 01/07/2025 to 30/06/2026 (Printed on 15/03/2026)";
    std::string title = centreText("Harbour Joinery Pty Ltd", 138);
    // The page mark sits at index 129, eight columns from the right edge.
    title.replace(129, 2, "\\p");
    const std::string heading1 =
        "Asset                       |  Opening Balance  |  Additions/Transfers |      Disposals "
        "   |  Current  |       Closing Balance        |   ";
    const std::string heading2 =
        "Description                 |  Cost  Accum Dep  |    Cost  Accum Dep   |   Cost  Accum "
        "Dep |   Deprec  |    Cost  Accum Depr       WDV|   ";
    EXPECT_THAT(headers[1],
                ElementsAre(title, std::string(138, ' '),
                            centreText("TAX ASSET MOVEMENT REPORT" + period, 138), "Register - HJ",
                            heading1, heading2, std::string(135, '=')));
    // The disposal section repeats the title block over 92-column headings; B2's loss is 2000 -
    // 1000 - 301 = 699, and D4's 3650 - 4000 - 364 = -714 shows as a profit of 714.
    EXPECT_THAT(
        headers[2],
        ElementsAre(title, std::string(138, ' '), centreText("TAX DISPOSAL ANALYSIS" + period, 138),
                    "Register - HJ",
                    "Asset                         Total     Consid  Accum Dep       Loss      "
                    "Profit    Bal Chge",
                    "Description                      CR         CR  W/Back CR         CR          "
                    "DR          DR",
                    std::string(92, '=')));

    // Totals sum each column: opening cost 10000 + 2000 = 12000, disposal cost 2000 + 3650 = 5650,
    // depreciation 1000 + 101 + 362 + 364 = 1827, closing WDV 8000 + 3288 = 11288. Sold assets
    // show "-" in the closing columns.
    EXPECT_THAT(texts(lines, 1),
                ElementsAre(D("Asset A1") + R("10000") + R("1000") + B + B + B + B + R("1000") +
                                R("10000") + R("2000") + R("8000"),
                            D("Asset B2") + R("2000") + R("200") + B + B + R("2000") + R("301") +
                                R("101") + R("-") + R("-") + R("-"),
                            D("Asset C3") + B + B + R("3650") + B + B + B + R("362") + R("3650") +
                                R("362") + R("3288"),
                            D("Asset D4") + B + B + R("3650") + B + R("3650") + R("364") +
                                R("364") + R("-") + R("-") + R("-"),
                            kRule,
                            kGrand + R("12000") + R("1200") + R("7300") + R("-") + R("5650") +
                                R("665") + R("1827") + R("13650") + R("2362") + R("11288"),
                            kDoubleRule));
    // The loss goes to column 4 with column 5 blank; the profit with the
    // capital gain goes to column 5 in parentheses.
    EXPECT_THAT(
        texts(lines, 2),
        ElementsAre(D("Asset B2") + R("2000") + R("1000") + R("301") + R("699") +
                        std::string(13, ' ') + R("-"),
                    D("Asset D4") + R("3650") + R("4000") + R("364") + B + "        (714)" + R("-"),
                    kDisposalRule,
                    kGrand + R("5650") + R("5000") + R("665") + R("699") + "        (714)" + R("-"),
                    kDisposalDoubleRule));
}

TEST_F(MovementTest, DisposalAnalysisOnlyWhenTickedAndDisposalsShown) {
    Entity& e = makeRegister();
    addFourStatuses(e);
    options.printDisposalAnalysis = false;
    // Without the tick there is no disposal section at all.
    EXPECT_TRUE(texts(run(), 2).empty());

    options.printDisposalAnalysis = true;
    options.reportOnlyNewlyAdded = YesNo::Yes; // D4 is still shown, and counts
    EXPECT_EQ(texts(run(), 2).size(), 5u);

    add(e, plant("Z9", 100, 10, 1, "01/07/2024"));
    // Resetting to the register's defaults clears the earlier options, so the selection window
    // must be restarted.
    options = ReportOptions::fromControlDefaults(e.control);
    options.startSelectionWindow(ReportNo::Movement);
    // Only Z9 is selected, and it is held, not sold, so the disposal section stays empty.
    options.reportFromAsset = "Z9";
    EXPECT_TRUE(texts(run(), 2).empty());
}

TEST_F(MovementTest, AcquisitionDateWidensTheReport) {
    Entity& e = makeRegister();
    add(e, plant("A1", 10000, 10, 1, "01/07/2024"));
    options.printAcquisitionDate = true;
    const std::vector<Line> lines = run();
    // The acquisition date adds 11 columns to the 135-wide heading, starting at index 135; the
    // page mark moves to index 137, still eight from the right edge.
    EXPECT_EQ(lineWidth, 146);
    ASSERT_EQ(headers[1].size(), 7u);
    EXPECT_EQ(headers[1][4].size(), 146u);
    EXPECT_EQ(headers[1][4].substr(135), "Aquisition ");
    EXPECT_EQ(headers[1][5].substr(135), "      Date ");
    EXPECT_EQ(headers[1][6], std::string(145, '='));
    EXPECT_EQ(headers[1][0].substr(137, 2), "\\p");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, D("Asset A1") + R("10000") + R("1000") + B + B + B + B + R("1000") +
                                 R("10000") + R("2000") + R("8000") + " 01/07/2024");
}

// A balancing charge is shown under the opening and closing cost and taken
// off the cost totals; a luxury car's excess goes to the WDV column and the
// grand total is followed by the surcharge and the tax-return figure.
TEST_F(MovementTest, BalancingChargeAndLuxuryLinesOnATaxReport) {
    Entity& e = makeRegister();
    // 80000 against a 60000 limit leaves an excess of 20000, reported on its own Luxury Item line.
    Asset car = plant("L6", 80000, 25, 2, "01/07/2024");
    car.luxuryFlag = YesNo::Yes;
    car.luxuryLimit = 60000;
    add(e, car);
    Asset charged = plant("M7", 6000, 10, 1, "01/07/2024");
    charged.balancingCharge = 500;
    add(e, charged);
    // Grand cost 85500 is 80000 + 6000 less M7's 500 charge. Grand WDV is cost less depreciation,
    // 85500 - 27350 = 58150, although L6's own WDV of 33750 already has the 20000 taken off. Less
    // the surcharge this gives 38150 = 33750 + 4400.
    const std::vector<Line> lines = run();
    const std::string bracketed500 = "       (500)";
    EXPECT_THAT(
        texts(lines),
        ElementsAre(D("Asset L6") + R("80000") + R("15000") + B + B + B + B + R("11250") +
                        R("80000") + R("26250") + R("33750"),
                    std::string(110, ' ') + "Luxury Item: " + R("20000"),
                    D("Asset M7") + R("6000") + R("550") + B + B + B + B + R("550") + R("6000") +
                        R("1100") + R("4400"),
                    " Less Balancing Charges:" + bracketed500 + std::string(65, ' ') + bracketed500,
                    kRule,
                    kGrand + R("85500") + R("15550") + R("-") + R("-") + R("-") + R("-") +
                        R("11800") + R("85500") + R("27350") + R("58150"),
                    kDoubleRule, std::string(101, ' ') + "Less Luxury Surcharge " + R("20000"),
                    std::string(124, ' ') + "----------",
                    std::string(101, ' ') + "     As Per Tax Return" + R("38150"),
                    std::string(124, ' ') + "=========="));
}

TEST_F(MovementTest, BookReportHasNoTaxLines) {
    Entity& e = makeRegister();
    Asset car = plant("L6", 80000, 25, 2, "01/07/2024");
    car.luxuryFlag = YesNo::Yes;
    car.luxuryLimit = 60000;
    car.balancingCharge = 500;
    add(e, car);
    // On book values the same car depreciates differently, 20000 opening instead of 15000, and has
    // no luxury or balancing-charge lines.
    options.reportBook = Book::BookValue;
    const std::vector<Line> lines = run();
    EXPECT_THAT(headers[1][2], HasSubstr("BOOK VALUE ASSET MOVEMENT REPORT for the Period"));
    EXPECT_THAT(texts(lines),
                ElementsAre(D("Asset L6") + R("80000") + R("20000") + B + B + B + B + R("15000") +
                                R("80000") + R("35000") + R("45000"),
                            kRule,
                            kGrand + R("80000") + R("20000") + R("-") + R("-") + R("-") + R("-") +
                                R("15000") + R("80000") + R("35000") + R("45000"),
                            kDoubleRule));
}

TEST_F(MovementTest, DollarsAndCentsWithoutRounding) {
    // Register type T with rounding N: amounts print with cents.
    Entity& e = makeRegister("T", "N");
    add(e, sold(plant("B2", 2000, 10, 1, "01/07/2024"), "31/12/2025", 1000));
    options.reportBook = Book::BookValue; // a tax register reports tax whatever the option says
    const std::vector<Line> lines = run();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_THAT(headers[1][2], HasSubstr("TAX ASSET MOVEMENT REPORT"));
    // From index 24 come the first two amount fields, the opening cost and depreciation.
    EXPECT_EQ(lines[0].text.substr(24, 22), R("2000.00") + R("200.00"));
}

// The description fills 24 columns; a longer one breaks at its last blank at
// or before column 24 and its rest stands indented before the amounts.
TEST_F(MovementTest, DescriptionBlock) {
    // codes sets the include-asset-codes option; field is the expected 24-column description on
    // the line that carries the amounts.
    struct Case {
        std::string codes, description;
        std::string firstLine; // empty: no line of its own
        std::string field;
    } cases[] = {
        {"N", "Lathe", "", D("Lathe")},
        {"N", "Twenty-four characters!!", "", D("Twenty-four characters!!")},
        {"N", "Bandsaw blade set with a grinder", D("Bandsaw blade set with "), D(" a grinder")},
        {"N", "Bandsawbladesetwithagrinder", D("Bandsawbladesetwithagrin"), D(" der")},
        {"Y", "Lathe", "", D("A1      Lathe")},
        {"Y", "Heavy duty pallet racking", D("A1      Heavy duty "), D("         pallet racking")},
        {"Y", "Palletrackingsystem", D("A1      Palletrackingsys"), D("         tem")},
    };
    Entity& e = makeRegister();
    // With codes, the first eight columns take the code and leave 16 for the description. The rest
    // goes on the amounts line after nine blanks, and a word with no blank is cut at the field's
    // edge.
    Asset a = plant("A1", 10000, 10, 1, "01/07/2024");
    add(e, a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        a.description = c.description;
        // Record 1 is rewritten each pass, so only its description changes between cases.
        ASSERT_TRUE(e.PutRecord(1, a));
        options.reportIncludeAssetCodes = codeFromText<YesNo>(c.codes);
        const std::vector<std::string> lines = texts(run());
        // The amounts move to the second line when the description needed a line of its own.
        const std::size_t at = c.firstLine.empty() ? 0 : 1;
        ASSERT_GT(lines.size(), at);
        if (!c.firstLine.empty()) {
            EXPECT_EQ(lines[0], c.firstLine);
        }
        EXPECT_EQ(lines[at].substr(0, 35), c.field + R("10000"));
    }
}

TEST_F(MovementTest, AssetsLeftOutByStatusAndOptions) {
    Entity& e = makeRegister();
    addFourStatuses(e);
    add(e, sold(plant("E5", 500, 10, 1, "01/07/2020"), "30/06/2025", 10)); // sold before
    add(e, plant("F6", 500, 10, 1, "01/08/2026"));                         // starts after
    add(e, plant("G7", 500, 100, 4, "01/07/2023"));                        // nothing left
    options.printDisposalAnalysis = false;
    // zero, added and disposed are the print-zero-WDV, newly-added-only and newly-disposed-only
    // options as Y or N text.
    struct Case {
        const char *zero, *added, *disposed;
        std::vector<std::string> codes;
    } cases[] = {
        {"Y", "N", "N", {"A1", "B2", "C3", "D4", "G7"}},
        {"N", "N", "N", {"A1", "B2", "C3", "D4"}},
        {"Y", "Y", "N", {"C3", "D4"}},
        {"Y", "N", "Y", {"B2", "D4"}},
    };
    // E5 and F6 lie outside the period and never appear; G7, fully depreciated, appears only while
    // zero WDV lines print.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zero) + c.added + c.disposed);
        options.reportPrintZeroWdv = codeFromText<YesNo>(c.zero);
        options.reportOnlyNewlyAdded = codeFromText<YesNo>(c.added);
        options.reportOnlyNewlyDisposed = codeFromText<YesNo>(c.disposed);
        std::vector<std::string> codes;
        for (const std::string& t : texts(run()))
            if (t.rfind("Asset ", 0) == 0) codes.push_back(t.substr(6, 2));
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(MovementTest, AssetWithoutDepreciationDateGetsItsWarningAndNoTotals) {
    Entity& e = makeRegister();
    add(e, plant("A1", 10000, 10, 1, "01/07/2024"));
    Asset undated = plant("B2", 999, 10, 1, "01/07/2024");
    undated.taxDepreciationDate = "";
    add(e, undated);
    const std::vector<std::string> lines = texts(run());
    // Five lines: A1, B2's warning, the rule, the grand total and the double rule.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], D("Asset B2") + "** No depreciation date check and edit asset details **");
    // The grand total's opening cost is A1's 10000 alone; B2's 999 is not added.
    EXPECT_EQ(lines[3].substr(24, 11), R("10000"));
}

// Groups: headings, a subtotal for a group of two or more, none for a group
// of one, and no grand total when it would repeat the only group's subtotal.
TEST_F(MovementTest, GroupSubtotalsAndGrandTotal) {
    Entity& e = makeRegister();
    // The trailing pair puts A1 and A2 in cost centre 1, in classifications 1 and 2, as the
    // headings below show.
    add(e, plant("A1", 10000, 10, 1, "01/07/2024", 1, 1));
    add(e, plant("A2", 10000, 10, 1, "01/07/2024", 1, 2));
    const std::string a1 = D("Asset A1") + R("10000") + R("1000") + B + B + B + B + R("1000") +
                           R("10000") + R("2000") + R("8000");
    const std::string a2 = D("Asset A2") + R("10000") + R("1000") + B + B + B + B + R("1000") +
                           R("10000") + R("2000") + R("8000");
    // Two identical assets: every column doubles, and zero columns print "-".
    const std::string twice = R("20000") + R("2000") + R("-") + R("-") + R("-") + R("-") +
                              R("2000") + R("20000") + R("4000") + R("16000");
    options.reportSortOption = kSortCostCentreOnly;
    options.reportIncludeSubTotals = YesNo::Yes;
    EXPECT_THAT(texts(run()),
                ElementsAre("Cost centre [1] - Workshop", a1, a2, kRule,
                            "    Cost Centre Total  " + std::string(" ") + twice, kDoubleRule));

    // By cost centre by classification: two classifications of one asset
    // each, no class subtotals; the cost centre's subtotal stands alone.
    options.reportSortOption = kSortCostCentreClass;
    EXPECT_THAT(texts(run()),
                ElementsAre("Cost centre [1] - Workshop", " Classification [1] - Plant", a1,
                            " Classification [2] - Vehicles", a2, kRule,
                            "    Cost Centre Total   " + twice, kDoubleRule));

    // Another cost centre of one asset: its own heading, no subtotal, and the
    // grand total after the first centre's subtotal without a second rule.
    add(e, plant("B1", 10000, 10, 1, "01/07/2024", 2, 1));
    options.reportSortOption = kSortCostCentreOnly;
    options.reportNewPagePerCostCentre = YesNo::Yes;
    const std::string b1 = D("Asset B1") + R("10000") + R("1000") + B + B + B + B + R("1000") +
                           R("10000") + R("2000") + R("8000");
    const std::string thrice = R("30000") + R("3000") + R("-") + R("-") + R("-") + R("-") +
                               R("3000") + R("30000") + R("6000") + R("24000");
    // On screen the new page per cost centre shows as a 78-dash line. B1's centre has one asset,
    // so it gets no subtotal, and the grand total follows its rule.
    EXPECT_THAT(texts(run(true)),
                ElementsAre("Cost centre [1] - Workshop", a1, a2, kRule,
                            "    Cost Centre Total  " + std::string(" ") + twice, kDoubleRule,
                            std::string(78, '-'), "Cost centre [2] - Office", b1, kRule,
                            kGrand + thrice, kDoubleRule));
    const std::vector<std::string> printed = texts(run(false));
    ASSERT_GT(printed.size(), 6u);
    // When printed, the same place holds a page-break record, after the first centre's six lines.
    EXPECT_TRUE(PageBuffer::isPageBreak(printed[6]));
}

// Without subtotals the only group's totals would otherwise be printed
// nowhere: the grand total stands.
TEST_F(MovementTest, OneGroupWithoutSubtotalsKeepsItsGrandTotal) {
    Entity& e = makeRegister();
    add(e, plant("A1", 10000, 10, 1, "01/07/2024"));
    add(e, plant("A2", 10000, 10, 1, "01/07/2024"));
    options.reportSortOption = kSortCostCentreOnly;
    options.reportIncludeSubTotals = YesNo::No;
    const std::vector<std::string> lines = texts(run());
    // Heading, two assets, rule, grand total and double rule.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4].substr(0, 24), kGrand);
}

// The closing columns of the movement report add up to the closing WDV of
// the depreciation schedule for the same register, book and period.
TEST_F(MovementTest, ClosingColumnsAgreeWithTheSchedule) {
    for (const char* rounding : {"Y", "N"}) {
        for (Book book : {Book::Tax, Book::BookValue}) {
            SCOPED_TRACE(std::string(rounding) + fileCode(book));
            // Each combination gets its own register, so latest() is the one just filled.
            Entity& e = makeRegister("O", rounding, std::string("R") + rounding + fileCode(book));
            for (const Asset& a : mixedAssets()) add(e, a);
            options.reportBook = book;
            run();
            DepreciationScheduleGenerator::Totals schedule{};
            runReport<DepreciationScheduleGenerator>(
                e, false, [&](const auto& g) { schedule = g.grandTotals(); });
            EXPECT_NEAR(grand[10], schedule.closingWdv, 0.001);
            // Cost less accumulated depreciation is the closing WDV, and the
            // opening side likewise.
            EXPECT_NEAR(grand[8] - grand[9], grand[10], 0.001);
            EXPECT_NEAR(grand[1] - grand[2], schedule.openingWdv, 0.001);
        }
    }
}

// Sold assets on a tax report: the balancing charge stands under the
// disposals cost and is taken off the cost totals; in the disposal analysis
// it is shown negated, and a luxury car's sale adds its component to the
// loss column.
TEST_F(MovementTest, TaxDisposalsWithBalancingChargeAndLuxuryCar) {
    Entity& e = makeRegister();
    // 6000 - 5000 - 827 = 173 would be a loss; the 500 charge turns it into the profit of 327
    // shown.
    Asset charged = sold(plant("S1", 6000, 10, 1, "01/07/2024"), "31/12/2025", 5000);
    charged.balancingCharge = 500;
    add(e, charged);
    // S2's 80000 - 50000 - 20671 = 9329 splits into a 1829 loss and a 7500 luxury component; the
    // loss total carries the full 9329.
    Asset car = sold(plant("S2", 80000, 25, 2, "01/07/2024"), "31/12/2025", 50000);
    car.luxuryFlag = YesNo::Yes;
    car.luxuryLimit = 60000;
    add(e, car);
    const std::vector<Line> lines = run();
    EXPECT_THAT(
        texts(lines, 1),
        ElementsAre(D("Asset S1") + R("6000") + R("550") + B + B + R("6000") + R("827") + R("277") +
                        R("-") + R("-") + R("-"),
                    " Less Balancing Charges:       (500)" + std::string(33, ' ') + "      (500)",
                    D("Asset S2") + R("80000") + R("15000") + B + B + R("80000") + R("20671") +
                        R("5671") + R("-") + R("-") + R("-"),
                    kRule,
                    kGrand + R("85500") + R("15550") + R("-") + R("-") + R("85500") + R("21498") +
                        R("5948") + R("-") + R("-") + R("-"),
                    kDoubleRule));
    EXPECT_THAT(
        texts(lines, 2),
        ElementsAre(D("Asset S1") + R("6000") + R("5000") + R("827") + B + "        (327)" + R("-"),
                    " Less Balancing Charges:      (-500)",
                    D("Asset S2") + R("80000") + R("50000") + R("20671") + R("1829") +
                        std::string(13, ' ') + R("-"),
                    std::string(35, ' ') + "Luxury Item Component:" + R("7500"), kDisposalRule,
                    kGrand + R("85500") + R("55000") + R("21498") + R("9329") + "        (327)" +
                        R("-"),
                    kDisposalDoubleRule));
}

// On a book report an asset transferred from lease shows its accumulated
// depreciation at transfer among the additions.
TEST_F(MovementTest, BookAdditionTransferredFromLease) {
    Entity& e = makeRegister();
    Asset leased = plant("S3", 5000, 20, 1, "01/01/2026");
    leased.leaseTransferFlag = YesNo::Yes;
    // The accumulated depreciation at transfer is 5000 - 4000 = 1000; closing it is 1000 + 496 =
    // 1496, leaving a WDV of 3504.
    leased.bookOriginalWdv = 4000;
    add(e, leased);
    options.reportBook = Book::BookValue;
    const std::vector<std::string> lines = texts(run());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], D("Asset S3") + B + B + R("5000") + R("1000") + B + B + R("496") +
                            R("5000") + R("1496") + R("3504"));
    EXPECT_EQ(lines[2], kGrand + R("-") + R("-") + R("5000") + R("1000") + R("-") + R("-") +
                            R("496") + R("5000") + R("1496") + R("3504"));
}

// Under an addition the balancing charge moves to the additions cost; under
// an addition sold in the period it goes under the disposals cost.
TEST_F(MovementTest, BalancingChargeLineOfAdditions) {
    Entity& e = makeRegister();
    Asset added = plant("C3", 3650, 20, 1, "01/01/2026");
    added.balancingCharge = 100;
    add(e, added);
    Asset addedAndSold = sold(plant("D4", 3650, 20, 1, "01/10/2025"), "31/03/2026", 4000);
    addedAndSold.balancingCharge = 100;
    add(e, addedAndSold);
    options.printDisposalAnalysis = false;
    const std::vector<std::string> lines = texts(run());
    ASSERT_GE(lines.size(), 4u);
    // The charge line after C3 and the one after D4 share this label; only the gap before the
    // second bracket differs.
    const std::string label = std::string(21, ' ') + "Less Balancing Charges:" + "       (100)";
    EXPECT_EQ(lines[1], label + std::string(45, ' ') + "       (100)");
    EXPECT_EQ(lines[3], label + std::string(13, ' ') + "      (100)");
}

class MovementProtocolTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        Entity& e = makeRegister();
        // Thirty assets, P100 to P129, are enough that one read cannot finish the report.
        for (int i = 0; i < 30; ++i)
            add(e, plant("P" + std::to_string(100 + i), 1000, 10, 1, "01/07/2024"));
    }
};

TEST_F(MovementProtocolTest, EachCallStopsAfterTheAssetOfItsSecondLine) {
    auto report = openReport<MovementReportGenerator>(entity());
    PageBuffer& buffer = report->buffer;
    std::string text;
    // The first read generates only up to the asset of its second line, so few lines are buffered
    // and generation is not done.
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_EQ(text.substr(0, 10), "Asset P100");
    EXPECT_LE(buffer.lineCount, 4);
    EXPECT_FALSE(buffer.generationDone);
    buffer.CloseReport();
}

TEST_F(MovementProtocolTest, CancelRefusalEmptySelectionAndFileError) {
    // Cancelling after three lines stops generation before the grand total.
    cancelAfterLines = 3;
    std::vector<Line> lines = run();
    EXPECT_LT(lines.size(), 30u);
    EXPECT_FALSE(contains(lines, "GRAND TOTAL"));
    // -1 turns cancelling off again for the rest of the test.
    cancelAfterLines = -1;

    // Refusing the selection leaves lineWidth at -1.
    EXPECT_EQ(openReport<MovementReportGenerator>(entity(), false)->buffer.lineWidth, -1);

    // A to-asset of "A" sorts before every P code, so nothing is selected.
    options.reportToAsset = "A";
    EXPECT_TRUE(run().empty());

    options = ReportOptions::fromControlDefaults(entity().control);
    options.reportSortOption = kSortCostCentreClass;
    // This sort needs an index that is now deleted and not rebuilt, so the report is empty and an
    // error is shown.
    buildSortIndex = false;
    deleteSortIndex(entity());
    EXPECT_TRUE(run().empty());
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().kind, MessageKind::Error);
    EXPECT_THAT(prompter.shown.back().text, HasSubstr("Error"));
}

} // namespace
} // namespace vardelin
