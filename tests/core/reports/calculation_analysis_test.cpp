/*
 * Tests the calculation-analysis report, which for one asset code writes the file data and the
 * depreciation totals to the start and end of the current period. It then writes one movement line
 * for that period, plus the sale, status and footnote lines the asset calls for. Each test builds
 * a register with ReportFixture, adds assets and runs the generator for a single code; run also
 * checks the 85-character width. The helpers return an empty string when a line is absent, so
 * missing lines are asserted against empty text. Warnings and errors are read back from the
 * fixture's prompter.
 */
#include "reports/calculation_analysis.h"

#include "report_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace vardelin {
namespace {

using test::ReportFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The three heading lines above the four movement amounts; amountsLine searches for the rule in
// the third line.
const char* const kMovementHeading[] = {
    "              Movement in WDV for the Period     |     Sale",
    "            Opening        Change       Closing  |    Ass/Ded",
    "            =================================================",
};

// Day numbers of the dates used below (1 January 1912 is day 1).
constexpr const char* kDay01072019 = "39264";
constexpr const char* kDay01072024 = "41091";
constexpr const char* kDay01072025 = "41456";
constexpr const char* kDay31122025 = "41639";
constexpr const char* kDay30062026 = "41820";

class CalculationAnalysisTest : public ReportFixture {
protected:
    // rounding is Y or N text turned into the YesNo flag; with Y, amounts print as whole dollars
    // in their usual field widths.
    Entity& makeRegister(const std::string& rounding, const std::string& type = "O") {
        Control c = yearControl(type);
        c.registerTitle = "Harbour Joinery Pty Ltd";
        c.roundingFlag = codeFromText<YesNo>(rounding);
        return makeReportRegister("HJ", c);
    }

    // Prime cost 10 % from 1 July 2024, the same in both books: 1000.00 a
    // year of 365 days, so 1000 before the year and 2000 by its end.
    static Asset plant(const std::string& code) {
        return ReportFixture::plant(code, 10000, 10, 1, "01/07/2024");
    }

    std::vector<std::string> run(const std::string& code) {
        // The code is passed as the report's selection, so one register can hold several assets
        // and each run reports just one.
        const std::vector<std::string> lines =
            texts(runReport<CalculationAnalysisGenerator>(entity(), false, {}, code));
        EXPECT_EQ(lineWidth, 85);
        return lines;
    }

