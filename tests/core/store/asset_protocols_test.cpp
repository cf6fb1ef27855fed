/*
 * Tests the asset protocols (single add, batch add, delete, the delete look-up, the closing index
 * check and the code change) against a real entity built in a temporary directory. Each test
 * starts from a fixture that holds records A to E and a new key index. After each change, a test
 * checks three views: the record count stored in the control file, the index's tree control read
 * back from disk, and a walk of the index in key order. The scripted prompter records every
 * message shown and supplies scripted answers, so an empty `shown` list means the protocol ran
 * without a word. Refusals come back as `errors::refused` with their message, and the tests then
 * check that nothing was written.
 */
#include "store/asset_protocols.h"

#include "foundation/text.h"
#include "store/asset_code.h"
#include "store/key_index.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

// The code a vacated record slot holds after a delete, compared whole by the delete tests.
const std::string kDeleted = "\x04"
                             "DEL"
                             "\x04";

// An entity with records A to E (records 1 to 5), added through the add protocol.
class AssetProtocols : public ::testing::Test {
protected:
    // Runs in this order: settings, entity code and file names, a new control written to disk,
    // files opened, an empty index created, then five adds. Those adds give A to E the record
    // numbers 1 to 5. The last test calls it again to start each case over.
    void SetUp() override {
        settings.workDirectory = dir.path();
        settings.programFolder = dir.path() + "/";
        entity = std::make_unique<Entity>(settings);
        entity->entityCode = "T1";
        entity->setFileNames();
        entity->control = newEntityControl();
        ASSERT_TRUE(entity->PutControl().ok());
        ASSERT_TRUE(entity->openEntityFiles().ok());
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        ASSERT_TRUE(index.createIndex().ok());
        for (const char* code : {"A", "B", "C", "D", "E"}) add(code);
    }

    // The description "Asset <code>" travels with the record, so a test can tell which record was
    // moved into which slot.
    static Asset asset(const std::string& code) {
        Asset a;
        a.assetCode = code;
        a.description = "Asset " + code;
        return a;
    }

    // Returns the record number that addAsset reports. A refused add is marked as a test failure
    // but still returns 0.
    int add(const std::string& code) {
        Asset a = asset(code);
        int recordNo = 0;
        Status s = addAsset(*entity, a, prompter, &recordNo);
        EXPECT_TRUE(s.ok()) << code << ": " << s.message;
        return recordNo;
    }

    // A failed read is marked as a test failure and returns a default Asset.
    Asset recordAt(int recordNo) {
        Asset a;
        EXPECT_TRUE(entity->GetRecord(recordNo, a).ok()) << recordNo;
        return a;
    }

    // Re-reads the control file to get the stored count, then restores the in-memory control so
    // the entity is left as it was. This keeps the stored count separate from
    // `entity->control.recordCount`, which one delete test checks on its own.
    int storedRecordCount() {
        Control saved = entity->control;
        EXPECT_TRUE(entity->GetControl().ok());
        int count = entity->control.recordCount;
        entity->control = saved;
        return count;
    }

    // A fresh KeyIndex on the index file, so `nextRecordNo` and `keyCount` are the values on disk,
    // not ones cached by the entity.
    KeyIndex treeControl() {
        KeyIndex index(entity->indexFile(), settings.keyCodes);
        EXPECT_TRUE(index.getTreeControl().ok());
        return index;
    }

    // Codes and record numbers in key order.
    std::vector<std::pair<std::string, int>> listed() {
        // Walks from the empty key, which lists every key. Keys come back padded and are trimmed.
        // Because keys are right-aligned, one-letter codes list before "AB".
        KeyIndex index = treeControl();
        std::vector<std::pair<std::string, int>> out;
        IndexWalk walk = index.listIndex("");
        std::string key;
        int recordNo = 0;
        while (walk.next(key, recordNo)) out.emplace_back(trim(key), recordNo);
        EXPECT_TRUE(walk.status().ok());
        return out;
    }

    using Listing = std::vector<std::pair<std::string, int>>;

    // Members are destroyed in reverse order, so the entity and prompter go before the temporary
    // directory is removed.
    TempDir dir;
    Settings settings;
    std::unique_ptr<Entity> entity;
    ScriptedPrompter prompter;
};

// With five records, the next add takes number 6. The stored count and the index's next number (7)
// both move with it.
TEST_F(AssetProtocols, AddingGivesTheNextRecordNumber) {
    EXPECT_EQ(add("AB"), 6);
    EXPECT_EQ(storedRecordCount(), 6);
    EXPECT_EQ(treeControl().nextRecordNo, 7);
    EXPECT_EQ(recordAt(6).description, "Asset AB");
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}, {"AB", 6}}));
    EXPECT_TRUE(prompter.shown.empty());
}

