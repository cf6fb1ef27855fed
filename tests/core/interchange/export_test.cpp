/*
 * Checks exportAssets, which writes the selected fields of an entity's assets, one CR LF line per
 * asset, with text quoted, numbers bare and an optional title line. ExportTest builds an entity
 * with three assets that cover quotes, a negative balancing charge, a sale and a cost that is not
 * exact in binary. Each test picks fields by their 1-based numbers through select() and runs the
 * export with a scripted prompter. Refusals, cancellations and file errors are checked both by the
 * returned status and by the message the prompter records. The field helpers are then checked on
 * their own.
 */
#include "interchange/export.h"

#include "../reports/register_fixture.h"
#include "reports/sort_index.h"

namespace vardelin {
namespace {

using test::readFileBytes;
using test::RegisterFixture;
using test::writeFileBytes;

class ExportTest : public RegisterFixture {
protected:
    void SetUp() override {
        RegisterFixture::SetUp();
        Control c = yearControl();
        c.optionalDataInput = YesNo::Yes;
        make("EX", c);
        Asset a1 = asset("A1", 2, 1);
        a1.description = "Desk \"big\"";
        a1.taxCost = 2450.5;
        a1.bookCost = 2000;
        a1.balancingCharge = -125.25f;
        add(entity(), a1);
        Asset a2 = asset("A2", 1, 1);
        a2.taxCost = 100;
        a2.saleFlag = SaleFlag::Sold;
        a2.saleDate = "01/09/2024";
        a2.salePrice = 40;
        add(entity(), a2);
        Asset a3 = asset("A3", 1, 2);
        a3.taxCost = 0.1 + 0.2; // not a whole number of cents in binary
        add(entity(), a3);
        request.options = ReportOptions::fromControlDefaults(entity().control);
        // Options start from the entity's control defaults, and output goes to out.dif in the
        // temporary folder.
        request.fileName = dir.file("out.dif");
    }
    void select(std::initializer_list<int> fields) {
        // Clearing first makes each call select exactly the listed fields and no others.
        request.selected.fill(false);
        // Field n is stored at index n - 1.
        for (int n : fields) request.selected[n - 1] = true;
    }
    // The count of assets written is reported through exported.
    Status run() { return exportAssets(entity(), request, prompter, {}, &exported); }

