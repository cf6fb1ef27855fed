/*
 * Tests the capital profits calculation and the schedule printed from it. The first group calls
 * the calculation directly: the twelve-month holding rule, the CPI quarter chosen for each date,
 * the indexation factor rounded to three decimals before it is applied, the split of the profit
 * into taxable, tax-free and CPI-protected parts, and the September 1999 freeze. The second group
 * runs CapitalProfitsGenerator through ReportFixture and compares whole printed lines, built with
 * lineOf at the report's fixed columns. A test first calls makeRegister, which writes the sample
 * CPI table to the register's CPI file, then adds assets and calls run(). run() returns the body
 * lines, leaves the headers in the fixture and copies the generator's grand totals into grand.
 */
#include "reports/capital_profits.h"

#include "report_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace vardelin {
namespace {

using test::ReportFixture;

// Year, quarter and CPI figure; every other quarter stays 0.
struct CpiEntry {
    int year, quarter;
    double figure;
};

// Feeds each entry through enterCpiFigure. A refused entry fails the current test but does not
// stop it, and the table is returned without that figure.
CpiTable tableOf(std::initializer_list<CpiEntry> entries) {
    CpiTable table;
    for (const CpiEntry& e : entries)
        EXPECT_TRUE(enterCpiFigure(table, e.year, e.quarter, e.figure).ok());
    return table;
}

// Figures around the test dates; the neighbouring quarters differ, so a
// wrong quarter shows in the result.
CpiTable sampleTable() {
    // The test dates use 2024 Q1 (120), 2025 Q1 (128), 2026 Q1 (140) and 2026 Q2 (132.6). The 2024
    // Q2 and 2025 Q2 rows are only neighbours.
    return tableOf({{2024, 1, 120.0},
                    {2024, 2, 125.0},
                    {2025, 1, 128.0},
                    {2025, 2, 129.0},
                    {2026, 1, 140.0},
                    {2026, 2, 132.6}});
}

// The sale counts as held twelve months from the first anniversary of the purchase date onwards,
// compared by calendar date rather than by a count of days.
TEST(CapitalProfitFiguresTest, TwelveMonthRule) {
    const struct {
        CivilDate acquired, sold;
        bool held;
    } cases[] = {
        {{2025, 3, 15}, {2026, 3, 15}, true},  // the first anniversary counts
        {{2025, 3, 15}, {2026, 3, 14}, false}, // one day short
        {{2025, 3, 15}, {2026, 4, 1}, true},   {{2025, 3, 15}, {2026, 2, 28}, false},
        {{2024, 12, 31}, {2026, 1, 1}, true}, // two calendar years apart
        {{2025, 1, 1}, {2025, 12, 31}, false},
    };
    // Prints the failing pair day first, to match how the report shows dates.
    for (const auto& c : cases)
        EXPECT_EQ(heldTwelveMonths(c.acquired, c.sold), c.held)
            << c.acquired.day << "/" << c.acquired.month << "/" << c.acquired.year << " to "
            << c.sold.day << "/" << c.sold.month << "/" << c.sold.year;
}

// Each non-exempt case keeps trueProfit = sale - cost and taxable + protected = trueProfit. In
// "quarters", 10000 × 1.105 = 11050 indexed, so taxable is 15000 - 11050 = 3950 and protected is
// 11050 - 10000 = 1050. An exempt sale moves the whole true profit into taxFree and leaves taxable
// and protected at 0.
TEST(CapitalProfitFiguresTest, IndexedCostAndProfitSplit) {
    const CpiTable table = sampleTable();
    const struct {
        const char* name;
        CivilDate acquired, sold;
        double cost, sale;
        bool exempt;
        double cpiPurchase, cpiSale, indexed, trueProfit, taxFree, taxable, protectedPart;
    } cases[] = {
        // February is the March quarter, 1 April the June quarter:
        // 132.6 / 120 = 1.105.
        {"quarters",
         {2024, 2, 10},
         {2026, 4, 1},
         10000,
         15000,
         false,
         120,
         132.6,
         11050,
         5000,
         0,
         3950,
         1050},
        // Factor 140 / 128 = 1.09375 rounds to 1.094 before it is applied.
        {"factor rounded",
         {2025, 3, 15},
         {2026, 3, 15},
         1000,
         2000,
         false,
         128,
         140,
         1094,
         1000,
         0,
         906,
         94},
        {"one day short",
         {2025, 3, 15},
         {2026, 3, 14},
         1000,
         2000,
         false,
         128,
         140,
         1000,
         1000,
         0,
         1000,
         0},
        // Indexation above the sale price leaves nothing taxable.
        {"indexed above sale",
         {2024, 2, 10},
         {2026, 4, 1},
         10000,
         10500,
         false,
         120,
         132.6,
         11050,
         500,
         0,
         0,
         500},
        {"exempt",
         {2024, 2, 10},
         {2026, 4, 1},
         10000,
         15000,
         true,
         120,
         132.6,
         11050,
         5000,
         5000,
         0,
         0},
        // No purchase figure: unindexed.
        {"no purchase figure",
         {2023, 2, 10},
         {2026, 4, 1},
         10000,
         15000,
         false,
         0,
         132.6,
         10000,
         5000,
         0,
         5000,
         0},
        // No sale figure yet: unindexed rather than an indexed cost of 0.
        {"no sale figure",
         {2024, 2, 10},
         {2026, 8, 1},
         10000,
         15000,
         false,
         120,
         0,
         10000,
         5000,
         0,
         5000,
         0},
        // Years the table has no row for count as no figure.
        {"before 1950",
         {1949, 12, 1},
         {2026, 4, 1},
         100,
         900,
         false,
         0,
         132.6,
         100,
         800,
         0,
         800,
         0},
        {"after 2049",
         {2024, 2, 10},
         {2050, 1, 1},
         10000,
         15000,
         false,
         120,
         0,
         10000,
         5000,
         0,
         5000,
         0},
    };
    // SCOPED_TRACE tags every failure in this iteration with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CapitalProfitFigures f =
            capitalProfitFigures(table, c.acquired, c.sold, c.cost, c.sale, c.exempt);
        // CPI figures are compared to 1e-4 and the money amounts to 1e-6.
        EXPECT_NEAR(f.cpiAtPurchase, c.cpiPurchase, 1e-4);
        EXPECT_NEAR(f.cpiAtSale, c.cpiSale, 1e-4);
        EXPECT_NEAR(f.indexedCost, c.indexed, 1e-6);
        EXPECT_NEAR(f.trueProfit, c.trueProfit, 1e-6);
        EXPECT_NEAR(f.taxFreeProfit, c.taxFree, 1e-6);
        EXPECT_NEAR(f.taxableProfit, c.taxable, 1e-6);
        EXPECT_NEAR(f.cpiProtected, c.protectedPart, 1e-6);
    }
}

