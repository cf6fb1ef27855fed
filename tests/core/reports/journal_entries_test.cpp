#include "reports/journal_entries.h"

#include "foundation/amounts.h"
#include "report_fixture.h"
#include "reports/depreciation_schedule.h"

#include <gmock/gmock.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace vardelin {
namespace {

using test::ReportFixture;

// A line of 85 blanks with texts placed at 1-based columns.
std::string row(std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line(85, ' ');
    for (const auto& [column, text] : fields)
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
}
// An amount of the journal's columns: debits in 52-61, credits in 68-77.
std::string dollars(double value) {
    return formatAmount(value, -10, 0.01);
}
const std::string kEmpty(85, ' ');

class JournalTest : public ReportFixture {
protected:
    Entity& makeRegister(const std::string& costCentres, const std::string& type = "O",
                         const std::string& rounding = "Y", const std::string& code = "HJ") {
        Control c = reportControl(type, rounding);
        c.costCentresActive = codeFromText<YesNo>(costCentres);
        c.glDepreciation = "6100";
        c.glProfitIncome = "4500";
        c.glLossExpense = "6900";
        c.glProfitCapital = "4600";
        c.classGlCost[0] = "1500";
        c.classGlDep[0] = "1510";
        c.classGlCost[1] = "1600";
        c.classGlDep[1] = "1610";
        c.classDescription[2] = "Fittings"; // no ledger codes: dots
        c.classGlCost[2] = c.classGlDep[2] = " ";
        c.costCentreName[0] = "Workshop";
        c.costCentreName[2] = "Office";
        c.costCentreName[99] = "Yard";
        return makeReportRegister(code, c);
    }

    // Adds the asset and keeps it for figures().
    void keep(const Asset& a) {
        add(entity(), a);
        kept.push_back(a);
    }
    // The engine's figures for a kept asset over the run's period.
    DepreciationResult figures(const std::string& code, Book book = Book::Tax) {
        DepreciationEngine engine(settings.dates);
        engine.periodStartDate = options.periodStartDate;
        engine.periodEndDate = options.periodEndDate;
        for (Asset a : kept)
            if (a.assetCode == code) {
                engine.calculateDepreciation(book, kModeNormal, a, entity().control);
                return engine.result;
            }
        ADD_FAILURE() << code;
        return {};
    }

    // The lines of the report; page-break records show as "<page break>".
    std::vector<std::string> run(bool screenMode = false) {
        std::vector<std::string> lines;
        for (const test::ReportLine& l :
             runReport<JournalEntriesGenerator>(entity(), screenMode, [&](const auto& g) {
                 totalDepreciation = g.totalDepreciation();
             }))
            lines.push_back(PageBuffer::isPageBreak(l.text) ? "<page break>" : l.text);
        EXPECT_EQ(lineWidth, 85);
        return lines;
    }
    static long count(const std::vector<std::string>& lines, const std::string& part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        });
    }

    double totalDepreciation = 0;
    std::vector<Asset> kept;
};

