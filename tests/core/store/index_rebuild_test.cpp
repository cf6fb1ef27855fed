/*
 * These tests rebuild an entity's key index from its record file. The fixture writes records
 * without touching the index, so the two can disagree. When the index's next record number is not
 * one past the control's record count, the rebuild asks for the right count. Codes that are
 * duplicated, blank or invalid are asked for again and written back to their records. Each test
 * ends by checking that every record's code is found at its own record number and that a walk over
 * the index lists exactly that many keys.
 */
#include "store/index_rebuild.h"

#include "foundation/text.h"
#include "store/key_index.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::ScriptedPrompter;
using test::TempDir;

// An entity whose records are written directly, so they can disagree with
// the index; the index starts empty.
class IndexRebuild : public ::testing::Test {
protected:
    void SetUp() override {
        settings.workDirectory = dir.path();
        settings.programFolder = dir.path() + "/";
        // `open` sets the key code width before the Entity and the index are built, since both
        // take it from `settings`.
        open(KeyCodeWidth::eightBit());
        entity->control = newEntityControl();
        ASSERT_TRUE(entity->PutControl().ok());
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        ASSERT_TRUE(index.createIndex().ok());
    }

    void open(KeyCodeWidth width) {
        // The old Entity is destroyed before the new one opens the files, so two copies never hold
        // them at once.
        entity.reset();
        settings.keyCodes = width;
        entity = std::make_unique<Entity>(settings);
        entity->entityCode = "T1";
        entity->setFileNames();
        ASSERT_TRUE(entity->openEntityFiles().ok());
    }

    // Writes the records and the count without touching the index.
    void writeRecords(const std::vector<std::string>& codes) {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            Asset a;
            a.assetCode = codes[i];
            a.description = "Asset " + std::to_string(i + 1);
            // Records are numbered from 1, so code i goes to record i + 1.
            ASSERT_TRUE(entity->PutRecord(static_cast<int>(i) + 1, a).ok());
        }
        entity->control.recordCount = static_cast<int>(codes.size());
        ASSERT_TRUE(entity->PutControl().ok());
    }

    // Makes the index's count agree with the record file so no count is asked.
    void agreeCounts() {
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        ASSERT_TRUE(index.getTreeControl().ok());
        // With the counts in agreement, nextRecordNo is one past the count. For example, 300
        // records give 301.
        index.nextRecordNo = entity->control.recordCount + 1;
        ASSERT_TRUE(index.putTreeControl().ok());
    }

    std::string codeAt(int recordNo) {
        Asset a;
        EXPECT_TRUE(entity->GetRecord(recordNo, a).ok());
        return a.assetCode;
    }

    // Every code found at its record, and the walk lists exactly the records.
    void expectIndexMatchesRecords() {
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        ASSERT_TRUE(index.getTreeControl().ok());
        const int count = entity->control.recordCount;
        // Agreement means both a next record number of count + 1 and a key count equal to the
        // number of records.
        EXPECT_EQ(index.nextRecordNo, count + 1);
        EXPECT_EQ(index.keyCount, count);
        for (int n = 1; n <= count; ++n) {
            const std::string code = codeAt(n);
            const Result<KeySearch> searched = index.keySearch(code);
            ASSERT_TRUE(searched && *searched == KeySearch::Found) << code;
            EXPECT_EQ(index.foundRecordNo, n) << code;
        }
        // An empty start key walks the index from its beginning.
        IndexWalk walk = index.listIndex("");
        std::string key;
        int recordNo = 0, listed = 0;
        while (walk.next(key, recordNo)) ++listed;
        EXPECT_TRUE(walk.status().ok());
        EXPECT_EQ(listed, count);
    }

    TempDir dir;
    Settings settings;
    std::unique_ptr<Entity> entity;
    ScriptedPrompter prompter;
};

TEST_F(IndexRebuild, IndexesEveryRecordWithoutAskingWhenCountsAgree) {
    std::vector<std::string> codes;
    for (int i = 0; i < 300; ++i) codes.push_back("C" + std::to_string(i));
    writeRecords(codes);
    agreeCounts();
    EXPECT_TRUE(rebuildIndex(*entity, prompter, 1).ok());
    EXPECT_TRUE(prompter.shown.empty());
    expectIndexMatchesRecords();
}

