/*
 * Exercises the system check, the record file scan, compression and the key-listing prompt against
 * a real entity in a temporary folder. Before each test the fixture creates entity abc with a
 * sample year control, opens its files and reads its control. add puts assets through addAsset, so
 * the record file, index and control change together. runSystemTest fills a SystemTestResult with
 * counts and problem lists. scanRecordFile compares each record's code with its index key and asks
 * before repairing. compressRecordFile asks, then cuts the record file down to the control's
 * record count.
 */
#include "store/asset_list.h"
#include "store/asset_protocols.h"
#include "store/entity_session.h"
#include "store/key_index.h"
#include "store/system_check.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

class SystemCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = test::settingsIn(dir);
        Control c = test::sampleYearControl();
        ASSERT_TRUE(createEntity(entity, "abc", c));
        ASSERT_TRUE(entity.openEntityFiles());
        ASSERT_TRUE(entity.GetControl());
    }
    void add(const std::string& code, const std::string& description) {
        Asset a;
        a.assetCode = code;
        a.description = description;
        // Uses the fixture's scripted prompter for any question addAsset asks.
        ASSERT_TRUE(addAsset(entity, a, prompter));
    }
    TempDir dir;
    Settings settings;
    Entity entity{settings};
    ScriptedPrompter prompter;
};

TEST_F(SystemCheckTest, HealthyEntityIsOk) {
    // Codes of different lengths and kinds exercise the key order checked below.
    for (const char* code : {"10", "9", "B", "AA"}) add(code, "Thing " + std::string(code));
    SystemTestResult r;
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_EQ(r.statusText, kSystemCheckOk);
    EXPECT_EQ(r.indexCount, 4);
    EXPECT_EQ(r.recordCount, 4);
    EXPECT_EQ(r.keysWalked, 4);
    EXPECT_EQ(r.indexVersionText(), "Index Version  - 32 Bit");

    // The asset list is in key order: shorter codes first.
    std::vector<int> list = loadAssetList(entity, std::string(1, '\0'));
    std::vector<std::string> codes;
    for (int n : list) {
        Asset a;
        ASSERT_TRUE(entity.GetRecord(n, a));
        codes.push_back(a.assetCode);
    }
    // Keys are stored right-aligned in ten characters, so shorter codes carry more leading spaces:
    // "9" comes before "10" because the space in front of 9 sorts below the 1 of "10".
    EXPECT_EQ(codes, (std::vector<std::string>{"9", "B", "10", "AA"}));
}

TEST_F(SystemCheckTest, CountMismatchAndBlankDescriptionsAreProblems) {
    for (const char* code : {"A1", "A2", "A3", "A4", "A5"}) add(code, "Desk");
    // A single space counts as a blank description.
    add("A6", " ");
    SystemTestResult r;
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_EQ(r.statusText, kProblemText);
    EXPECT_EQ(r.blankDescriptionCodes, std::vector<std::string>{"A6"});

    // The control now claims 7 records while the index holds 6; the result reports each count as
    // it was found.
    entity.control.recordCount = 7;
    ASSERT_TRUE(entity.PutControl());
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_TRUE(r.problem);
    EXPECT_EQ(r.recordCount, 7);
    EXPECT_EQ(r.indexCount, 6);
}

TEST_F(SystemCheckTest, CarsStoredWithTheFlagAndNoLimitAreListed) {
    add("DESK", "Desk");
    for (const auto& [code, limit] :
         {std::pair{"CAR1", 0.0f}, {"CAR2", 69674.0f}, {"CAR3", -1.0f}}) {
        Asset car;
        car.assetCode = code;
        car.description = "Car";
        car.luxuryFlag = YesNo::Yes;
        car.luxuryLimit = limit;
        ASSERT_TRUE(addAsset(entity, car, prompter));
    }
    SystemTestResult r;
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_EQ(r.carsWithoutLimit, (std::vector<std::string>{"CAR1", "CAR3"}));
    EXPECT_TRUE(r.problem);
    EXPECT_EQ(r.statusText, kProblemText);
}

TEST_F(SystemCheckTest, ScanOffersToRepairARecordCodeAndLeavesTheIndex) {
    for (const char* code : {"A", "BB", "CCCCCCCC"}) add(code, "x");
    Asset a;
    ASSERT_TRUE(entity.GetRecord(2, a));
    a.assetCode = "WRONG";
    // PutRecord rewrites record 2 directly, so the index still keys it as BB.
    ASSERT_TRUE(entity.PutRecord(2, a));

    SystemTestResult check; // the check sees what the scan sees
    ASSERT_TRUE(runSystemTest(entity, check));
    EXPECT_EQ(check.statusText, kProblemText);
    ASSERT_EQ(check.codeMismatches.size(), 1u);
    EXPECT_EQ(check.codeMismatches[0].recordCode, "WRONG");
    // The index key itself is sound, so the record is the side in error.
    EXPECT_FALSE(check.codeMismatches[0].indexDamaged);

    // One yes answer accepts the repair, which copies the index's code BB back into the record.
    prompter.yesNoAnswers = {true};
    ScanResult r;
    ASSERT_TRUE(scanRecordFile(entity, prompter, r));
    ASSERT_EQ(r.mismatches.size(), 1u);
    EXPECT_EQ(r.mismatches[0].indexCode, "BB");
    EXPECT_EQ(r.scanned, 3);
    EXPECT_EQ(r.warningLine, "Finished Scanning");
    ASSERT_TRUE(entity.GetRecord(2, a));
    EXPECT_EQ(a.assetCode, "BB");

    ScanResult aborted;
    int steps = 0;
    ASSERT_TRUE(scanRecordFile(entity, prompter, aborted,
                               [&](const ScanProgress&) { return ++steps < 2; }));
    EXPECT_EQ(aborted.warningLine, "Terminated");
}