    static std::vector<std::string> withHeading(std::vector<std::string> lines,
                                                const std::vector<std::string>& rest) {
        // Expected output is the file-data lines, then the movement heading, then the lines after
        // it.
        lines.insert(lines.end(), std::begin(kMovementHeading), std::end(kMovementHeading));
        lines.insert(lines.end(), rest.begin(), rest.end());
        return lines;
    }
    // The line of the four movement amounts, under the heading's rule.
    static std::string amountsLine(const std::vector<std::string>& lines) {
        auto rule = std::find(lines.begin(), lines.end(), kMovementHeading[2]);
        // An empty string means there is no heading rule or nothing after it.
        return rule == lines.end() || rule + 1 == lines.end() ? std::string() : *(rule + 1);
    }
    static std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
    static std::string lineStarting(const std::vector<std::string>& lines,
                                    const std::string& start) {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return {};
    }
};

TEST_F(CalculationAnalysisTest, HeldAssetInCents) {
    Entity& e = makeRegister("N");
    add(e, plant("P1"));
    const auto lines = run("P1");

    ASSERT_EQ(headers[1].size(), 7u);
    // "Depreciation Calculation Details" (32) centred on 85: centre 42, start 26.
    EXPECT_EQ(headers[1][2],
              std::string(25, ' ') + "Depreciation Calculation Details" + std::string(28, ' '));
    // "TAX DEPRECIATION" (16) centred on 85: centre 42, start 34.
    EXPECT_EQ(headers[1][5], std::string(33, ' ') + "TAX DEPRECIATION" + std::string(36, ' '));
    EXPECT_EQ(headers[1][6], "");

    // Opening 9000 is the 10000 cost less the 1000 accumulated before the period. Change 1000 is
    // one year of prime cost, and closing 8000 is 10000 less 2000. The sale column reads N/A for a
    // held asset.
    EXPECT_THAT(lines,
                ElementsAreArray(withHeading(
                    {
                        "    FILE DATA (code P1)",
                        "    ---------",
                        "    Asset Description: Asset P1",
                        "    Original Cost       :     10000.00",
                        "    Depreciation Type   : Prime Cost         [Rate: 10.00%]",
                        std::string("    Acquisition date                 : 01/07/2024   [") +
                            kDay01072024 + "]",
                        std::string("    Depreciation Start date (Year 1) : 01/07/2024   [") +
                            kDay01072024 + "]",
                        std::string("    Period Start for Depreciation    : 01/07/2025   [") +
                            kDay01072025 + "]",
                        std::string("    Period End for Depreciation      : 30/06/2026   [") +
                            kDay30062026 + "]",
                        "",
                        "    Depreciation from day 1 to Start of Current Period :      1000.00",
                        "    Depreciation from day 1 to End of Current Period   :      2000.00",
                        "",
                    },
                    {
                        "            9000.00       1000.00       8000.00         N/A",
                        "",
                        "",
                    })));
    // A held asset raises no message.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CalculationAnalysisTest, RoundedReportShowsWholeDollars) {
    Entity& e = makeRegister("Y");
    add(e, plant("P1"));
    const auto lines = run("P1");
    // The rounded amount keeps the 13 characters that "     10000.00" takes, so 10000 follows
    // eight blanks after the colon.
    EXPECT_EQ(lineStarting(lines, "    Original Cost"),
              "    Original Cost       : " + blanks(7) + "10000");
    EXPECT_EQ(lineStarting(lines, "    Depreciation from day 1 to Start"),
              "    Depreciation from day 1 to Start of Current Period : " + blanks(8) + "1000");
    // After a 5-blank margin each movement amount is right-aligned in a 14-character field, as in
    // the cents form, so 9000 follows ten blanks.
    EXPECT_EQ(amountsLine(lines), blanks(5) + blanks(10) + "9000" + blanks(10) + "1000" +
                                      blanks(10) + "8000" + "         N/A");
    // The rate is no amount: it keeps its decimals.
    EXPECT_EQ(lineStarting(lines, "    Depreciation Type"),
              "    Depreciation Type   : Prime Cost         [Rate: 10.00%]");
}

TEST_F(CalculationAnalysisTest, AccumulatedDepreciationRoundedHalfUpBeforePrinting) {
    // 1234 at 13.5 % prime cost from 15 March 2023 gives totals in odd cents.
    Entity& e = makeRegister("N");
    Asset a = plant("F1");
    a.acquisitionDate = a.taxDepreciationDate = "15/03/2023";
    a.taxCost = a.taxOriginalWdv = 1234;
    a.taxRate = 13.5f;
    add(e, a);
    const auto inCents = run("F1");
    e.control.roundingFlag = YesNo::Yes;
    const auto rounded = run("F1");
    for (const std::string label : {"    Depreciation from day 1 to Start of Current Period : ",
                                    "    Depreciation from day 1 to End of Current Period   : "}) {
        // The cents text fills a 12-character field, and the expected whole number is derived from
        // it: "     1234.50" would give 1235 and "     1234.49" would give 1234.
        const std::string cents = lineStarting(inCents, label).substr(label.size());
        ASSERT_EQ(cents.size(), 12u) << label;
        ASSERT_NE(cents.find('.'), std::string::npos) << cents;
        // Half up: the whole dollars, plus one when the cents are 50 or more.
        const std::string dollars = trim(cents.substr(0, cents.find('.')));
        const int cent = std::stoi(cents.substr(cents.find('.') + 1));
        const std::string expected = std::to_string(std::stoi(dollars) + (cent >= 50 ? 1 : 0));
        // The rounded total is right-aligned in the same 12 characters.
        EXPECT_EQ(lineStarting(rounded, label),
                  label + blanks(12 - static_cast<int>(expected.size())) + expected);
    }
}

TEST_F(CalculationAnalysisTest, AssetSoldBeforeThePeriodStopsAfterItsStatus) {
    Entity& e = makeRegister("N");
    Asset a = plant("S1");
    a.saleFlag = SaleFlag::Sold;
    a.saleDate = "01/03/2025";
    a.salePrice = 5000;
    add(e, a);
    const auto lines = run("S1");
    ASSERT_GE(lines.size(), 2u);
    // For a sale before the period, the report ends with a blank line and then the status line.
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "    Asset sold prior to current period");
}

TEST_F(CalculationAnalysisTest, AssetStartingAfterThePeriodStopsAfterItsStatus) {
    Entity& e = makeRegister("N");
    Asset a = plant("L1");
    a.acquisitionDate = a.taxDepreciationDate = "01/08/2026";
    add(e, a);
    // An asset starting after the period likewise ends the report at its status line.
    EXPECT_EQ(run("L1").back(), "    Asset added after current period");
}

