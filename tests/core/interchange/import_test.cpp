/*
 * Checks importAssets, which reads assets as comma separated items from a file into an entity's
 * register, and the ImportItemReader that splits out those items. ImportTest's import() writes the
 * text to in.dat, runs the import with an optional transfer flag and keeps the ImportResult;
 * record() reads one record back. The tests cover a round trip through export and re-import, the
 * item layouts, and quiet ends of input. They also cover bad values that stop the whole import and
 * leave the register unchanged on disk, duplicate codes, the record limit, and files that cannot
 * be read.
 */
#include "interchange/import.h"

#include "../reports/register_fixture.h"
#include "interchange/export.h"
#include "interchange/import_reader.h"

#include <random>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::RegisterFixture;
using test::writeFileBytes;

class ImportTest : public RegisterFixture {
protected:
    // Each call overwrites in.dat, and result receives the counts from the import.
    Status import(Entity& e, const std::string& content, bool transfer = false) {
        writeFileBytes(dir.file("in.dat"), content);
        return importAssets(e, {dir.file("in.dat"), transfer}, prompter, {}, &result);
    }
    Asset record(Entity& e, int recordNo) {
        Asset a;
        // A failed read adds a test failure and returns a default Asset.
        EXPECT_TRUE(e.GetRecord(recordNo, a));
        return a;
    }
    ImportResult result;
};