// Unlike the cases above, the sale here lies between the cost and the indexed cost.
TEST(CapitalProfitFiguresTest, SaleBelowIndexedCostButAboveCost) {
    // 100 bought, indexed to 110.50, sold for 105: nothing taxable, all of the
    // 5 profit protected.
    const CapitalProfitFigures f =
        capitalProfitFigures(sampleTable(), {2024, 2, 10}, {2026, 4, 1}, 100, 105, false);
    EXPECT_NEAR(f.indexedCost, 110.5, 1e-9);
    EXPECT_DOUBLE_EQ(f.taxableProfit, 0);
    // The protected part is capped at the true profit of 5, not the full indexation of 10.5.
    EXPECT_DOUBLE_EQ(f.cpiProtected, 5);
}

// The 2011-12 based figures around the 1999 freeze, and a later sale quarter.
CpiTable table1999() {
    // Quarter 3 is the September quarter, so 1999 Q3 (68.7) is the freeze figure. 2026 Q3 (150)
    // serves a sale on 1 September 2026, and 1994 Q1 (61.5) serves a March 1994 purchase.
    return tableOf({{1994, 1, 61.5},
                    {1999, 2, 68.1},
                    {1999, 3, 68.7},
                    {1999, 4, 69.1},
                    {2026, 2, 132.6},
                    {2026, 3, 150.0}});
}