// Every case is refused quietly (`shown` is false). Afterwards the count stays 5, the index's next
// number stays 6 and the file still holds five records, so no refused add left a partial write.
TEST_F(AssetProtocols, AddRefusesCodesItCannotTake) {
    const struct {
        std::string code;
        std::string message;
    } cases[] = {
        {"C", "This Code Already Exist"},
        {"ABCDEFGHI", "Code is too Long must be <= 8 characters"},
        {"   ", "Blank Key"},
        {"\x01"
         "AB",
         kAssetCodeBadCharacter},
        {"AB\xFF", kAssetCodeBadCharacter}, // the separator of code lists
        {std::string("A\0B", 3), kAssetCodeBadCharacter},
    };
    for (const auto& c : cases) {
        Asset a = asset(c.code);
        Status s = addAsset(*entity, a, prompter);
        EXPECT_EQ(s.error, errors::refused) << c.code;
        EXPECT_FALSE(s.shown) << c.code; // the caller shows a refusal
        EXPECT_EQ(s.message, c.message);
    }
    EXPECT_EQ(storedRecordCount(), 5);
    EXPECT_EQ(treeControl().nextRecordNo, 6);
    EXPECT_EQ(entity->recordsInFile(), 5);
    EXPECT_TRUE(prompter.shown.empty());
}

// More than the window adds between rebuilds, in code order: one by one
// they would make the tree deeper than a search can follow.
TEST_F(AssetProtocols, ALargeBatchIsWrittenAndIndexedByOneRebuild) {
    // Codes K0000 to K0399 come in ascending code order. Added to A to E, they make 405 records,
    // numbered 6 to 405.
    std::vector<Asset> batch;
    for (int i = 0; i < 400; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "K%04d", i);
        batch.push_back(asset(code));
    }
    std::vector<int> recordNos;
    ASSERT_TRUE(addAssets(*entity, batch, prompter, &recordNos));
    EXPECT_EQ(storedRecordCount(), 405);
    ASSERT_EQ(recordNos.size(), 400u);
    EXPECT_EQ(recordNos.front(), 6);
    EXPECT_EQ(recordNos.back(), 405);
    EXPECT_EQ(recordAt(405).assetCode, "K0399");
    KeyIndex index = treeControl();
    EXPECT_EQ(index.nextRecordNo, 406);
    EXPECT_EQ(index.keyCount, 405);
    // Each code must be found by a key search and lead to the record that holds it. This proves
    // the rebuilt tree can be searched to every key.
    for (const Asset& a : batch) {
        const Result<KeySearch> searched = index.keySearch(a.assetCode);
        ASSERT_TRUE(searched && *searched == KeySearch::Found) << a.assetCode;
        EXPECT_EQ(recordAt(index.foundRecordNo).assetCode, a.assetCode);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

// `refusedAt` is the position in the batch of the first code refused. In the second case, " F" and
// "F" make the same key.
TEST_F(AssetProtocols, ABatchWithACodeItCannotTakeAddsNothing) {
    const struct {
        std::vector<std::string> codes;
        std::size_t refusedAt;
        std::string message;
    } cases[] = {
        {{"F", "G", "F"}, 2, "This Code Already Exist"},
        {{"F", " F"}, 1, "This Code Already Exist"}, // one key: right-aligned alike
        {{"F", "C"}, 1, "This Code Already Exist"},
        {{"F", "G\x01"}, 1, kAssetCodeBadCharacter},
        {{"F", "ABCDEFGHI"}, 1, "Code is too Long must be <= 8 characters"},
    };
    for (const auto& c : cases) {
        std::vector<Asset> batch;
        for (const auto& code : c.codes) batch.push_back(asset(code));
        // Sixty extra Z codes follow the failing ones. The long batch takes the rebuilding path,
        // while the short one made of the listed codes alone does not.
        for (int copies = 0; copies < 60; ++copies) // and as a batch that rebuilds
            batch.push_back(asset("Z" + std::to_string(copies)));
        // Each case runs twice, once with only its listed codes and once with the Z codes after
        // them. Both must refuse at the same position.
        for (std::size_t size : {c.codes.size(), batch.size()}) {
            std::vector<Asset> some(batch.begin(), batch.begin() + static_cast<long>(size));
            // Starts at 999 so that a call which never sets it fails the comparison.
            std::size_t refusedAt = 999;
            Status s = addAssets(*entity, some, prompter, nullptr, &refusedAt);
            EXPECT_EQ(s.error, errors::refused) << c.message;
            EXPECT_EQ(s.message, c.message);
            EXPECT_EQ(refusedAt, c.refusedAt) << c.message;
        }
    }
    EXPECT_EQ(storedRecordCount(), 5);
    EXPECT_EQ(entity->recordsInFile(), 5);
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}}));
}