// Bits of the index file flipped: the key of A2 becomes another code. The
// records are right, so the index's code must never reach them, and the
// check must see what the scan sees.
TEST_F(SystemCheckTest, DamagedIndexCodesAreFoundByTheCheckAndNeverCopiedIntoRecords) {
    const struct {
        const char* what;
        std::string damagedKey; // right-aligned in 10 characters as stored
    } cases[] = {
        {"control character", "        A\x01"},
        {"list separator", "       A\xFF"
                           "2"},
        {"sorts before its left neighbour", "       A 2"},
        {"sorts after its right neighbour", "        A9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir caseDir;
        // Each case gets its own folder and entity, so damage from one case cannot reach the next.
        settings = test::settingsIn(caseDir);
        Entity e{settings};
        ASSERT_TRUE(createEntity(e, "abc", test::sampleYearControl()));
        ASSERT_TRUE(e.openEntityFiles());
        ASSERT_TRUE(e.GetControl());
        for (const char* code : {"A1", "A2", "A3"}) {
            Asset a;
            a.assetCode = code;
            a.description = "Desk";
            ASSERT_TRUE(addAsset(e, a, prompter));
        }
        // Files are closed first, then the raw index bytes are read, edited and written back.
        e.closeFiles();
        std::string bytes = test::readFileBytes(e.files.indexFile);
        // Finds A2's key in its stored right-aligned form and overwrites those ten bytes.
        const std::size_t at = bytes.find("        A2");
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, 10, c.damagedKey);
        test::writeFileBytes(e.files.indexFile, bytes);

        SystemTestResult check;
        ASSERT_TRUE(runSystemTest(e, check));
        EXPECT_TRUE(check.problem);
        EXPECT_EQ(check.statusText, kProblemText);
        ASSERT_EQ(check.codeMismatches.size(), 1u);
        EXPECT_EQ(check.codeMismatches[0].recordCode, "A2");
        EXPECT_TRUE(check.codeMismatches[0].indexDamaged);
        EXPECT_GE(check.damagedKeys, 1);

        prompter = ScriptedPrompter{};
        // Three yes answers are queued; finding all three still there afterwards shows no repair
        // question was asked.
        prompter.yesNoAnswers = {true, true, true};
        ScanResult scan;
        ASSERT_TRUE(scanRecordFile(e, prompter, scan));
        EXPECT_TRUE(scan.problem);
        ASSERT_EQ(scan.mismatches.size(), 1u);
        EXPECT_FALSE(scan.mismatches[0].repaired);
        EXPECT_EQ(prompter.yesNoAnswers.size(), 3u); // the repair was not offered
        // Every record keeps its own code, so the damaged index key was never written into a
        // record.
        for (int n = 1; n <= 3; ++n) {
            Asset a;
            ASSERT_TRUE(e.GetRecord(n, a));
            EXPECT_EQ(a.assetCode, "A" + std::to_string(n));
        }
    }
}

TEST_F(SystemCheckTest, CompressKeepsExactlyTheRecordsInUse) {
    for (int i = 1; i <= 12; ++i) add("C" + std::to_string(i), "x");
    // With the control saying 10, records 11 and 12 lie outside the records in use.
    entity.control.recordCount = 10;
    ASSERT_TRUE(entity.PutControl());

    ScriptedPrompter no;
    // A prompter with no yes answer cancels, and the file keeps all twelve 428-byte records.
    EXPECT_EQ(compressRecordFile(entity, no).error, errors::cancelled);
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile).size(), 12u * 428);

    prompter.yesNoAnswers = {true};
    ASSERT_TRUE(compressRecordFile(entity, prompter));
    // 10 records of 428 bytes remain, and the compress file is gone afterwards.
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile).size(), 4280u);
    EXPECT_FALSE(fileExists(entity.files.compressFile));
    Asset a;
    ASSERT_TRUE(entity.GetRecord(10, a)); // the files are open again
    EXPECT_EQ(a.assetCode, "C10");

    entity.control.recordCount = 0;
    ScriptedPrompter empty;
    // With a record count of zero, compression stops with this message.
    EXPECT_EQ(compressRecordFile(entity, empty).message, "No Assets in Register");
}

TEST_F(SystemCheckTest, KeyListingCountAsksAgainOnNonDigits) {
    // "12a" holds a non-digit, so the question is asked again and "5" is accepted.
    prompter.inputAnswers = {std::string("12a"), std::string("5")};
    EXPECT_EQ(askKeyListingCount(entity, prompter), 5);
    EXPECT_EQ(prompter.inputTitles.front(), "Number of Records to List");
    prompter.inputAnswers = {std::string("")};
    // An empty answer gives no count.
    EXPECT_EQ(askKeyListingCount(entity, prompter), std::nullopt);
}

} // namespace
} // namespace vardelin