// Without cost centres: one expense line carrying the whole depreciation, the
// private use moved to the loan account, and a sale at a loss whose loss is a
// debit and whose journal ends with the transfer of loss.
TEST_F(JournalTest, WithoutCostCentresWholeReport) {
    makeRegister("N");
    Asset a1 = plant("A1", 10000, 10, 1, "01/07/2024");
    a1.privateUsePercent = 20;
    keep(a1);
    keep(plant("B2", 4000, 25, 2, "01/07/2024", 1, 2));
    Asset d4 = sold(plant("D4", 2000, 10, 1, "01/07/2024", 1, 2), "31/12/2025", 1000);
    d4.description = "Spindle moulder";
    keep(d4);
    options.reportShowTodaysDate = YesNo::Yes;
    const std::vector<std::string> lines = run();

    ASSERT_EQ(headers[1].size(), 7u);
    EXPECT_EQ(headers[1][0].size(), 85u);
    // Centre column 42 (42.5 to even); 23 characters start at 42 - 11.5, so 30.
    EXPECT_EQ(headers[1][0].find("Harbour Joinery Pty Ltd"), 29u);
    EXPECT_EQ(headers[1][0].substr(76, 2), "\\p");
    EXPECT_EQ(headers[1][1], kEmpty);
    EXPECT_EQ(headers[1][2],
              centreText("TAX JOURNAL ENTRIES for the Period 01/07/2025 to 30/06/2026", 85));
    EXPECT_EQ(headers[1][3],
              row({{1, "  Date: 30/06/2026  Ref No: ......  (Printed on 15/03/2026)"}}));
    EXPECT_EQ(headers[1][4], row({{3, "Register - HJ"}, {42, "Account"}}));
    EXPECT_EQ(headers[1][5],
              "  Account Name                            Number           DR             CR");
    EXPECT_EQ(headers[1][6], "  " + std::string(76, '='));

    const DepreciationResult r1 = figures("A1"), r2 = figures("B2"), r4 = figures("D4");
    const double total = r1.periodDepreciation + r2.periodDepreciation + r4.periodDepreciation;
    const double privateUse = std::round(0.2 * r1.periodDepreciation);
    ASSERT_EQ(r4.periodStatus, PeriodStatus::SoldInside);
    ASSERT_LT(r4.saleProfitOrLoss, 0);
    const double acc = r4.depreciableCost - r4.openingWdv + r4.periodDepreciation;
    const double h = r4.saleProfitOrLoss + r4.capitalGain + r4.balancingChargeApplied;

    const std::vector<std::string> expected = {
        row({{3, "Depreciation Expense"}, {45, "6100"}, {52, dollars(total)}}),
        kEmpty,
        row({{3, "Accumulated Depreciation"}}),
        row({{5, "Plant"}, {45, "1510"}, {68, dollars(r1.periodDepreciation)}}),
        row({{5, "Vehicles"},
             {45, "1610"},
             {68, dollars(r2.periodDepreciation + r4.periodDepreciation)}}),
        std::string(67, ' ') + "----------",
        std::string(67, ' ') + dollars(total),
        std::string(67, ' ') + "==========",
        kEmpty,
        row({{3, "Loan Account"}, {39, ".........."}, {52, dollars(privateUse)}}),
        row({{3, "Deprec. Expense (Private Use)"}, {45, "6100"}, {68, dollars(privateUse)}}),
        kEmpty,
        "  (Being Depreciation for the period",
        "   01/07/2025 to 30/06/2026)",
        std::string(79, '-'),
        kEmpty,
        "  Disposal of Spindle moulder on 31/12/2025",
        kEmpty,
        row({{3, "Accumulated Depreciation"}}),
        row({{5, "Vehicles"}, {45, "1610"}, {52, dollars(acc)}}),
        kEmpty,
        row({{3, "Fixed Assets at Cost"}}),
        row({{5, "Vehicles"}, {45, "1600"}, {68, dollars(acc)}}),
        kEmpty,
        "  (Being the write back of",
        "   accumulated depreciation)",
        kEmpty,
        row({{3, "Fixed Assets at Cost"}}),
        row({{5, "Vehicles"}, {45, "1600"}, {68, dollars(-h)}}), // a loss: credit
        kEmpty,
        row({{3, "Loss on Disposal (Ded/Expense)"},
             {45, "6900"},
             {52, dollars(-r4.saleProfitOrLoss)}}),
        row({{3, "Profit on Disposal (Capital)"}, {45, "4600"}, {68, dollars(0)}}),
        "  (Being transfer of loss",
        "   on disposal)",
    };
    EXPECT_THAT(lines, ::testing::ElementsAreArray(expected));
    EXPECT_GT(privateUse, 0);
}