// The index's next number is pulled back to 3, so a plain add would overwrite C. The add warns,
// rebuilds with the scripted count of 5 and places F at 6, and record 3 still holds C.
TEST_F(AssetProtocols, AddRepairsAnIndexWhoseNextNumberWouldOverwriteARecord) {
    KeyIndex index = treeControl();
    index.nextRecordNo = 3; // the index lags behind the record file
    ASSERT_TRUE(index.putTreeControl().ok());
    prompter.inputAnswers = {"5"}; // the rebuild asks for the true count

    EXPECT_EQ(add("F"), 6);
    EXPECT_TRUE(prompter.sawText("Warning: Index and record Numbers Differ"));
    EXPECT_EQ(recordAt(3).assetCode, "C");
    EXPECT_EQ(storedRecordCount(), 6);
    EXPECT_EQ(listed().size(), 6u);
}

// Deleting C at 3 moves E from slot 5 into slot 3 and rekeys E to 3. Slot 5 keeps E's description
// under the deleted code, and the file still holds five records. The count and the index's next
// number both drop to 4 and 5.
TEST_F(AssetProtocols, DeletingRecordThreeOfFiveMovesTheLastRecordIntoItsPlace) {
    ASSERT_TRUE(deleteAsset(*entity, "C", prompter).ok());
    EXPECT_EQ(recordAt(3).assetCode, "E");
    EXPECT_EQ(recordAt(3).description, "Asset E");
    const Asset vacated = recordAt(5);
    EXPECT_EQ(vacated.assetCode, kDeleted);
    EXPECT_EQ(vacated.description, "Asset E");
    EXPECT_EQ(entity->recordsInFile(), 5); // left for the compression tool
    EXPECT_EQ(entity->control.recordCount, 4);
    EXPECT_EQ(storedRecordCount(), 4);
    EXPECT_EQ(treeControl().nextRecordNo, 5);
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"B", 2}, {"D", 4}, {"E", 3}}));
}

// With nothing after it to move, slot 5 is only marked deleted. The next add then reuses number 5.
TEST_F(AssetProtocols, DeletingTheLastRecordOnlyRemovesItsKey) {
    ASSERT_TRUE(deleteAsset(*entity, "E", prompter).ok());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(recordAt(n).assetCode, std::string(1, 'A' + n - 1));
    EXPECT_EQ(recordAt(5).assetCode, kDeleted);
    EXPECT_EQ(storedRecordCount(), 4);
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}}));

    // The next asset takes the freed number.
    EXPECT_EQ(add("F"), 5);
    EXPECT_EQ(recordAt(5).assetCode, "F");
}

// Only the refusal is checked; the stored count stays 5.
TEST_F(AssetProtocols, DeletingAMissingCodeIsRefused) {
    Status s = deleteAsset(*entity, "Q", prompter);
    EXPECT_EQ(s.error, errors::refused);
    EXPECT_EQ(s.message, "Code Q Does NOT Exist");
    EXPECT_EQ(storedRecordCount(), 5);
}

// Record 2 is overwritten directly with X, leaving the index still pointing B at 2. The delete
// reads the record first, finds a different code, reports the index as corrupted and rebuilds it
// from the records.
TEST_F(AssetProtocols, DeleteNeverRemovesARecordTheKeyDoesNotDescribe) {
    // Record 2 no longer holds B: deleting B by its key would lose asset X.
    Asset x = asset("X");
    ASSERT_TRUE(entity->PutRecord(2, x).ok());
    Status s = deleteAsset(*entity, "B", prompter);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(prompter.sawText("Index Corrupted\nRe-Index"));
    EXPECT_EQ(recordAt(2).assetCode, "X");
    EXPECT_EQ(storedRecordCount(), 5);
    // The rebuild indexed what the records hold.
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"C", 3}, {"D", 4}, {"E", 5}, {"X", 2}}));
}

