/*
 * Tests the asset-listing generator on two reports, the summary list (report 2) and the
 * other-details report (report 10). Each test builds registers through ReportFixture and compares
 * the written body lines and the section-1 header lines. R and laid build the expected lines
 * column by column. ListingTest copies its summary, includeSold and otherDetail fields into the
 * report options on every run, so a test changes them between runs. Each run reads the most
 * recently made register, so making a second register redirects every later run.
 */
#include "reports/asset_listing.h"

#include "report_fixture.h"

#include <gmock/gmock.h>

namespace vardelin {
namespace {

using test::ReportFixture;
using Line = test::ReportLine;
using ::testing::ElementsAre;

// Right-aligns text in a field of width characters, and text must be no longer than width;
// R("3.00", 10) gives six blanks then 3.00.
std::string R(const std::string& text, std::size_t width) {
    return std::string(width - text.size(), ' ') + text;
}
// A line of `width` blanks with texts laid over it at 1-based columns.
std::string laid(std::size_t width, std::initializer_list<std::pair<int, std::string>> fields) {
    std::string line(width, ' ');
    // Fields are laid in the order given, and a later one overwrites an earlier one where they
    // overlap. A field that runs past the end grows the line instead of being cut.
    for (const auto& [column, text] : fields) {
        const std::size_t at = static_cast<std::size_t>(column - 1);
        if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
        line.replace(at, text.size(), text);
    }
    return line;
}
// A summary-list body line: the code at column 2 and the description at column 12, padded to 79
// characters.
std::string listLine(const std::string& code) {
    return laid(79, {{2, code}, {12, "Asset " + code}});
}

class ListingTest : public ReportFixture {
protected:
    // Both cost-centre names are set so group headings and detail lines can name them. type
    // decides which books the register reports, as the books test shows.
    Entity& makeRegister(const std::string& type = "O", const std::string& code = "HJ") {
        Control c = reportControl(type);
        c.costCentresActive = YesNo::Yes;
        c.costCentreName[0] = "Workshop";
        c.costCentreName[1] = "Office";
        return makeReportRegister(code, c);
    }
    // Tax prime cost, book diminishing value with a different cost.
    static Asset plant(const std::string& code, int costCentre = 1, int classification = 1) {
        // The tax side comes from ReportFixture with cost 10000 and rate 10. The book side then
        // differs in cost, WDV, rate and method, so each detail line shows which book it came
        // from.
        Asset a =
            ReportFixture::plant(code, 10000, 10, 1, "01/07/2024", costCentre, classification);
        a.bookCost = 12000;
        a.bookOriginalWdv = 9000;
        a.bookRate = 15;
        a.bookMethod = Method::DiminishingValue;
        return a;
    }

    std::vector<Line> run(int number, bool screenMode = false) {
        const ReportNo reportNo = reportNoFromNumber(number);
        // The choices below are written after startSelectionWindow on every run, so the values
        // held in this fixture are the ones the report sees.
        options.startSelectionWindow(reportNo);
        options.summaryListOnly = summary;
        options.includeSoldAssets = includeSold;
        options.otherDetailChoice = otherDetail;
        return runReport<AssetListingGenerator>(*entities.back(), screenMode, {}, reportNo);
    }