// With cost centres: one expense line per cost centre with depreciation
// (cost centre 100 included, an empty one left out), subtotals, accounts
// of the form code/n, and dots for missing ledger codes.
TEST_F(JournalTest, WithCostCentresLinesPerCostCentre) {
    Entity& e = makeRegister("Y");
    Asset a1 = plant("A1", 10000, 10, 1, "01/07/2024", 3, 1);
    a1.privateUsePercent = 10;
    keep(a1);
    keep(plant("B2", 5000, 20, 1, "01/07/2024", 100, 3));
    keep(plant("C3", 800, 10, 1, "01/07/2015", 1, 2)); // fully written off: no line
    Asset s = sold(plant("S9", 3000, 10, 1, "01/07/2024", 100, 2), "30/09/2025", 5000);
    keep(s);
    const std::vector<std::string> lines = run();

    const DepreciationResult r1 = figures("A1"), r2 = figures("B2"), r9 = figures("S9");
    ASSERT_EQ(figures("C3").periodDepreciation, 0);
    const double pu1 = std::round(0.1 * r1.periodDepreciation);
    const double cc100 = r2.periodDepreciation + r9.periodDepreciation;
    const std::vector<std::string> journal(lines.begin(), lines.begin() + 26);
    const std::vector<std::string> expected = {
        row({{3, "Depreciation Expense"}}),
        row({{5, "Office"}, {43, "6100/3"}, {52, dollars(r1.periodDepreciation)}}),
        row({{5, "Yard"}, {41, "6100/100"}, {52, dollars(cc100)}}),
        std::string(51, ' ') + "----------",
        std::string(51, ' ') + dollars(r1.periodDepreciation + cc100),
        std::string(51, ' ') + "==========",
        kEmpty,
        row({{3, "Accumulated Depreciation"}}),
        row({{5, "Plant"}, {45, "1510"}, {68, dollars(r1.periodDepreciation)}}),
        row({{5, "Vehicles"}, {45, "1610"}, {68, dollars(r9.periodDepreciation)}}),
        row({{5, "Fittings"}, {41, "........"}, {68, dollars(r2.periodDepreciation)}}),
        std::string(67, ' ') + "----------",
        std::string(67, ' ') + dollars(r1.periodDepreciation + cc100),
        std::string(67, ' ') + "==========",
        kEmpty,
        row({{3, "Loan Account"}, {39, ".........."}, {52, dollars(pu1)}}),
        row({{3, "Deprec. Expense (Private Use)"}}),
        row({{5, "Office"}, {43, "6100/3"}, {68, dollars(pu1)}}),
        std::string(67, ' ') + "----------",
        std::string(67, ' ') + dollars(pu1),
        std::string(67, ' ') + "==========",
        kEmpty,
        "  (Being Depreciation for the period",
        "   01/07/2025 to 30/06/2026)",
        std::string(79, '-'),
        kEmpty,
    };
    EXPECT_THAT(journal, ::testing::ElementsAreArray(expected));

    // A profit: the heading alone, the cost-centre line as a credit, an empty line.
    ASSERT_GT(r9.saleProfitOrLoss, 0);
    const auto at =
        std::find(lines.begin(), lines.end(), row({{3, "Profit on Disposal (Ass/Income)"}}));
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at[1], row({{5, "Yard"}, {41, "4500/100"}, {68, dollars(r9.saleProfitOrLoss)}}));
    EXPECT_EQ(at[2], kEmpty);
    EXPECT_EQ(at[3], row({{3, "Profit on Disposal (Capital)"}}));
    EXPECT_EQ(at[4], row({{5, "Yard"}, {41, "4600/100"}, {68, dollars(r9.capitalGain)}}));
    EXPECT_EQ(at[5], kEmpty);
    EXPECT_EQ(lines.back(), "   on disposal)");
    EXPECT_EQ(count(lines, "  (Being transfer of profit"), 1);

    // Disposal cost-centre lines without a ledger code get ten dots and /n.
    e.control.glProfitCapital = " ";
    EXPECT_EQ(count(run(), ".........." + std::string("/100")), 1);
}

