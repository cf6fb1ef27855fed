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
        ASSERT_TRUE(addAsset(entity, a, prompter));
    }
    TempDir dir;
    Settings settings;
    Entity entity{settings};
    ScriptedPrompter prompter;
};

TEST_F(SystemCheckTest, HealthyEntityIsOk) {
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
    EXPECT_EQ(codes, (std::vector<std::string>{"9", "B", "10", "AA"}));
}

TEST_F(SystemCheckTest, CountMismatchAndBlankDescriptionsAreProblems) {
    for (const char* code : {"A1", "A2", "A3", "A4", "A5"}) add(code, "Desk");
    add("A6", " ");
    SystemTestResult r;
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_EQ(r.statusText, kProblemText);
    EXPECT_EQ(r.blankDescriptionCodes, std::vector<std::string>{"A6"});

    entity.control.recordCount = 7;
    ASSERT_TRUE(entity.PutControl());
    ASSERT_TRUE(runSystemTest(entity, r));
    EXPECT_TRUE(r.problem);
    EXPECT_EQ(r.recordCount, 7);
    EXPECT_EQ(r.indexCount, 6);
}

TEST_F(SystemCheckTest, ScanOffersToRepairARecordCodeAndLeavesTheIndex) {
    for (const char* code : {"A", "BB", "CCCCCCCC"}) add(code, "x");
    Asset a;
    ASSERT_TRUE(entity.GetRecord(2, a));
    a.assetCode = "WRONG";
    ASSERT_TRUE(entity.PutRecord(2, a));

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

TEST_F(SystemCheckTest, CompressKeepsExactlyTheRecordsInUse) {
    for (int i = 1; i <= 12; ++i) add("C" + std::to_string(i), "x");
    entity.control.recordCount = 10;
    ASSERT_TRUE(entity.PutControl());

    ScriptedPrompter no;
    EXPECT_EQ(compressRecordFile(entity, no).error, errors::cancelled);
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile).size(), 12u * 428);

    prompter.yesNoAnswers = {true};
    ASSERT_TRUE(compressRecordFile(entity, prompter));
    EXPECT_EQ(test::readFileBytes(entity.files.recordFile).size(), 4280u);
    EXPECT_FALSE(fileExists(entity.files.compressFile));
    Asset a;
    ASSERT_TRUE(entity.GetRecord(10, a)); // the files are open again
    EXPECT_EQ(a.assetCode, "C10");

    entity.control.recordCount = 0;
    ScriptedPrompter empty;
    EXPECT_EQ(compressRecordFile(entity, empty).message, "No Assets in Register");
}

TEST_F(SystemCheckTest, KeyListingCountAsksAgainOnNonDigits) {
    prompter.inputAnswers = {std::string("12a"), std::string("5")};
    EXPECT_EQ(askKeyListingCount(entity, prompter), 5);
    EXPECT_EQ(prompter.inputTitles.front(), "Number of Records to List");
    prompter.inputAnswers = {std::string("")};
    EXPECT_EQ(askKeyListingCount(entity, prompter), std::nullopt);
}

} // namespace
} // namespace vardelin