// On success the record number and the asset are filled in and nothing is shown. A code too long
// to be stored gets the same "Does NOT Exist" warning as an unknown one.
TEST_F(AssetProtocols, TheDeleteLookUpReadsTheAssetOrSaysWhyNot) {
    int recordNo = 0;
    Asset found;
    ASSERT_TRUE(findAssetToDelete(*entity, "C", prompter, recordNo, found).ok());
    EXPECT_EQ(recordNo, 3);
    EXPECT_EQ(found.description, "Asset C");
    EXPECT_TRUE(prompter.shown.empty());

    for (const std::string code : {"Q", "ABCDEFGHI"}) {
        prompter.shown.clear();
        Status s = findAssetToDelete(*entity, code, prompter, recordNo, found);
        EXPECT_EQ(s.error, errors::refused);
        EXPECT_TRUE(s.shown);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(prompter.shown[0].text, "Code " + code + " Does NOT Exist");
        EXPECT_EQ(recordNo, 3); // untouched
    }

    // A key that leads to another asset's record: reported and rebuilt.
    prompter.shown.clear();
    ASSERT_TRUE(entity->PutRecord(2, asset("X")).ok());
    Status s = findAssetToDelete(*entity, "B", prompter, recordNo, found);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.shown);
    EXPECT_EQ(prompter.shown.at(0).kind, MessageKind::Error);
    EXPECT_EQ(prompter.shown.at(0).text, "Index Corrupted\nRe-Index");
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"C", 3}, {"D", 4}, {"E", 5}, {"X", 2}}));
}

// A matching index passes with no message. A next number of 9 against five records brings an
// information message and a rebuild, which takes the scripted count of 5 and leaves the next
// number at 6.
TEST_F(AssetProtocols, TheClosingCheckRebuildsOnlyAnIndexThatCountsOtherwise) {
    ASSERT_TRUE(checkIndexOnClosing(*entity, prompter).ok());
    EXPECT_TRUE(prompter.shown.empty());

    KeyIndex index = treeControl();
    index.nextRecordNo = 9;
    ASSERT_TRUE(index.putTreeControl().ok());
    prompter.inputAnswers.push_back("5"); // the rebuild asks for the number of records
    ASSERT_TRUE(checkIndexOnClosing(*entity, prompter).ok());
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(prompter.shown[0].text,
              "Warning: Index and record Numbers Differ\nYou will need to ReBuild Index");
    EXPECT_EQ(treeControl().nextRecordNo, 6);
    EXPECT_EQ(storedRecordCount(), 5);
    EXPECT_EQ(listed().size(), 5u);
}

// Only the code changes; the record stays at number 2 with its description. The new key "BB" lists
// after the one-letter keys.
TEST_F(AssetProtocols, ChangingACodeKeepsTheRecordNumber) {
    ASSERT_TRUE(changeAssetCode(*entity, "B", "BB", prompter).ok());
    EXPECT_EQ(recordAt(2).assetCode, "BB");
    EXPECT_EQ(recordAt(2).description, "Asset B");
    EXPECT_EQ(treeControl().nextRecordNo, 6);
    EXPECT_EQ(storedRecordCount(), 5);
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"C", 3}, {"D", 4}, {"E", 5}, {"BB", 2}}));
}

// The length message here differs from the add's ("Code must be <= 8 Characters"). Giving back the
// same code is refused too.
TEST_F(AssetProtocols, ChangingACodeRefusesWhatEditCodeRefuses) {
    const struct {
        std::string newCode;
        std::string message;
    } cases[] = {
        {"C", "This Code Already Exist"},
        {"ABCDEFGHI", "Code must be <= 8 Characters"},
        {"B", "Enter a Different Code if you want to Edit"},
        {"B\t", kAssetCodeBadCharacter},
        {"\xFF", kAssetCodeBadCharacter},
    };
    for (const auto& c : cases) {
        Status s = changeAssetCode(*entity, "B", c.newCode, prompter);
        EXPECT_EQ(s.error, errors::refused) << c.newCode;
        EXPECT_EQ(s.message, c.message);
    }
    EXPECT_EQ(recordAt(2).assetCode, "B");
    EXPECT_EQ(listed(), (Listing{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}}));
}

// Record 5 made to hold A as record 1 does: the closing rebuild asks for a
// new key, and no answer abandons it. The caller must hear of that.
TEST_F(AssetProtocols, AFailedClosingRebuildFailsTheDeleteAndTheCodeChange) {
    // Record 5 is overwritten with A, so the rebuild finds two records for one key. The new, empty
    // prompter has no answers, so the single "New Key" prompt goes unanswered and the change must
    // return `errors::cancelled`.
    const struct {
        const char* what;
        std::function<Status(Entity&, Prompter&)> change;
    } cases[] = {
        {"delete", [](Entity& e, Prompter& p) { return deleteAsset(e, "C", p); }},
        {"code change", [](Entity& e, Prompter& p) { return changeAssetCode(e, "C", "CC", p); }},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_TRUE(entity->PutRecord(5, asset("A")));
        prompter = ScriptedPrompter{};
        const Status s = c.change(*entity, prompter);
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_EQ(s.error, errors::cancelled) << c.what;
        EXPECT_EQ(prompter.inputTitles, std::vector<std::string>{"New Key"}) << c.what;
    }
}

} // namespace
} // namespace vardelin