// Every case buys for 250000 and sells for 400000, a true profit of 150000. The 21 September 1999
// cut-off applies only when the freeze is on: unfrozen, a purchase on 1 October 1999 is indexed
// 150 / 69.1 = 2.17076, so 2.171 × 250000 = 542750.
TEST(CapitalProfitFiguresTest, IndexationFrozenAtSeptember1999) {
    const CpiTable table = table1999();
    const struct {
        const char* name;
        CivilDate acquired, sold;
        bool frozen;
        double cpiSale, indexed;
    } cases[] = {
        // 68.7 / 61.5 = 1.11707 gives the factor 1.117; to the sale quarter
        // 150 / 61.5 = 2.43902 gives 2.439.
        {"frozen", {1994, 3, 15}, {2026, 9, 1}, true, 68.7, 279250},
        {"to the sale", {1994, 3, 15}, {2026, 9, 1}, false, 150.0, 609750},
        // Sales up to the end of the September 1999 quarter keep their own
        // quarter: 68.1 / 61.5 = 1.107.
        {"sold before the quarter, frozen", {1994, 3, 15}, {1999, 5, 10}, true, 68.1, 276750},
        {"sold before the quarter", {1994, 3, 15}, {1999, 5, 10}, false, 68.1, 276750},
        {"sold in the quarter", {1994, 3, 15}, {1999, 9, 30}, true, 68.7, 279250},
        {"sold the quarter after, frozen", {1994, 3, 15}, {1999, 10, 1}, true, 68.7, 279250},
        {"sold the quarter after", {1994, 3, 15}, {1999, 10, 1}, false, 69.1, 281000},
        // Bought on or after 21 September 1999: not indexed at all, though
        // held for years (69.1 would otherwise give a factor below 1).
        {"bought on the cut-off day", {1999, 9, 21}, {2026, 9, 1}, true, 68.7, 250000},
        {"bought after the cut-off", {1999, 10, 1}, {2026, 9, 1}, true, 68.7, 250000},
        {"bought after, to the sale", {1999, 10, 1}, {2026, 9, 1}, false, 150.0, 542750},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CapitalProfitFigures f =
            capitalProfitFigures(table, c.acquired, c.sold, 250000, 400000, false, c.frozen);
        EXPECT_NEAR(f.cpiAtSale, c.cpiSale, 1e-4);
        EXPECT_NEAR(f.indexedCost, c.indexed, 1e-6);
        // "to the sale" indexes to 609750, above the 400000 sale, so taxable clamps to 0 and the
        // whole 150000 is protected.
        const double taxable = std::max(0.0, 400000 - c.indexed);
        EXPECT_NEAR(f.taxableProfit, taxable, 1e-6);
        EXPECT_NEAR(f.cpiProtected, 150000 - taxable, 1e-6);
    }
}

// The heading text changes to say that no figure was entered, in place of the CPI value.
TEST(CapitalProfitFiguresTest, FrozenIndexationWithoutASeptember1999Figure) {
    // As any sale quarter without a figure: the cost stays unindexed.
    const CpiTable table = tableOf({{1994, 1, 61.5}, {2026, 3, 150.0}});
    const CapitalProfitFigures f =
        capitalProfitFigures(table, {1994, 3, 15}, {2026, 9, 1}, 250000, 400000, false, true);
    EXPECT_DOUBLE_EQ(f.cpiAtSale, 0);
    EXPECT_DOUBLE_EQ(f.indexedCost, 250000);
    // Default DateSettings print the cut-off day first, the same as order 0 below.
    EXPECT_EQ(frozenIndexationHeading(table, DateSettings{}),
              "Indexation frozen at the September 1999 quarter (no CPI figure entered); no "
              "indexation for assets acquired on or after 21/09/1999");
}

// Orders 0, 1 and 2 give day-month-year, month-day-year and year-month-day. Only the cut-off date
// changes; 68.7 is table1999's September 1999 figure.
TEST(CapitalProfitFiguresTest, FrozenIndexationHeadingInEachDateOrder) {
    const std::pair<int, const char*> cases[] = {
        {0, "21/09/1999"}, {1, "09/21/1999"}, {2, "1999/09/21"}};
    for (const auto& [order, date] : cases)
        EXPECT_EQ(frozenIndexationHeading(table1999(),
                                          DateSettings::forOrder(dateOrderFromNumber(order))),
                  std::string("Indexation frozen at the September 1999 quarter (CPI 68.7); no "
                              "indexation for assets acquired on or after ") +
                      date);
}