// Splits an exported line into its items, quotes kept.
std::vector<std::string> splitLine(const std::string& line) {
    // Starting with one empty item means a line without commas still yields one item.
    std::vector<std::string> items(1);
    bool inQuotes = false;
    for (char c : line) {
        // Quote characters toggle the state and are kept in the item, so a comma between quotes
        // stays inside its item.
        if (c == '"') inQuotes = !inQuotes;
        if (c == ',' && !inQuotes)
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

TEST_F(ImportTest, ExportedFieldsRearrangedAsTheImportWantsComeBackTheSame) {
    Control c = yearControl("O");
    c.optionalDataInput = YesNo::Yes;
    Entity& from = make("OLD", c);
    for (int i = 1; i <= 3; ++i) {
        Asset a = asset("X" + std::to_string(i), i, 4 - i);
        a.description = "Chair, oak " + std::to_string(i);
        a.taxCost = 1000.25 * i;
        a.bookCost = 900.5 * i;
        a.taxMethod = Method::DiminishingValue;
        a.bookMethod = methodFromNumber(i);
        a.taxRate = 12.5f;
        a.bookRate = 7.25f * i;
        a.serialNumber = "SN" + std::to_string(i);
        a.numberOfUnits = static_cast<float>(i);
        a.location = "Shed";
        a.supplier = "Bolts & Co";
        a.insuranceDetails = "Policy 9";
        a.otherDetails1 = "one";
        a.otherDetails2 = "two";
        add(from, a);
    }
    ExportRequest request;
    request.options = ReportOptions::fromControlDefaults(from.control);
    request.fileName = dir.file("old.dif");
    request.includeTitleLine = false;
    // Exported columns 0 to 17 hold fields 1-7, 10-13 and 16-22, in that order.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 22})
        request.selected[n - 1] = true;
    ASSERT_TRUE(exportAssets(from, request, prompter));

    // The spreadsheet step: the columns in the order the import reads them,
    // original WDVs 0 and depreciation dates empty.
    std::string lines = readFileBytes(request.fileName), rearranged;
    for (std::size_t at = 0, end; (end = lines.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        std::vector<std::string> f = splitLine(lines.substr(at, end - at));
        ASSERT_EQ(f.size(), 18u);
        // Columns 0, 1, 3, 4, 2, 5 give fields 1, 2, 4, 5, 3, 6, which moves field 3 after fields
        // 4 and 5.
        for (int i : {0, 1, 3, 4, 2, 5}) rearranged += f[i] + ",";
        rearranged +=
            "0," + f[7] + "," + f[9] + ",\"\"," + f[6] + ",0," + f[8] + "," + f[10] + ",\"\"";
        for (int i = 11; i < 18; ++i) rearranged += "," + f[i];
        rearranged += "\r\n";
    }
    Entity& to = make("NEW", c);
    ASSERT_TRUE(import(to, rearranged));
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(to.control.recordCount, 3);
    expectConsistent(to);

    request.fileName = dir.file("new.dif");
    ASSERT_TRUE(exportAssets(to, request, prompter));
    // Exporting the imported register with the same selection gives identical bytes, so every
    // selected field came back unchanged.
    EXPECT_EQ(readFileBytes(dir.file("new.dif")), readFileBytes(dir.file("old.dif")));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ImportTest, TaxOnlyRegisterReadsTenItemsPerAssetOverAnyLines) {
    Entity& e = make("TAX", yearControl("T"));
    add(e, asset("OLD"));
    // An asset's ten items may span lines: the first asset covers two lines. Blanks around
    // unquoted items are trimmed, and the trailing blank lines add nothing.
    ASSERT_TRUE(import(e, " A1 , \"Desk, big\",3,2,01/08/2024\r\n"
                          "1500.5,1200,2,12.5,01/09/2024\n"
                          "\"ABCDEFGHIJ\",\"" +
                              std::string(45, 'd') + "\",1,1,,0,0,1,,\r\n\r\n"));
    // OLD is record 1, so the imported assets are records 2 and 3.
    ASSERT_EQ(e.control.recordCount, 3);
    Asset a = record(e, 2);
    EXPECT_EQ(a.assetCode, "A1");
    EXPECT_EQ(a.description, "Desk, big");
    EXPECT_EQ(a.classificationNo, 3);
    EXPECT_EQ(a.costCentreNo, 2);
    EXPECT_EQ(a.acquisitionDate, "01/08/2024");
    EXPECT_EQ(a.taxCost, 1500.5);
    EXPECT_EQ(a.taxOriginalWdv, 1200);
    EXPECT_EQ(a.taxMethod, Method::DiminishingValue);
    EXPECT_EQ(a.taxRate, 12.5f);
    EXPECT_EQ(a.taxDepreciationDate, "01/09/2024");
    // A tax-only import leaves the book rate at the not-entered marker -9999 and the book cost at
    // 0.
    EXPECT_EQ(a.bookRate, -9999.0f);
    EXPECT_EQ(a.bookCost, 0);
    EXPECT_EQ(a.saleFlag, SaleFlag::NotSold);
    Asset b = record(e, 3);
    EXPECT_EQ(b.assetCode, "ABCDEFGH"); // cut to 8
    EXPECT_EQ(b.description, std::string(40, 'd'));
    EXPECT_EQ(b.taxRate, 0.0f); // an empty number item reads as 0
    expectConsistent(e);
}

TEST_F(ImportTest, TransferGroupAndOptionalData) {
    Control c = yearControl("B");
    c.optionalDataInput = YesNo::Yes;
    Entity& e = make("BK", c);
    // With transfer on, the cost and rate items fill the book fields, so 5000 and 25 land there
    // and the tax rate stays at the marker. Six more items follow before the seven optional ones.
    ASSERT_TRUE(import(e,
                       "B1,Van,1,1,01/08/2024,5000,4000,1,25,01/08/2024,"
                       "Y,57581,N,-300.5,T9,Y,"
                       "SN1,2,Depot,Ford,Ins,o1,o2\r\n",
                       true));
    ASSERT_EQ(e.control.recordCount, 1);
    Asset a = record(e, 1);
    EXPECT_EQ(a.bookCost, 5000);
    EXPECT_EQ(a.bookRate, 25.0f);
    EXPECT_EQ(a.taxRate, -9999.0f);
    EXPECT_EQ(a.luxuryFlag, YesNo::Yes);
    EXPECT_EQ(a.luxuryLimit, 57581.0f);
    EXPECT_EQ(a.saleFlag, SaleFlag::Sold);
    EXPECT_EQ(a.balancingCharge, -300.5f);
    EXPECT_EQ(a.balancingTransferCode, "T9");
    EXPECT_EQ(a.cgtExemptFlag, YesNo::Yes);
    EXPECT_EQ(a.serialNumber, "SN1");
    EXPECT_EQ(a.numberOfUnits, 2.0f);
    EXPECT_EQ(a.otherDetails2, "o2");
}

TEST_F(ImportTest, ACarWithoutALimitTakesTheLimitOfItsYear) {
    Entity& e = make("CAR", yearControl("T"));
    // A limit item of 0 is replaced with the limit for the acquisition year, while a non-zero
    // limit is kept.
    ASSERT_TRUE(import(e,
                       "C1,Car,1,1,01/10/2025,95000,95000,2,25,01/10/2025,Y,0,X,0,,N\r\n"
                       "C2,Car,1,1,01/10/2025,95000,95000,2,25,01/10/2025,Y,60000,X,0,,N\r\n",
                       true));
    EXPECT_EQ(record(e, 1).luxuryLimit, 69674.0f); // 2025-26, from the shipped table
    EXPECT_EQ(record(e, 2).luxuryLimit, 60000.0f); // given: kept
}

TEST_F(ImportTest, EndOfFileAndEmptyCodeEndTheImportQuietly) {
    const std::string full = "A1,d,1,1,01/08/2024,10,10,1,5,\r\n";
    struct Case {
        const char* what;
        std::string content;
        int imported;
    };
    const Case cases[] = {
        {"empty first item", ",d,1,1,x,1,1,1,1,\r\n" + full, 0},
        {"quoted empty first item", "\"\"\r\n" + full, 0},
        {"empty code after one asset", full + " , rest", 1},
        {"last asset lacks its final item", full + "A2,d,1,1,01/08/2024,10,10,1,5", 1},
        {"empty file", "", 0},
        {"only blank lines", "\r\n  \r\n\n", 0},
    };
    for (const Case& c : cases) {
        // &c - cases numbers the entities E0 to E5, so each case imports into its own new
        // register.
        Entity& e = make("E" + std::to_string(&c - cases), yearControl("T"));
        add(e, asset("OLD"));
        prompter.shown.clear();
        ASSERT_TRUE(import(e, c.content)) << c.what;
        // Every case succeeds without a message, adding only complete assets that come before the
        // first empty code or the end of the file.
        EXPECT_EQ(result.imported, c.imported) << c.what;
        EXPECT_EQ(e.control.recordCount, 1 + c.imported) << c.what;
        EXPECT_TRUE(prompter.shown.empty()) << c.what;
        expectConsistent(e);
    }
}

// Every bad value is named by its line and its item on that line.
std::string badValues(const std::string& lines) {
    // Frames the listed lines exactly as the import's error message does, so whole texts can be
    // compared.
    return "The file holds values that cannot be imported:\n" + lines +
           "\nNothing has been imported";
}
const std::string kText = ": text stands where a number should be";
const std::string kRange = ": the number is out of range";

TEST_F(ImportTest, BadFilesStopWithTheErrorTextAndLeaveTheRegisterAsItWas) {
    std::string garbage(20000, '\0');
    // The fixed seed of 5 makes the garbage bytes the same on every run.
    std::mt19937 random(5);
    for (char& ch : garbage) ch = static_cast<char>(random());
    struct Case {
        const char* what;
        std::string content;
        std::string message; // empty: the import completes
    };
    const Case cases[] = {
        {"binary garbage", garbage, "?"},
        {"text for a number", "A1,d,x,1,01/08/2024,1,1,1,1,\r\n",
         badValues("line 1, item 3" + kText)},
        {"huge cost", "A1,d,1,1,01/08/2024,1e400,1,1,1,\r\n", badValues("line 1, item 6" + kRange)},
        {"rate beyond a single", "A1,d,1,1,01/08/2024,1,1,1,1e39,\r\n",
         badValues("line 1, item 9" + kRange)},
        {"classification beyond 16 bits", "A1,d,40000,1,01/08/2024,1,1,1,1,\r\n",
         badValues("line 1, item 3" + kRange)},
        {"second asset bad", "A1,d,1,1,,1,1,1,1,\r\nA2,d,1,1,,1,1,one,1,\r\n",
         badValues("line 2, item 8" + kText)},
        {"every bad value listed",
         "A1,d,1,1,,1,1,1,1,\r\n\r\nA2,d,1,1,,-12000,1,1,1,\nA3,d,1,x,,1,-5,y,1,\r\n",
         badValues("line 3, item 6: Tax Original Cost cannot be below 0\n"
                   "line 4, item 4" +
                   kText + "\nline 4, item 8" + kText +
                   "\nline 4, item 7: Tax Original WDV cannot be below 0")},
        {"control character in a code", "A1,d,1,1,,1,1,1,1,\r\nA\x01,d,1,1,,1,1,1,1,\r\n",
         "Asset 2 of the file: Code cannot hold control characters or the character \xFF\n"
         "Nothing has been imported"},
        {"list separator in a code", "\"A\xFF\",d,1,1,,1,1,1,1,\r\n",
         "Asset 1 of the file: Code cannot hold control characters or the character \xFF\n"
         "Nothing has been imported"},
        {"unterminated quote", "A1,\"never closed,1,1,,1,1,1,1,\r\nA2,d", ""},
        {"huge but valid double", "A1,d,1,1,,1e300,1,1,3.4e38,x\r\n", ""},
    };
    for (const Case& c : cases) {
        Entity& e = make("G" + std::to_string(&c - cases), yearControl("T"));
        add(e, asset("OLD"));
        prompter.shown.clear();
        Status s = import(e, c.content);
        if (c.message.empty()) {
            EXPECT_TRUE(s) << c.what << ": " << s.message;
        } else {
            EXPECT_FALSE(s) << c.what;
            // Any failure leaves only the OLD record in the register.
            EXPECT_EQ(e.control.recordCount, 1) << c.what;
            ASSERT_FALSE(prompter.shown.empty()) << c.what;
            EXPECT_EQ(prompter.shown.back().kind, MessageKind::Error) << c.what;
            // "?" stands for any Error text, since the garbage case's message is not fixed.
            if (c.message != "?") {
                EXPECT_EQ(prompter.shown.back().text, c.message) << c.what;
            }
        }
        // A second Entity with the same code reads the control back from disk after e's files are
        // closed. The consistency check therefore covers what was written, not only what is in
        // memory.
        Entity reopened(settings);
        reopened.entityCode = e.entityCode;
        reopened.setFileNames();
        e.closeFiles();
        ASSERT_TRUE(reopened.GetControl());
        expectConsistent(reopened);
    }
}

TEST_F(ImportTest, DuplicateCodesAreSettledByTheIndexRebuild) {
    Entity& e = make("DUP", yearControl("T"));
    add(e, asset("A1"));
    prompter.inputAnswers = {std::string("A1B")};
    // A1 already exists, so the index rebuild asks for a "New Key" and receives the scripted A1B.
    ASSERT_TRUE(import(e, "A1,again,1,1,,1,1,1,1,\r\n"));
    EXPECT_EQ(e.control.recordCount, 2);
    EXPECT_EQ(prompter.inputTitles, std::vector<std::string>{"New Key"});
    expectConsistent(e);
}

TEST_F(ImportTest, MoreAssetsThanTheRegisterHoldsImportsNothing) {
    Entity& e = make("BIG", yearControl("T"));
    add(e, asset("OLD"));
    std::string content;
    // 100000 assets exceed the register's limit of 32767, and the import stops before adding any
    // of them.
    for (int i = 0; i < 100000; ++i) content += "C" + std::to_string(i) + ",d,1,1,,1,1,1,1,\r\n";
    Status s = import(e, content);
    EXPECT_FALSE(s);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "Too Many Assets - the register can hold at most 32767 assets\n"
              "Nothing has been imported");
    EXPECT_EQ(e.control.recordCount, 1);
    expectConsistent(e);
}

TEST_F(ImportTest, MissingFileAndNoFileChosen) {
    Entity& e = make("MF", yearControl("T"));
    // A missing file fails with fileNotFound, and its text is shown.
    EXPECT_EQ(importAssets(e, {dir.file("nothing.dat"), false}, prompter).error,
              errors::fileNotFound);
    EXPECT_EQ(prompter.shown.back().text, "File Not Found");
    // An empty file name is refused with a Warning instead of an Error.
    EXPECT_EQ(importAssets(e, {"", false}, prompter).error, errors::refused);
    EXPECT_EQ(prompter.shown.back().text, kImportNoFileSelected);
    EXPECT_EQ(prompter.shown.back().kind, MessageKind::Warning);
}

TEST_F(ImportTest, FoldersAndDevicesAreRefusedBeforeAnythingIsRead) {
    Entity& e = make("DEV", yearControl("T"));
    add(e, asset("OLD"));
    for (const std::string& path : {dir.path(), std::string("/dev/zero")}) {
        // A folder and /dev/zero are both refused by their file type, before /dev/zero could
        // supply bytes without end.
        EXPECT_EQ(importAssets(e, {path, false}, prompter).error, errors::refused) << path;
        EXPECT_EQ(prompter.shown.back().text,
                  path + " is not a regular file (a folder or a device cannot be read)");
        EXPECT_EQ(e.control.recordCount, 1);
    }
}

TEST(ImportItemReader, ItemsQuotesAndNumbers) {
    // " a b " reads as "a b". The quoted "x, " ends at the next quote and loses its trailing
    // blank, and everything after it up to the comma is dropped, so a doubled quote is no escape
    // here.
    ImportItemReader r(" a b ,\"x, \"\"y\" tail,\n\n,  -1.5D2 ,\"7\",2.5,3.5,\"unterminated");
    std::string text;
    ASSERT_EQ(r.readText(text), 0);
    EXPECT_EQ(text, "a b");
    ASSERT_EQ(r.readText(text), 0);
    EXPECT_EQ(text, "x,"); // what follows the closing quote is dropped
    ASSERT_EQ(r.readText(text), 0);
    EXPECT_EQ(text, ""); // the comma ending the line
    ASSERT_EQ(r.readText(text), 0);
    EXPECT_EQ(text, ""); // the lone comma after the empty line
    double d = 0;
    ASSERT_EQ(r.readDouble(d), 0);
    // D is accepted as an exponent letter: -1.5D2 reads as -150.
    EXPECT_EQ(d, -150);
    std::int16_t i = 0;
    ASSERT_EQ(r.readInt16(i), 0);
    EXPECT_EQ(i, 7);
    ASSERT_EQ(r.readInt16(i), 0);
    EXPECT_EQ(i, 2); // halves to even
    ASSERT_EQ(r.readInt16(i), 0);
    // 3.5 rounds to 4, the even neighbour.
    EXPECT_EQ(i, 4);
    ASSERT_EQ(r.readText(text), 0);
    EXPECT_EQ(text, "unterminated");
    // Once the unterminated last item has been read, the reader reports endOfFile.
    EXPECT_EQ(r.readText(text), errors::endOfFile);

    const std::string huge = "\"" + std::string(100000, 'z'); // the reader keeps a view
    // huge is a named string because the reader only views its bytes, so they must outlive big.
    ImportItemReader big(huge);
    ASSERT_EQ(big.readText(text), 0);
    // An unterminated quoted item is capped at kMaxImportItem characters.
    EXPECT_EQ(text.size(), kMaxImportItem);
}

} // namespace
} // namespace vardelin