// Whatever the book, rounding and cost-centre setting, the journal posts the
// depreciation the schedule reports for the same register and period.
TEST_F(JournalTest, DepreciationEqualsTheScheduleTotal) {
    const struct {
        const char* costCentres;
        const char* rounding;
        Book book;
    } cases[] = {{"N", "Y", Book::Tax}, {"Y", "N", Book::Tax}, {"Y", "Y", Book::BookValue}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.costCentres) + c.rounding + fileCode(c.book));
        entities.clear();
        kept.clear();
        makeRegister(c.costCentres, "O", c.rounding, "J" + std::to_string(++n));
        // The mixed assets but K06, in cost centres 1, 3 and 100.
        const std::vector<Asset> mixed =
            mixedAssets({{{3, 1}, {1, 2}, {100, 1}, {3, 2}, {1, 3}, {1, 1}, {100, 2}}});
        for (const Asset& a : mixed)
            if (a.assetCode != "K06") keep(a);
        options.reportBook = c.book;

        double scheduled = 0;
        runReport<DepreciationScheduleGenerator>(entity(), false, [&](const auto& g) {
            scheduled = g.grandTotals().primeCost + g.grandTotals().diminishing;
        });

        const std::vector<std::string> lines = run();
        EXPECT_NEAR(totalDepreciation, scheduled, 0.005);
        EXPECT_GT(scheduled, 0);
        const int width = std::string(c.rounding) == "Y" ? -10 : 10;
        // The expense (or its subtotal) and the accumulated subtotal print it.
        const std::string printed = formatAmount(scheduled, width, 0.01);
        if (std::string(c.costCentres) == "N")
            EXPECT_EQ(lines[0].substr(51, 10), printed);
        else
            EXPECT_THAT(lines, ::testing::Contains(std::string(51, ' ') + printed));
        EXPECT_THAT(lines, ::testing::Contains(std::string(67, ' ') + printed));
        EXPECT_EQ(count(lines, "  Disposal of "), 2);
    }
}

class DisposalJournalsTest : public JournalTest {
protected:
    void SetUp() override {
        JournalTest::SetUp();
        makeRegister("N");
        keep(plant("H1", 1000, 10, 1, "01/07/2024"));
        for (int i = 1; i <= 5; ++i)
            keep(sold(
                plant("S" + std::to_string(i), 1000, 10, 1, i == 2 ? "01/08/2025" : "01/07/2024"),
                "01/03/2026", 500));
    }
};

// Two disposal journals to a printed page: a page break before the third
// and fifth, in every output.
TEST_F(DisposalJournalsTest, PageBreakBeforeEveryOddJournalFromTheThird) {
    for (bool screen : {false, true}) {
        const std::vector<std::string> lines = run(screen);
        std::vector<std::string> seen; // disposals and breaks in order
        for (const std::string& l : lines)
            if (l == "<page break>" || l.rfind("  Disposal of", 0) == 0)
                seen.push_back(l == "<page break>" ? l : l.substr(14, 8));
        EXPECT_THAT(seen, ::testing::ElementsAre("Asset S1", "Asset S2", "<page break>", "Asset S3",
                                                 "Asset S4", "<page break>", "Asset S5"));
        // The break follows the rule and its empty line.
        const auto brk = std::find(lines.begin(), lines.end(), "<page break>");
        EXPECT_EQ(brk[-2], std::string(79, '-'));
        EXPECT_EQ(brk[-1], kEmpty);
    }
}