// A line of blanks with fields placed at the report's 1-based columns.
struct Placed {
    int column;
    std::string text;
};
// Columns are 1-based, hence the minus one. replace overwrites exactly the field's width, so the
// line keeps its length while fields fit. A later field overwrites an earlier one where they
// overlap.
std::string lineOf(int length, std::initializer_list<Placed> fields) {
    std::string line(static_cast<std::size_t>(length), ' ');
    for (const Placed& f : fields)
        line.replace(static_cast<std::size_t>(f.column - 1), f.text.size(), f.text);
    return line;
}

// Printed under the amount columns before a total line. kDoubleRule follows the total.
const std::string kSingleRule =
    "                         ----------                         "
    "----------   ---------  ----------  ----------  ----------  ---------";
const std::string kDoubleRule =
    "                         ==========                         "
    "==========   =========  ==========  ==========  ==========  =========";

class CapitalProfitsTest : public ReportFixture {
protected:
    // Type and rounding go into the register's control record. Asset codes are switched on, so
    // each name line starts with the code. The sample table goes to the CPI file here, so tests
    // that need other figures overwrite that file afterwards.
    Entity& makeRegister(const std::string& type = "O", const std::string& rounding = "Y",
                         const std::string& code = "CG") {
        Entity& e = makeReportRegister(code, reportControl(type, rounding));
        options.reportIncludeAssetCodes = YesNo::Yes;
        EXPECT_EQ(writeCpiTable(e.files.cpiFile, sampleTable()).error, 0);
        return e;
    }

    // Prime cost at 10 %, cost centre 1.
    static Asset soldAsset(const std::string& code, const std::string& acquired, double cost,
                           const std::string& saleDate, float price, int classification = 1) {
        return sold(plant(code, cost, 10, 1, acquired, 1, classification), saleDate, price);
    }

    // The callback runs with the generator once the report is done and keeps its grand totals for
    // the tests to inspect. Every schedule is expected at 132 columns.
    std::vector<std::string> run() {
        const std::vector<std::string> lines = texts(runReport<CapitalProfitsGenerator>(
            entity(), false, [&](const auto& g) { grand = g.grandTotals(); }));
        EXPECT_EQ(lineWidth, 132);
        return lines;
    }

    // Zero-initialised, so a run that never reaches the callback leaves zeros. Index 1 holds the
    // cost total and index 3 the sales total, as the undated-asset test reads them.
    CapitalProfitsGenerator::Totals grand{};
};

// headers[1] holds the seven header lines of page 1: the entity name, a blank line, the title, the
// register code, two column-heading lines and a rule. Showing today's date appends the "Printed
// on" part to the title.
TEST_F(CapitalProfitsTest, HeaderLines) {
    makeRegister();
    add(entity(), soldAsset("P01", "10/02/2024", 10000, "01/04/2026", 15000));
    options.reportShowTodaysDate = YesNo::Yes;
    run();
    ASSERT_EQ(headers[1].size(), 7u);
    std::string first = centreText("Harbour Joinery Pty Ltd", 132);
    // The entity line carries "\p" written over two characters at offset 123, and the expected
    // text is built the same way.
    first.replace(123, 2, "\\p");
    EXPECT_EQ(headers[1][0], first);
    EXPECT_EQ(headers[1][1], std::string(132, ' '));
    EXPECT_EQ(headers[1][2], centreText("TAX CAPITAL PROFITS SCHEDULE for the Period 01/07/2025 to "
                                        "30/06/2026 (Printed on 15/03/2026)",
                                        132));
    EXPECT_EQ(headers[1][3], "Register - CG");
    EXPECT_EQ(
        headers[1][4],
        lineOf(132, {{18, "Purch"},
                     {32, "Orig   Date of |   CPI at  |    Indexed       Sales        True    "
                          "Tax Free  |  Taxable        CPI"}}));
    EXPECT_EQ(headers[1][5],
              "                  Date         Cost      Sale |Purch  Sale|       Cost  "
              "     Price      Profit      Profit  |   Profit  Protected");
    // The rule is 131 characters wide, one short of the line width.
    EXPECT_EQ(headers[1][6], std::string(131, '='));
}