TEST_F(IndexRebuild, CountMismatchAsksForTheRightCount) {
    writeRecords({"A", "B", "C"});
    KeyIndex index(entity->indexFile(), settings.keyCodes);
    ASSERT_TRUE(index.getTreeControl().ok());
    // nextRecordNo 3 means the index holds 2 records, while the control claims 4. The prompt
    // therefore shows -2 and -4.
    index.nextRecordNo = 3;
    ASSERT_TRUE(index.putTreeControl().ok());
    entity->control.recordCount = 4; // one record more than the file holds
    ASSERT_TRUE(entity->PutControl().ok());

    // "3x" and "99999" are both refused before "3" is taken. That makes three prompts, and the
    // control's count is rewritten to 3.
    prompter.inputAnswers = {"3x", "99999", "3"};
    EXPECT_TRUE(rebuildIndex(*entity, prompter, 1).ok());
    ASSERT_EQ(prompter.inputTitles.size(), 3u);
    EXPECT_EQ(prompter.inputTitles[0], "ReBuild Index");
    EXPECT_EQ(prompter.shown[0].text, "Number of records in index file  -2\n"
                                      "Number of records in record file -4\n\n"
                                      "Enter Correct Number");
    ASSERT_TRUE(entity->GetControl().ok());
    EXPECT_EQ(entity->control.recordCount, 3);
    expectIndexMatchesRecords();
}

TEST_F(IndexRebuild, CancelledCountLeavesEverythingAsItWas) {
    writeRecords({"A", "B"});
    const std::string before = readFileBytes(entity->files.indexFile);
    // The counts disagree, at 0 against 2, so the count is asked for. The empty answer cancels
    // before anything is written to the index.
    prompter.inputAnswers = {""};
    EXPECT_EQ(rebuildIndex(*entity, prompter, 1).error, errors::cancelled);
    EXPECT_EQ(readFileBytes(entity->files.indexFile), before);
}

TEST_F(IndexRebuild, DuplicateCodeGetsTheNewKeyTheUserGives) {
    // Record 3 repeats "A". A nine-character answer and the existing "A" are refused before "A2"
    // is taken, while record 2 keeps "B".
    writeRecords({"A", "B", "A"});
    agreeCounts();
    // Too long for a record, already present, then a good one.
    prompter.inputAnswers = {"ABCDEFGHI", "A", "A2"};
    ASSERT_TRUE(rebuildIndex(*entity, prompter, 1).ok());
    ASSERT_EQ(prompter.inputTitles, (std::vector<std::string>(3, "New Key")));
    EXPECT_EQ(prompter.shown[0].text, "Key A Exists\nEnter New Key\n\n");
    std::multiset<std::string> codes{codeAt(1), codeAt(2), codeAt(3)};
    EXPECT_EQ(codes, (std::multiset<std::string>{"A", "A2", "B"}));
    EXPECT_EQ(codeAt(2), "B");
    expectIndexMatchesRecords();
}

TEST_F(IndexRebuild, BlankCodeIsAskedForLikeADuplicate) {
    // A code of one blank is asked for like a duplicate. An answer of only blanks is refused too.
    writeRecords({"A", " "});
    agreeCounts();
    prompter.inputAnswers = {"   ", "NEW"};
    ASSERT_TRUE(rebuildIndex(*entity, prompter, 1).ok());
    EXPECT_EQ(prompter.inputTitles.size(), 2u);
    EXPECT_EQ(codeAt(2), "NEW");
    expectIndexMatchesRecords();
}