// Only newly added: the depreciation of additions only, and a disposal
// journal only for an asset both acquired and sold in the period. Only
// newly disposed: the sales' depreciation, and every sale's journal.
TEST_F(DisposalJournalsTest, NewlyAddedAndNewlyDisposedOptions) {
    options.reportOnlyNewlyAdded = YesNo::Yes;
    std::vector<std::string> lines = run();
    EXPECT_EQ(count(lines, "  Disposal of "), 1);
    EXPECT_EQ(count(lines, "  Disposal of Asset S2 on"), 1);
    EXPECT_NEAR(totalDepreciation, figures("S2").periodDepreciation, 0.005);

    options.reportOnlyNewlyAdded = YesNo::No;
    options.reportOnlyNewlyDisposed = YesNo::Yes;
    lines = run();
    EXPECT_EQ(count(lines, "  Disposal of "), 5);
    double sales = 0;
    for (const char* code : {"S1", "S2", "S3", "S4", "S5"})
        sales += figures(code).periodDepreciation;
    EXPECT_NEAR(totalDepreciation, sales, 0.005);
}

// A book-value report moves no private use and writes no balancing-charge or
// luxury block, even for a luxury car sold with its balancing charge applied.
TEST_F(JournalTest, BookValueReportHasNoTaxOnlyBlocks) {
    makeRegister("N", "B");
    Asset car = plant("V1", 80000, 25, 1, "01/07/2023", 1, 2);
    car.privateUsePercent = 30;
    car.luxuryFlag = YesNo::Yes;
    car.luxuryLimit = 60000;
    car = sold(car, "01/02/2026", 20000);
    car.saleFlag = SaleFlag::SoldWithCharge;
    keep(car);
    const std::vector<std::string> lines = run();
    EXPECT_EQ(headers[1][2],
              centreText("BOOK VALUE JOURNAL ENTRIES for the Period 01/07/2025 to 30/06/2026", 85));
    EXPECT_THAT(lines, ::testing::Contains(
                           row({{3, "Loan Account"}, {39, ".........."}, {52, dollars(0)}})));
    EXPECT_THAT(lines,
                ::testing::Contains(
                    row({{3, "Deprec. Expense (Private Use)"}, {45, "6100"}, {68, dollars(0)}})));
    EXPECT_EQ(count(lines, "Balancing Charge Applied"), 0);
    EXPECT_EQ(count(lines, "Luxury Item"), 0);
    EXPECT_EQ(count(lines, "  Disposal of "), 1);
}

// The tax book's own blocks: a balancing charge applied to a profit is
// credited to the cost account, and a luxury car sold below its excess gets
// the pro-rated adjustment to the loss account.
TEST_F(JournalTest, BalancingChargeAndLuxuryAdjustment) {
    makeRegister("N", "T");
    Asset saw = sold(plant("B1", 2000, 10, 1, "01/07/2024"), "01/10/2025", 2100);
    saw.saleFlag = SaleFlag::SoldWithCharge;
    keep(saw);
    Asset car = plant("V1", 80000, 25, 1, "01/07/2023", 1, 2);
    car.luxuryFlag = YesNo::Yes;
    car.luxuryLimit = 60000;
    keep(sold(car, "01/02/2026", 30000));
    const std::vector<std::string> lines = run();

    const DepreciationResult b = figures("B1");
    ASSERT_GT(b.balancingChargeApplied, 0);
    ASSERT_EQ(b.saleProfitOrLoss, 0);
    auto at = std::find(lines.begin(), lines.end(), row({{3, "Balancing Charge Applied"}}));
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at[-2],
              row({{3, "Profit on Disposal (Ass/Income)"}, {45, "4500"}, {68, dollars(0)}}));
    EXPECT_EQ(at[1], row({{5, "Plant"}, {45, "1500"}, {68, dollars(b.balancingChargeApplied)}}));
    EXPECT_EQ(at[2], kEmpty);
    EXPECT_EQ(at[3], "  (Being transfer of profit");
    // The amount written back to cost includes the charge and the capital gain.
    ASSERT_GT(b.capitalGain, 0);
    EXPECT_THAT(
        lines, ::testing::Contains(row({{5, "Plant"},
                                        {45, "1500"},
                                        {52, dollars(b.capitalGain + b.balancingChargeApplied)}})));

    const DepreciationResult v = figures("V1");
    Asset soldCar = kept.back();
    DepreciationEngine engine(settings.dates);
    engine.periodStartDate = options.periodStartDate;
    engine.periodEndDate = options.periodEndDate;
    engine.calculateDepreciation(Book::Tax, kModeNormal, soldCar, entity().control);
    const double adjustment = (soldCar.salePrice - v.luxuryExcess) - v.adjustedProceeds;
    ASSERT_LE(adjustment, 0);
    at = std::find(lines.begin(), lines.end(), row({{3, "Luxury Item Disposal Adjustment"}}));
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at[-1], "   on disposal)");
    const std::vector<std::string> block(at + 1, lines.end());
    EXPECT_THAT(
        block,
        ::testing::ElementsAre(
            row({{5, "Vehicles"}, {45, "1600"}, {68, dollars(-adjustment)}}), kEmpty,
            row({{3, "Luxury Item Disposal Adjustment"}, {45, "6900"}, {52, dollars(-adjustment)}}),
            kEmpty, "  (Being transfer of loss on disposal", "   - Luxury Item Pro rated amount)"));
}