// Register type T always titles TAX and B always BOOK VALUE, whatever book is chosen. Only type O
// follows the chosen book, and here book 2 is BookValue.
TEST_F(CapitalProfitsTest, BookTitleFollowsRegisterTypeOrChosenBook) {
    const struct {
        const char* type;
        int bookNo;
        const char* title;
    } cases[] = {{"T", 2, "TAX "}, {"B", 1, "BOOK VALUE "}, {"O", 2, "BOOK VALUE "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Each case starts from no entities and uses its own register code, so registers from
        // earlier cases cannot leak in.
        entities.clear();
        makeRegister(c.type, "Y", std::string("CG") + c.type);
        options.reportBook = c.bookNo == 2 ? Book::BookValue : Book::Tax;
        run();
        EXPECT_EQ(headers[1][2],
                  centreText(std::string(c.title) +
                                 "CAPITAL PROFITS SCHEDULE for the Period 01/07/2025 to 30/06/2026",
                             132));
    }
}

// P02 sells at cost and P03 at a loss, so neither has a profit. P04 was sold before the 01/07/2025
// period start, and P05 is unsold. Only P01 prints. The tax-free column is blank on the asset line
// but shows "-" for a zero total.
TEST_F(CapitalProfitsTest, ListsOnlyProfitableSalesInThePeriod) {
    makeRegister();
    add(entity(), soldAsset("P01", "10/02/2024", 10000, "01/04/2026", 15000));
    add(entity(), soldAsset("P02", "10/02/2024", 10000, "01/04/2026", 10000)); // at cost
    add(entity(), soldAsset("P03", "10/02/2024", 10000, "01/04/2026", 8000));  // below cost
    add(entity(), soldAsset("P04", "10/02/2024", 10000, "01/04/2025", 15000)); // before the period
    // An unsold asset gets a blank eight-character sale date, a price of 0 and the NotSold flag.
    Asset held = soldAsset("P05", "10/02/2024", 10000, "        ", 0);
    held.saleFlag = SaleFlag::NotSold;
    add(entity(), held);

    const std::vector<std::string> lines = run();
    const std::vector<std::string> expected = {
        "  P01     Asset P01",
        lineOf(129, {{15, "10/02/24"},
                     {24, "       10000"},
                     {38, "01/04/26"},
                     {46, "  120.0"},
                     {53, " 132.6"},
                     {59, "       11050"},
                     {71, "       15000"},
                     {83, "        5000"},
                     {107, "        3950"},
                     {119, "       1050"}}),
        kSingleRule,
        lineOf(129, {{1, "         GRAND TOTAL   "},
                     {24, "       10000"},
                     {59, "       11050"},
                     {71, "       15000"},
                     {83, "        5000"},
                     {95, "           -"},
                     {107, "        3950"},
                     {119, "       1050"}}),
        kDoubleRule,
    };
    EXPECT_EQ(lines, expected);
}

// Seven lines: two per asset, the single rule, the grand total and the double rule.
TEST_F(CapitalProfitsTest, ExemptAssetShowsProfitTwiceAndNothingTaxable) {
    makeRegister();
    Asset exempt = soldAsset("E01", "10/02/2024", 10000, "01/04/2026", 15000);
    exempt.cgtExemptFlag = YesNo::Yes;
    add(entity(), exempt);
    add(entity(), soldAsset("P01", "10/02/2024", 1000, "01/04/2026", 2000));

    const std::vector<std::string> lines = run();
    ASSERT_EQ(lines.size(), 7u);
    // The line ends at the tax-free field, 95 + 12 - 1 = 106 characters, because the taxable and
    // protected fields are left off entirely.
    EXPECT_EQ(lines[1], lineOf(106, {{15, "10/02/24"},
                                     {24, "       10000"},
                                     {38, "01/04/26"},
                                     {46, "  120.0"},
                                     {53, " 132.6"},
                                     {59, "       11050"},
                                     {71, "       15000"},
                                     {83, "        5000"},
                                     {95, "        5000"}}));
    // The exempt profit is tax free only; P01: indexed 1105, taxable 895, 105 protected.
    EXPECT_EQ(lines[5], lineOf(129, {{1, "         GRAND TOTAL   "},
                                     {24, "       11000"},
                                     {59, "       12155"},
                                     {71, "       17000"},
                                     {83, "        6000"},
                                     {95, "        5000"},
                                     {107, "         895"},
                                     {119, "        105"}}));
}

// Rounding "N" prints amounts with two decimals. lines[1] and lines[3] are the amount lines under
// each name line.
TEST_F(CapitalProfitsTest, SaleOneDayShortOfTwelveMonthsIsNotIndexed) {
    makeRegister("O", "N");
    add(entity(), soldAsset("D14", "15/03/2025", 1000, "14/03/2026", 2000));
    add(entity(), soldAsset("D15", "15/03/2025", 1000, "15/03/2026", 2000));

    const std::vector<std::string> lines = run();
    ASSERT_GE(lines.size(), 4u);
    // Without rounding the amounts keep their cents; the CPI columns keep
    // one decimal whatever the rounding.
    EXPECT_EQ(lines[1], lineOf(129, {{15, "15/03/25"},
                                     {24, "     1000.00"},
                                     {38, "14/03/26"},
                                     {46, "  128.0"},
                                     {53, " 140.0"},
                                     {59, "     1000.00"},
                                     {71, "     2000.00"},
                                     {83, "     1000.00"},
                                     {107, "     1000.00"},
                                     {119, "        -  "}}));
    EXPECT_EQ(lines[3], lineOf(129, {{15, "15/03/25"},
                                     {24, "     1000.00"},
                                     {38, "15/03/26"},
                                     {46, "  128.0"},
                                     {53, " 140.0"},
                                     {59, "     1094.00"},
                                     {71, "     2000.00"},
                                     {83, "     1000.00"},
                                     {107, "      906.00"},
                                     {119, "      94.00"}}));
}

// P02 prints its name and a warning instead of amounts. The grand totals hold P01 alone: cost 1000
// and sale 2000.
TEST_F(CapitalProfitsTest, AssetWithoutDepreciationDateIsFlaggedAndNotTotalled) {
    makeRegister();
    add(entity(), soldAsset("P01", "10/02/2024", 1000, "01/04/2026", 2000));
    Asset undated = soldAsset("P02", "10/02/2024", 5000, "01/04/2026", 9000);
    undated.taxDepreciationDate = "";
    add(entity(), undated);

    const std::vector<std::string> lines = run();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], "  P02     Asset P02");
    EXPECT_EQ(lines[3], "** No depreciation date check and edit asset details **");
    EXPECT_NEAR(grand[1], 1000, 1e-9);
    EXPECT_NEAR(grand[3], 2000, 1e-9);
}