    ExportRequest request;
    int exported = 0;
};

TEST_F(ExportTest, TitleLineThenOneLinePerAssetWithQuotesAsTilde) {
    select({1, 2, 6});
    ASSERT_TRUE(run());
    // A double quote inside text becomes ~, so Desk "big" is written as Desk ~big~, and 0.1 + 0.2
    // prints as 0.3.
    EXPECT_EQ(readFileBytes(request.fileName), "\"Code\",\"Description\",\"Cost [Tax]\"\r\n"
                                               "\"A1\",\"Desk ~big~\",2450.5\r\n"
                                               "\"A2\",\"Asset A2\",100\r\n"
                                               "\"A3\",\"Asset A3\",0.3\r\n");
    EXPECT_EQ(exported, 3);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ExportTest, WithoutTitleOrSoldAssetsAndSignedNumbers) {
    select({1, 15, 23, 24});
    request.includeTitleLine = false;
    ASSERT_TRUE(run());
    // With fields 1, 15, 23 and 24, the balancing charge keeps its sign. An unsold asset's sale
    // date is an empty quoted item and its sale price is 0.
    EXPECT_EQ(readFileBytes(request.fileName), "\"A1\",-125.25,\"\",0\r\n"
                                               "\"A2\",0,\"01/09/2024\",40\r\n"
                                               "\"A3\",0,\"\",0\r\n");
    request.includeSoldAssets = false;
    prompter.yesNoAnswers = {true}; // replace the first file
    // Leaving out sold assets drops only A2.
    ASSERT_TRUE(run());
    EXPECT_EQ(readFileBytes(request.fileName), "\"A1\",-125.25,\"\",0\r\n"
                                               "\"A3\",0,\"\",0\r\n");
}

TEST_F(ExportTest, RefusalsAreShownAndCreateNoFile) {
    struct Case {
        const char* what;
        std::function<void(ExportRequest&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"nothing selected", [](ExportRequest& r) { r.selected.fill(false); }, kNoFieldsSelected},
        {"no file", [](ExportRequest& r) { r.fileName.clear(); }, kNoDataFileSelected},
        {"reversed range",
         [](ExportRequest& r) {
             r.options.reportFromAsset = "B";
             r.options.reportToAsset = "A";
         },
         kToCodeBeforeFromCode},
    };
    for (const Case& c : cases) {
        // Each case starts from a copy and restores it afterwards, so one case's change does not
        // leak into the next.
        ExportRequest saved = request;
        // Field 1 is selected before the change, so only the "nothing selected" case ends with an
        // empty selection.
        select({1});
        c.change(request);
        prompter.shown.clear();
        Status s = run();
        EXPECT_EQ(s.error, errors::refused) << c.what;
        ASSERT_EQ(prompter.shown.size(), 1u) << c.what;
        EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(prompter.shown[0].text, c.message);
        // Each refusal comes before the file is opened, so no file exists afterwards.
        EXPECT_FALSE(fileExists(saved.fileName)) << c.what;
        request = saved;
    }
}

TEST_F(ExportTest, ExistingFileIsReplacedOnlyWhenTheUserSaysYes) {
    writeFileBytes(request.fileName, "keep me");
    select({1});
    prompter.yesNoAnswers = {false};
    // Answering no returns cancelled and keeps the old content.
    EXPECT_EQ(run().error, errors::cancelled);
    EXPECT_EQ(readFileBytes(request.fileName), "keep me");
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, request.fileName + " Exists - Do yo want to Replace it?");
    // The replace question defaults to No.
    EXPECT_TRUE(prompter.shown.back().defaultNo);
    prompter.yesNoAnswers = {true};
    ASSERT_TRUE(run());
    EXPECT_EQ(readFileBytes(request.fileName).substr(0, 8), "\"Code\"\r\n");
}

TEST_F(ExportTest, FileErrorIsShownWithItsText) {
    select({1});
    request.fileName = dir.file("missing/out.dif");
    Status s = run();
    // A missing folder yields pathNotFound, and its text is shown as an Error.
    EXPECT_EQ(s.error, errors::pathNotFound);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(prompter.shown[0].text, "Path Not Found");
}

TEST_F(ExportTest, SortedExportFollowsTheGroupsAndRemovesTheSortFile) {
    select({1});
    request.includeTitleLine = false;
    request.options.reportSortOption = kSortClassOnly;
    ASSERT_TRUE(run());
    // The class sort and the cost-centre sort give different orders for the same three assets.
    EXPECT_EQ(readFileBytes(request.fileName), "\"A1\"\r\n\"A2\"\r\n\"A3\"\r\n");
    request.options.reportSortOption = kSortCostCentreOnly;
    prompter.yesNoAnswers = {true};
    ASSERT_TRUE(run());
    EXPECT_EQ(readFileBytes(request.fileName), "\"A2\"\r\n\"A3\"\r\n\"A1\"\r\n");
    // The temporary sort file is removed once the export is done.
    EXPECT_FALSE(fileExists(entity().files.sortFile));
}

TEST_F(ExportTest, OpeningWdvComesFromTheEngineOverTheCurrentPeriod) {
    select({1, 8, 9});
    request.includeTitleLine = false;
    Asset a4 = asset("A4");
    a4.acquisitionDate = a4.taxDepreciationDate = a4.bookDepreciationDate = "01/07/2024";
    a4.taxCost = a4.bookCost = 1000;
    a4.taxMethod = a4.bookMethod = Method::PrimeCost;
    a4.taxRate = 10;
    a4.bookRate = 20;
    add(entity(), a4);
    // Limiting the range from A4 to A4 leaves only the new asset.
    request.options.reportFromAsset = request.options.reportToAsset = "A4";
    ASSERT_TRUE(run());
    // A year of prime cost before the period: 10% tax, 20% book.
    EXPECT_EQ(readFileBytes(request.fileName), "\"A4\",900,800\r\n");
}

TEST(ExportFields, ListTextsAndNames) {
    Control c = newEntityControl();
    c.otherDetailLabel[0] = "Serial No";
    c.otherDetailLabel[6] = "Colour";
    // The number is padded so names line up: "1  Code" beside "16 Serial No".
    EXPECT_EQ(exportFieldListText(1, c), "1  Code");
    // Fields 16 to 22 take their names from otherDetailLabel[0] to [6].
    EXPECT_EQ(exportFieldListText(16, c), "16 Serial No");
    EXPECT_EQ(exportFieldListText(22, c), "22 Colour");
    EXPECT_EQ(exportFieldName(9, c), "Current Opening WDV [Book]");
    EXPECT_EQ(exportFieldName(24, c), "Sale Price");
    // Field 23, the sale date, is text; field 17 is numeric.
    EXPECT_TRUE(exportFieldIsText(23));
    EXPECT_FALSE(exportFieldIsText(17));
}

TEST(ExportFields, RateNeverEnteredIsEmptyNotTheMarker) {
    Asset a; // a new record's rates are "not entered"
    // A rate that was never entered is exported as an empty item rather than as its marker number.
    EXPECT_EQ(exportFieldText(12, a, 0, 0), "");
    EXPECT_EQ(exportFieldText(13, a, 0, 0), "");
    a.taxRate = 0;
    a.bookRate = 12.5;
    EXPECT_EQ(exportFieldText(12, a, 0, 0), "0");
    EXPECT_EQ(exportFieldText(13, a, 0, 0), "12.5");
}

TEST(ExportFields, NumberText) {
    const std::pair<double, const char*> cases[] = {
        {2450.5, "2450.5"}, {-125.25, "-125.25"}, {0, "0"},
        {-0.0, "0"},        {100, "100"},         {0.01, "0.01"},
        {1e20, "1e+20"},    {-9999, "-9999"},     {1234567.89, "1234567.89"},
    };
    // -0.0 prints as "0", 1e20 switches to exponent form, and 1234567.89 keeps all nine digits.
    for (auto [value, text] : cases) EXPECT_EQ(exportNumberText(value), text) << value;
}

} // namespace
} // namespace vardelin