// An asset without a depreciation date is named in each pass where it
// qualifies and adds nothing, whatever asset came before it.
TEST_F(JournalTest, AssetWithoutDepreciationDate) {
    makeRegister("N");
    keep(plant("A1", 1000, 10, 1, "01/07/2024"));
    Asset held = plant("B2", 1000, 10, 1, "01/07/2024");
    held.taxDepreciationDate = held.bookDepreciationDate = " ";
    keep(held);
    keep(sold(plant("C3", 2000, 10, 1, "01/07/2024"), "01/10/2025", 1500));
    Asset gone = sold(plant("D4", 1000, 10, 1, "01/07/2024"), "01/11/2025", 200);
    gone.taxDepreciationDate = gone.bookDepreciationDate = " ";
    keep(gone);
    const std::vector<std::string> lines = run();
    const std::string warning = "** No depreciation date check and edit asset details **";
    EXPECT_EQ(lines[0], "B2" + warning);
    EXPECT_EQ(lines[1], "D4" + warning);
    EXPECT_THAT(lines, ::testing::Contains("D4 " + warning));
    EXPECT_EQ(count(lines, "B2 " + warning), 0); // not sold: no second warning
    EXPECT_EQ(count(lines, "  Disposal of "), 1);
    EXPECT_NEAR(totalDepreciation,
                figures("A1").periodDepreciation + figures("C3").periodDepreciation, 0.005);
}

// One call writes the whole report; a sort option is ignored (no sort file is
// needed); a refused selection and an empty selection give nothing.
TEST_F(JournalTest, CallProtocol) {
    makeRegister("N");
    for (int i = 0; i < 30; ++i)
        keep(plant("P" + std::to_string(100 + i), 1000, 10, 1, "01/07/2024"));
    options.reportSortOption = kSortCostCentreClass;
    auto report = openReport<JournalEntriesGenerator>(entity());
    PageBuffer& buffer = report->buffer;
    std::string text;
    ASSERT_TRUE(buffer.ReadNextLine(text));
    EXPECT_TRUE(buffer.generationDone);
    EXPECT_EQ(buffer.lineCount, 13); // the depreciation journal alone
    EXPECT_NEAR(report->generator.totalDepreciation(), 30 * figures("P100").periodDepreciation,
                0.005);
    EXPECT_TRUE(prompter.shown.empty());
    buffer.CloseReport();

    buffer.selectionAccepted = false;
    buffer.PrepareReport();
    EXPECT_EQ(buffer.lineWidth, -1);

    options = ReportOptions::fromControlDefaults(entity().control);
    options.reportToAsset = "A";
    EXPECT_TRUE(run().empty());
}

} // namespace
} // namespace vardelin