// Classification 1 holds A1 and A2. Classification 2 holds B1 and B2, but B2 sells at a loss, so
// only B1 is listed there. Asset codes are off, so name lines read "  Asset X".
class CapitalProfitsGroupTest : public CapitalProfitsTest {
protected:
    void addTwoClasses() {
        makeRegister();
        options.reportIncludeAssetCodes = YesNo::No;
        add(entity(), soldAsset("A1", "10/02/2024", 1000, "01/04/2026", 2000, 1));
        add(entity(), soldAsset("B1", "10/02/2024", 3000, "01/04/2026", 4000, 2));
        add(entity(), soldAsset("A2", "10/02/2024", 200, "01/04/2026", 500, 1));
        add(entity(), soldAsset("B2", "10/02/2024", 3000, "01/04/2026", 2000, 2)); // a loss
    }
};

// At a factor of 1.105, A1 indexes 1000 to 1105 and A2 indexes 200 to 221, giving a class total of
// 1326. B1 indexes 3000 to 3315, so the grand total is 4641 and the taxable total 1174 + 685 =
// 1859.
TEST_F(CapitalProfitsGroupTest, SubtotalsForGroupsOfTwoOrMore) {
    addTwoClasses();
    options.reportSortOption = kSortClassOnly;
    options.reportIncludeSubTotals = YesNo::Yes;
    const std::vector<std::string> lines = run();
    // Bought in the March quarter of 2024 (120.0), sold in the June quarter
    // of 2026 (132.6): factor 1.105.
    auto amountLine = [](const char* cost, const char* indexed, const char* sale,
                         const char* profit, const char* taxable, const char* protectedPart) {
        return lineOf(129, {{15, "10/02/24"},
                            {24, cost},
                            {38, "01/04/26"},
                            {46, "  120.0"},
                            {53, " 132.6"},
                            {59, indexed},
                            {71, sale},
                            {83, profit},
                            {107, taxable},
                            {119, protectedPart}});
    };
    const std::vector<std::string> expected = {
        "Classification [1] - Plant",
        "  Asset A1",
        amountLine("        1000", "        1105", "        2000", "        1000", "         895",
                   "        105"),
        "  Asset A2",
        amountLine("         200", "         221", "         500", "         300", "         279",
                   "         21"),
        kSingleRule,
        lineOf(129, {{1, " Classification Total  "},
                     {24, "        1200"},
                     {59, "        1326"},
                     {71, "        2500"},
                     {83, "        1300"},
                     {95, "           -"},
                     {107, "        1174"},
                     {119, "        126"}}),
        kDoubleRule,
        "",
        "Classification [2] - Vehicles",
        "  Asset B1",
        amountLine("        3000", "        3315", "        4000", "        1000", "         685",
                   "        315"),
        // A group of one asset gets no subtotal.
        kSingleRule,
        lineOf(129, {{1, "         GRAND TOTAL   "},
                     {24, "        4200"},
                     {59, "        4641"},
                     {71, "        6500"},
                     {83, "        2300"},
                     {95, "           -"},
                     {107, "        1859"},
                     {119, "        441"}}),
        kDoubleRule,
    };
    EXPECT_EQ(lines, expected);
}