TEST_F(CalculationAnalysisTest, SaleInsideThePeriodWithBalancingChargeAndCapitalGain) {
    Entity& e = makeRegister("N");
    Asset a = plant("S2");
    a.saleFlag = SaleFlag::SoldWithCharge;
    a.saleDate = "31/12/2025";
    a.salePrice = 12000;
    add(e, a);
    const auto lines = run("S2");

    // The sale date stands as the period end, and the trailing asterisk points to the footnote at
    // the bottom.
    EXPECT_EQ(lineStarting(lines, "    Period End"),
              std::string("    Period End for Depreciation      : 31/12/2025   [") + kDay31122025 +
                  "] *");
    EXPECT_EQ(lineStarting(lines, "    Sale Price"),
              std::string("    Sale Price   :     12000.00  |   Date of Sale : 31/12/2025   [") +
                  kDay31122025 + "]");
    // The order is status, blank, sale line, blank, then the totals, so the sale details sit
    // between the status and the totals.
    const auto status =
        std::find(lines.begin(), lines.end(), "    Asset sold during current Period");
    ASSERT_NE(status, lines.end());
    EXPECT_EQ(*(status + 1), "");
    EXPECT_EQ(*(status + 2), lineStarting(lines, "    Sale Price"));
    EXPECT_EQ(*(status + 3), "");
    EXPECT_EQ(*(status + 4), lineStarting(lines, "    Depreciation from day 1 to Start"));

    // The whole profit went to the balancing charge, so the sale column is a
    // zero, not "N/A"; the gain is the price above cost.
    const std::string amounts = amountsLine(lines);
    // The amounts line is 61 wide, and its last 14 characters form the sale column, where the zero
    // prints as a dash.
    ASSERT_EQ(amounts.size(), 61u);
    EXPECT_EQ(amounts.substr(47), blanks(11) + "-  ");
    EXPECT_EQ(lineStarting(lines, std::string(32, ' ') + "Balancing Charge:").size(), 61u);
    // The gain is price less cost: 12000 − 10000 = 2000.
    EXPECT_EQ(lineStarting(lines, std::string(35, ' ') + "Capital Gain :"),
              std::string(35, ' ') + "Capital Gain :     2000.00");
    EXPECT_THAT(std::vector<std::string>(lines.end() - 4, lines.end()),
                ElementsAre("", "",
                            "    *  Date of disposal was either the last date for depreciation or "
                            "the last",
                            "       date for depreciation has been set equal to the date of "
                            "disposal"));
}

TEST_F(CalculationAnalysisTest, AdditionShowsItsStatusAndNoFootnote) {
    Entity& e = makeRegister("N");
    Asset a = plant("A1");
    a.acquisitionDate = a.taxDepreciationDate = "01/09/2025";
    add(e, a);
    const auto lines = run("A1");
    const auto status =
        std::find(lines.begin(), lines.end(), "    Asset added during current period");
    ASSERT_NE(status, lines.end());
    EXPECT_EQ(*(status + 1), "");
    EXPECT_EQ(*(status + 2), lineStarting(lines, "    Depreciation from day 1 to Start"));
    // An addition has a status line but no sale line and no asterisk, so the report ends on a
    // blank line rather than the footnote.
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lineStarting(lines, "    Sale Price"), "");
}

// Method numbers 1 to 4 give prime cost, diminishing value, none and written off. Only the first
// two show a rate, and a 100 % rate overflows its field as #####.
TEST_F(CalculationAnalysisTest, MethodTextsAndRates) {
    Entity& e = makeRegister("N");
    const struct {
        const char* code;
        int method;
        float rate;
        const char* text;
    } cases[] = {
        {"M1", 1, 100, "    Depreciation Type   : Prime Cost         [Rate: #####%]"},
        {"M2", 2, 22.5f, "    Depreciation Type   : Diminishing value  [Rate: 22.50%]"},
        {"M3", 3, 10, "    Depreciation Type   : No depreciation  "},
        {"M4", 4, 10, "    Depreciation Type   : Written off in Year 1"},
    };
    // All four assets go into one register first; each run then selects one of them by code.
    for (const auto& c : cases) {
        Asset a = plant(c.code);
        a.taxMethod = methodFromNumber(c.method);
        a.taxRate = c.rate;
        add(e, a);
    }
    for (const auto& c : cases)
        EXPECT_EQ(lineStarting(run(c.code), "    Depreciation Type"), c.text) << c.code;
}