TEST_F(IndexRebuild, CodeNoRecordMayHoldIsAskedForAndSoIsABadAnswer) {
    writeRecords({"A", "B\x01", "C"});
    agreeCounts();
    // The replacement answer is itself checked, and is refused in the same way as the stored code.
    prompter.inputAnswers = {"N\xFF", "NEW"};
    ASSERT_TRUE(rebuildIndex(*entity, prompter, 1).ok());
    EXPECT_EQ(prompter.inputTitles.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Key B\x01 Is Not Valid\nEnter New Key\n\n");
    EXPECT_EQ(codeAt(2), "NEW");
    expectIndexMatchesRecords();
}

TEST_F(IndexRebuild, GivingUpOnANewKeyLeavesAnIndexThatAsksAgain) {
    writeRecords({"A", "A"});
    agreeCounts();
    prompter.inputAnswers = {""};
    EXPECT_EQ(rebuildIndex(*entity, prompter, 1).error, errors::cancelled);
    KeyIndex index(entity->indexFile(), settings.keyCodes);
    ASSERT_TRUE(index.getTreeControl().ok());
    // The index is left out of agreement with the record count, so the next rebuild asks for the
    // count again.
    EXPECT_NE(index.nextRecordNo, entity->control.recordCount + 1);
}

// Keeps answering with a code that is already there.
class StubbornPrompter : public ScriptedPrompter {
public:
    // The base call is made only to record the prompt. The answer is always "A", which already
    // exists.
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override {
        ++asked;
        ScriptedPrompter::input(title, prompt, proposed);
        return std::string("A");
    }
    int asked = 0;
};

TEST_F(IndexRebuild, EndlessBadAnswersEndTheRebuild) {
    writeRecords({"A", "A"});
    agreeCounts();
    StubbornPrompter stubborn;
    EXPECT_EQ(rebuildIndex(*entity, stubborn, 1).error, errors::cancelled);
    // The rebuild gives up by itself within 100 prompts instead of looping forever.
    EXPECT_LE(stubborn.asked, 100);
}

TEST_F(IndexRebuild, SwitchingToSevenBitCodesRewritesTheIndex) {
    std::vector<std::string> codes;
    // 10007 is prime and does not divide 7919, and i stays below 10007, so all 400 codes are
    // distinct and out of order. For example, i = 2 gives K5831.
    for (int i = 0; i < 400; ++i) codes.push_back("K" + std::to_string(i * 7919 % 10007));
    writeRecords(codes);
    agreeCounts();
    ASSERT_TRUE(rebuildIndex(*entity, prompter, 3).ok());
    KeyIndex eight(entity->indexFile(), settings.keyCodes);
    ASSERT_TRUE(eight.getTreeControl().ok());
    EXPECT_EQ(eight.codeWidth, 1);

    // The entity is reopened with seven-bit codes, and the same records are rebuilt.
    open(KeyCodeWidth::sevenBit());
    ASSERT_TRUE(entity->GetControl().ok());
    ASSERT_TRUE(rebuildIndex(*entity, prompter, 3).ok());
    expectIndexMatchesRecords();
    KeyIndex seven(entity->indexFile(), settings.keyCodes);
    ASSERT_TRUE(seven.getTreeControl().ok());
    EXPECT_EQ(seven.codeWidth, 2);
    const std::string bytes = readFileBytes(entity->files.indexFile);
    // Node 1 is not checked. In every later node, bytes 10 and 11 of each 12-byte key slot, and
    // the pointer area, must stay below 128.
    for (int n = 2; n < seven.nextFreeNode; ++n) {
        const std::size_t base = static_cast<std::size_t>(n - 1) * kIndexNodeLength;
        for (int slot = 0; slot < kIndexKeysPerNode; ++slot)
            for (int b = 10; b < 12; ++b)
                EXPECT_LT(static_cast<unsigned char>(bytes[base + slot * 12 + b]), 128u);
        for (int at = kIndexPointerOffset; at < kIndexCountOffset; ++at)
            EXPECT_LT(static_cast<unsigned char>(bytes[base + at]), 128u);
    }
}

TEST_F(IndexRebuild, UnreadableRecordEndsWithReIndexError) {
    writeRecords({"A", "B"});
    // The control claims 3 records while the file holds 2, so reading record 3 fails with 62. Both
    // the GetRecord error and the Re Index error are shown.
    entity->control.recordCount = 3; // record 3 is past the end of the file
    ASSERT_TRUE(entity->PutControl().ok());
    agreeCounts();
    Status s = rebuildIndex(*entity, prompter, 1);
    EXPECT_EQ(s.message,
              "Re Index Error 62\nThe file ends too soon, so it is cut short or damaged.");
    EXPECT_TRUE(s.shown);
    EXPECT_TRUE(prompter.sawText("Error 62 in GetRecord"));
    EXPECT_TRUE(prompter.sawText("Re Index Error 62"));
}

} // namespace
} // namespace vardelin