// run() reuses the current options, so only the sort order changes between runs. Index 0 of the
// totals is not compared.
TEST_F(CapitalProfitsGroupTest, SortedAndUnsortedGiveTheSameFigures) {
    addTwoClasses();
    run();
    const CapitalProfitsGenerator::Totals unsorted = grand;
    for (int sort :
         {kSortCostCentreClass, kSortClassCostCentre, kSortClassOnly, kSortCostCentreOnly}) {
        SCOPED_TRACE(sort);
        options.reportSortOption = sort;
        run();
        for (std::size_t i = 1; i < grand.size(); ++i)
            EXPECT_NEAR(grand[i], unsorted[i], 1e-6) << i;
    }
}

// With one group and subtotals on, the class total equals the grand total, so the grand total is
// left out. With subtotals off, the grand total prints. Both ways the report ends with the double
// rule.
TEST_F(CapitalProfitsGroupTest, GrandTotalLeftOutOnlyWhenItRepeatsThePrintedSubtotal) {
    const struct {
        const char* subtotals;
        bool subtotalShown, grandShown;
    } cases[] = {{"Y", true, false}, {"N", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtotals);
        entities.clear();
        makeRegister("O", "Y", std::string("CG") + c.subtotals);
        add(entity(), soldAsset("A1", "10/02/2024", 1000, "01/04/2026", 2000, 1));
        add(entity(), soldAsset("A2", "10/02/2024", 100, "01/04/2026", 300, 1));
        options.reportSortOption = kSortClassOnly;
        options.reportIncludeSubTotals = codeFromText<YesNo>(c.subtotals);
        const std::vector<std::string> lines = run();
        auto has = [&](const std::string& label) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        };
        EXPECT_EQ(has(" Classification Total  "), c.subtotalShown);
        EXPECT_EQ(has("         GRAND TOTAL   "), c.grandShown);
        EXPECT_EQ(lines.back(), kDoubleRule);
    }
}