TEST_F(CalculationAnalysisTest, OpeningWdvLinesOnlyForAssetsBeforeCommencement) {
    Entity& e = makeRegister("N");
    Asset old = plant("OLD");
    old.acquisitionDate = old.taxDepreciationDate = "01/07/2019";
    old.taxOriginalWdv = 6000;
    add(e, old);
    add(e, plant("NEW"));

    const auto before = run("OLD");
    EXPECT_EQ(lineStarting(before, "    Acquisition date"),
              std::string("    Acquisition date                 : 01/07/2019   [") + kDay01072019 +
                  "]");
    const std::string bfLabel = "    Manually Bought Fwd Opening WDV                       : ";
    const std::string diffLabel = "    Difference between calculated and entered opening WDV : ";
    // The older asset, with an entered opening WDV of 6000, gets two extra lines, each ending in a
    // 10-character amount; the newer one gets neither.
    const std::string bf = lineStarting(before, bfLabel);
    EXPECT_EQ(bf.size(), bfLabel.size() + 10);
    const std::string diff = lineStarting(before, diffLabel);
    EXPECT_EQ(diff.size(), diffLabel.size() + 10);
    // They stand between the method and the acquisition date.
    const auto method =
        std::find(before.begin(), before.end(), lineStarting(before, "    Depreciation Type"));
    EXPECT_EQ(*(method + 1), bf);
    EXPECT_EQ(*(method + 2), diff);

    const auto after = run("NEW");
    EXPECT_EQ(lineStarting(after, "    Manually Bought"), "");
    EXPECT_EQ(lineStarting(after, "    Difference between"), "");
}

TEST_F(CalculationAnalysisTest, BookReportLeaseAmortisationAndTaxLuxuryExcess) {
    Entity& e = makeRegister("N");
    Asset lease = plant("LS");
    lease.leaseTransferFlag = YesNo::Yes;
    lease.bookOriginalWdv = 7000;
    lease.luxuryFlag = YesNo::Yes;
    lease.luxuryLimit = 8000;
    add(e, lease);

    // In the book report the slot after original cost holds lease amortisation, 10000 cost less
    // the 7000 book opening WDV = 3000, and no luxury line appears.
    options.reportBook = Book::BookValue;
    auto book = run("LS");
    EXPECT_EQ(trim(headers[1][5]), "BOOK DEPRECIATION");
    EXPECT_EQ(book[4], "    Accumulated Lease Amortisation:     3000.00");
    EXPECT_EQ(lineStarting(book, "    Luxury"), "");

    // In the tax report the same slot holds the luxury excess, cost above the limit: 10000 − 8000
    // = 2000, and no lease line appears.
    options.reportBook = Book::Tax;
    auto tax = run("LS");
    EXPECT_EQ(trim(headers[1][5]), "TAX DEPRECIATION");
    EXPECT_EQ(tax[4], "    Luxury item Excess  :     2000.00");
    EXPECT_EQ(lineStarting(tax, "    Accumulated Lease"), "");
}

TEST_F(CalculationAnalysisTest, OneBookRegisterUsesItsBook) {
    Entity& e = makeRegister("N", "T");
    add(e, plant("P1"));
    // A tax-only register (type T) ignores the book choice and reports the tax side.
    options.reportBook = Book::BookValue;
    run("P1");
    EXPECT_EQ(trim(headers[1][5]), "TAX DEPRECIATION");
}

TEST_F(CalculationAnalysisTest, UnknownCodeWarnsAndGivesOnlyTheHeaders) {
    Entity& e = makeRegister("N");
    add(e, plant("P1"));
    // An unknown code writes no body, only the seven header lines, and shows exactly one warning
    // naming the code.
    EXPECT_THAT(run("NOPE"), IsEmpty());
    EXPECT_EQ(headers[1].size(), 7u);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(prompter.shown[0].text, "Code NOPE Does NOT Exist");
}

TEST_F(CalculationAnalysisTest, FileErrorIsShownAndEndsTheReport) {
    Entity& e = makeRegister("N");
    add(e, plant("P1"));
    // Closing the register's files before the run leaves the body empty and shows exactly one
    // error.
    e.closeFiles();
    EXPECT_THAT(run("P1"), IsEmpty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Error);
}

} // namespace
} // namespace vardelin