    bool summary = true, includeSold = false;
    int otherDetail = 0;
};

TEST_F(ListingTest, ListAssetsSummaryLeavesOutSoldAssetsUnlessAsked) {
    Entity& e = makeRegister();
    add(e, plant("A1"));
    Asset sold = plant("B2");
    sold.saleFlag = SaleFlag::Sold;
    sold.saleDate = "31/12/2025";
    sold.salePrice = 10;
    add(e, sold);
    add(e, plant("C3"));
    options.reportShowTodaysDate = YesNo::Yes;

    // The sold asset B2 is dropped until includeSold is set. The listing lines are 79 wide
    // although the report width is 85.
    EXPECT_THAT(texts(run(2)), ElementsAre(listLine("A1"), listLine("C3")));
    EXPECT_EQ(lineWidth, 85);
    // The title is centred on the full width, with the page mark laid over two columns near the
    // right edge.
    std::string title = centreText("Harbour Joinery Pty Ltd", 85);
    title.replace(76, 2, "\\p");
    EXPECT_THAT(headers[1], ElementsAre(title, std::string(85, ' '),
                                        centreText("LIST ASSETS AS AT 15/03/2026", 85),
                                        "Register - HJ  (Printed on 15/03/2026)", "Asset",
                                        "Code       Asset Description", std::string(77, '=')));

    includeSold = true;
    EXPECT_THAT(texts(run(2)), ElementsAre(listLine("A1"), listLine("B2"), listLine("C3")));
}

// The detail block: a 100 % private use does not fit its 5-character field.
TEST_F(ListingTest, DetailBlockWithEveryOptionalLine) {
    Entity& e = makeRegister();
    // optionalDataInput adds the serial-number through other-details lines at the end of the
    // block.
    e.control.optionalDataInput = YesNo::Yes;
    Asset a = plant("A1");
    a.leaseTransferFlag = YesNo::Yes;
    a.privateUsePercent = 100;
    a.cgtExemptFlag = YesNo::Yes;
    a.balancingCharge = 250.5f;
    a.balancingTransferCode = "TC1";
    a.luxuryFlag = YesNo::Yes;
    a.luxuryLimit = 57581;
    a.serialNumber = "SN-77";
    a.numberOfUnits = 3;
    a.location = "Bay 4";
    a.supplier = "Acme";
    a.insuranceDetails = "Policy 9";
    a.otherDetails1 = "Blue";
    a.otherDetails2 = "Spare";
    add(e, a);
    summary = false;
    const std::string in(11, ' ');
    // Lines are indented 11 characters. Each book line holds the date, two 14-wide amounts, a
    // 10-wide method text and an 8-wide rate, and a 75-dash rule closes the block.
    EXPECT_THAT(
        texts(run(2)),
        ElementsAre(listLine("A1"),
                    in + "Acquisition date: 01/07/2024     Asset Transferred from Lease",
                    in + "Private use    - #####% | Capital gains on sale are tax exempt",
                    in + "Cost Centre    -  1 (Workshop)", in + "Classification -  1 (Plant)",
                    in + "Balancing Charges -     250.50   Transfer Code  - TC1",
                    in + "Luxury Item Depreciation Base Limited to -   57581.00",
                    std::string(20, ' ') + "Depr      Original       Opening      Depr    Depr",
                    std::string(20, ' ') + "Date          Cost           WDV      Type    Rate(%)",
                    in + std::string(60, '='),
                    in + "TAX: 01/07/2024" + R("10000.00", 14) + R("10000.00", 14) + "     Prime" +
                        R("10.00", 8),
                    in + "B/V: 01/07/2024" + R("12000.00", 14) + R("9000.00", 14) + "     Dimin" +
                        R("15.00", 8),
                    in + "Serial Number     : SN-77", in + "Number of Units   : " + R("3.00", 10),
                    in + "Location of Asset : Bay 4", in + "Supplier          : Acme",
                    in + "Insurance Details : Policy 9", in + "Other Details (1) : Blue",
                    in + "Other Details (2) : Spare", std::string(75, '-')));
}

// The plainest block: no cost centres, no optional data, and only the
// register's own book.
TEST_F(ListingTest, DetailBlockShowsTheRegistersBooks) {
    // Register type T gives only the TAX line, B only the B/V line, and O both.
    struct Case {
        std::string type;
        bool tax, book;
    } cases[] = {{"T", true, false}, {"B", false, true}, {"O", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Entity& e = makeRegister(c.type, "R" + c.type);
        e.control.costCentresActive = YesNo::No;
        Asset a = plant("A1");
        a.privateUsePercent = 20;
        // The WrittenOff and None methods print as "W/O Yr 1" and "None" in the same 10-wide
        // field, and a 20 % private use fits its field.
        a.taxMethod = Method::WrittenOff;
        a.bookMethod = Method::None;
        add(e, a);
        summary = false;
        const std::vector<std::string> lines = texts(run(2));
        const std::string in(11, ' ');
        std::vector<std::string> expected{listLine("A1"), in + "Acquisition date: 01/07/2024",
                                          in + "Private use    - 20.00%",
                                          in + "Classification -  1 (Plant)"};
        expected.push_back(std::string(20, ' ') +
                           "Depr      Original       Opening      Depr    Depr");
        expected.push_back(std::string(20, ' ') +
                           "Date          Cost           WDV      Type    Rate(%)");
        expected.push_back(in + std::string(60, '='));
        if (c.tax)
            expected.push_back(in + "TAX: 01/07/2024" + R("10000.00", 14) + R("10000.00", 14) +
                               "  W/O Yr 1" + R("10.00", 8));
        if (c.book)
            expected.push_back(in + "B/V: 01/07/2024" + R("12000.00", 14) + R("9000.00", 14) +
                               "      None" + R("15.00", 8));
        expected.push_back(std::string(75, '-'));
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(ListingTest, OtherDetailsReportShowsTheChosenDetail) {
    struct Case {
        int choice;
        std::string heading, value;
    } cases[] = {
        {0, "Serial Number", "SN-77"},
        {1, "Asset Location", "Bay 4"},
        {2, "Supplier", "Acme"},
        {3, "Insurer", "Policy 9"},
        {4, "Other Details (1)", "Blue"},
        {5, "Other Details (2)", "Spare"},
        {6, "Number of Units", R("4", 10)},
    };
    Entity& e = makeRegister();
    Asset a = plant("A1");
    a.serialNumber = "SN-77";
    a.numberOfUnits = 3.5f; // whole units: 4
    a.location = "Bay 4";
    a.supplier = "Acme";
    a.insuranceDetails = "Policy 9";
    a.otherDetails1 = "Blue";
    a.otherDetails2 = "Spare";
    add(e, a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        otherDetail = c.choice;
        // Columns are 1-based on a 110-wide line: code at 2, description at 12, acquisition date
        // at 53, cost at 63 and the chosen detail at 79.
        EXPECT_THAT(texts(run(10)), ElementsAre(laid(110, {{2, "A1"},
                                                           {12, "Asset A1"},
                                                           {53, "01/07/2024"},
                                                           {63, R("10000.00", 14)},
                                                           {79, c.value}})));
        EXPECT_EQ(lineWidth, 110);
        ASSERT_EQ(headers[1].size(), 7u);
        EXPECT_EQ(headers[1][2], centreText("OTHER DETAILS REPORT AS AT 15/03/2026", 110));
        EXPECT_EQ(headers[1][3], "Register - HJ");
        EXPECT_EQ(headers[1][5],
                  "Code       Asset Description                    Aquistion Date    "
                  "Cost Price  " +
                      c.heading);
        EXPECT_EQ(headers[1][6], std::string(108, '='));
    }

    // A book-only register shows the book cost.
    Entity& b = makeRegister("B", "BK");
    add(b, plant("A1"));
    otherDetail = 0;
    const std::vector<std::string> lines = texts(run(10));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(62, 14), R("12000.00", 14));
}

// Listings group like the other reports but never subtotal.
TEST_F(ListingTest, GroupHeadingsAndSeparatorsWithoutSubtotals) {
    Entity& e = makeRegister();
    add(e, plant("A1", 1, 1));
    add(e, plant("A2", 1, 2));
    add(e, plant("B1", 2, 1));
    options.reportSortOption = kSortCostCentreOnly;
    options.reportNewPagePerCostCentre = YesNo::Yes;
    options.reportIncludeSubTotals = YesNo::Yes;
    // On screen a cost-centre change is marked by a 78-dash line. The printed run puts a
    // page-break record in the same place, and the subtotal option adds nothing to either.
    EXPECT_THAT(texts(run(2, true)),
                ElementsAre("Cost centre [1] - Workshop", listLine("A1"), listLine("A2"),
                            std::string(78, '-'), "Cost centre [2] - Office", listLine("B1")));
    const std::vector<std::string> printed = texts(run(2, false));
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_TRUE(PageBuffer::isPageBreak(printed[3]));

    // Sorted by classification, A1 and B1 share a group, and groups are parted by a blank line
    // even though the new-page-per-cost-centre option is still on.
    options.reportSortOption = kSortClassOnly;
    EXPECT_THAT(texts(run(2)),
                ElementsAre("Classification [1] - Plant", listLine("A1"), listLine("B1"), "",
                            "Classification [2] - Vehicles", listLine("A2")));
}

TEST_F(ListingTest, EmptySelectionWritesOnlyTheHeaders) {
    Entity& e = makeRegister();
    add(e, plant("A1"));
    // A start code of Z selects no asset here, yet the list report still builds its seven header
    // lines.
    options.reportFromAsset = "Z";
    EXPECT_TRUE(run(2).empty());
    EXPECT_EQ(headers[1].size(), 7u);
    EXPECT_TRUE(run(10).empty());
}

} // namespace
} // namespace vardelin