// The freeze adds an eighth header line, and headers[1][3] becomes the centred freeze heading
// instead of the register code. L02, bought 1 October 1999, is unindexed when frozen but indexed
// to the sale quarter otherwise.
TEST_F(CapitalProfitsTest, IndexedTo1999NamesTheRuleUnderTheTitle) {
    makeRegister();
    // Overwrites the sample table that makeRegister wrote.
    ASSERT_EQ(writeCpiTable(entity().files.cpiFile, table1999()).error, 0);
    add(entity(), soldAsset("L01", "15/03/1994", 250000, "01/04/2026", 400000));
    add(entity(), soldAsset("L02", "01/10/1999", 250000, "01/04/2026", 400000));
    const struct {
        bool frozen;
        std::size_t headerCount;
        const char *cpiColumns, *indexedOld, *indexedNew;
    } cases[] = {{true, 8, "   61.5  68.7", "      279250", "      250000"},
                 // To the June 2026 quarter: 132.6 / 61.5 = 2.156 and 132.6 / 69.1 = 1.919.
                 {false, 7, "   61.5 132.6", "      539000", "      479750"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frozen);
        options.indexTo1999 = c.frozen;
        const std::vector<std::string> lines = run();
        ASSERT_EQ(headers[1].size(), c.headerCount);
        EXPECT_EQ(headers[1][2], centreText("TAX CAPITAL PROFITS SCHEDULE for the Period "
                                            "01/07/2025 to 30/06/2026",
                                            132));
        EXPECT_EQ(headers[1][3],
                  c.frozen ? centreText(frozenIndexationHeading(table1999(), DateSettings{}), 132)
                           : "Register - CG");
        EXPECT_EQ(headers[1].back(), std::string(131, '='));
        ASSERT_GE(lines.size(), 4u);
        // Offset 45 spans the two CPI columns (1-based columns 46 to 58), and offset 58 the
        // 12-wide indexed cost column.
        EXPECT_EQ(lines[1].substr(45, 13), c.cpiColumns);
        EXPECT_EQ(lines[1].substr(58, 12), c.indexedOld);
        EXPECT_EQ(lines[3].substr(58, 12), c.indexedNew);
    }
}

// 117.85 prints as 117.8, so the column drops the second decimal, yet the factor uses the full
// figures. An August purchase falls in 2023 Q3, the September quarter.
TEST_F(CapitalProfitsTest, CpiColumnsAreCutToOneDecimalNotRounded) {
    makeRegister();
    ASSERT_EQ(writeCpiTable(entity().files.cpiFile, tableOf({{2023, 3, 117.85}, {2026, 2, 132.69}}))
                  .error,
              0);
    add(entity(), soldAsset("P01", "10/08/2023", 1000, "01/04/2026", 2000));
    const std::vector<std::string> lines = run();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(45, 13), "  117.8 132.6");
    // 132.69 / 117.85 = 1.12592 gives the factor 1.126.
    EXPECT_EQ(lines[1].substr(58, 12), "        1126");
}

// With only a loss to list, the report writes no body lines and counts none.
TEST_F(CapitalProfitsTest, NothingSoldWritesNoLines) {
    makeRegister();
    add(entity(), soldAsset("P01", "10/02/2024", 10000, "01/04/2026", 9000));
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(lineCount, 0);
}

// Six assets alone make twelve lines, so fewer than 12 shows that the run stopped early.
TEST_F(CapitalProfitsTest, CancelEndsWithoutTotals) {
    makeRegister();
    for (int i = 1; i <= 6; ++i)
        add(entity(), soldAsset("P0" + std::to_string(i), "10/02/2024", 1000, "01/04/2026", 2000));
    cancelAfterLines = 2;
    const std::vector<std::string> lines = run();
    EXPECT_LT(lines.size(), 12u);
    for (const std::string& l : lines) EXPECT_EQ(l.find("GRAND TOTAL"), std::string::npos);
}

// A directory at the CPI file's path makes the read fail. The report then writes nothing and shows
// exactly one message, an error.
TEST_F(CapitalProfitsTest, UnreadableCpiTableEndsTheReportWithAMessage) {
    makeRegister();
    add(entity(), soldAsset("P01", "10/02/2024", 10000, "01/04/2026", 15000));
    std::filesystem::remove(entity().files.cpiFile);
    std::filesystem::create_directory(entity().files.cpiFile);
    EXPECT_TRUE(run().empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Error);
}

// The line width of -1 marks a report that was never set up.
TEST_F(CapitalProfitsTest, CancelledSelectionGivesNoReport) {
    makeRegister();
    EXPECT_EQ(openReport<CapitalProfitsGenerator>(entity(), false)->buffer.lineWidth, -1);
}

} // namespace
} // namespace vardelin
