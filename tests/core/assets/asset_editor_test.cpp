// The asset window's rules: the code box, a new asset's cost, private use,
// the rebuild after many additions and the change of code.
#include "assets/asset_editor.h"

#include "change_fixture.h"
#include "store/key_index.h"

#include <cstdio>
#include <deque>
#include <string>

namespace vardelin {
namespace {

using test::ChangeFixture;

// treeControl opens the key index and fails the test if its tree control cannot be read. files
// joins the bytes of the record, index and control files, so any write shows up as a change.
class AssetEditorTest : public ChangeFixture {
protected:
    KeyIndex treeControl() {
        KeyIndex index(entity.indexFile(), settings.keyCodes);
        EXPECT_TRUE(index.getTreeControl());
        return index;
    }
    std::string files() {
        return test::readFileBytes(entity.files.recordFile) +
               test::readFileBytes(entity.files.indexFile) +
               test::readFileBytes(entity.files.controlFile);
    }
};

// Checks each outcome of leaving the code box. An existing code loads the asset and its record
// number. An unknown code asks first: No leaves the shown asset as it was, and Yes clears it to
// the code alone and sets the record number to 0. Nine characters are refused. No outcome writes
// any file.
TEST_F(AssetEditorTest, LeavingTheCodeBoxReadsAnAssetOrOffersANewOneWrittenNowhere) {
    open();
    const int recordNo = add(asset("OLD", "01/07/2021"));
    const std::string before = files();

    Asset shown;
    int no = -1;
    EXPECT_EQ(enterAssetCode(entity, "OLD", prompter, shown, no), CodeEntry::Existing);
    EXPECT_EQ(no, recordNo);
    EXPECT_EQ(shown.description, "Item OLD");

    // Answers are used in order: No for the first call, Yes for the second.
    prompter.yesNoAnswers = {false, true};
    EXPECT_EQ(enterAssetCode(entity, "NEW", prompter, shown, no), CodeEntry::Declined);
    EXPECT_EQ(shown.assetCode, "OLD");
    EXPECT_EQ(enterAssetCode(entity, "NEW", prompter, shown, no), CodeEntry::New);
    EXPECT_TRUE(prompter.sawText("New Code NEW - Add to Index\n\nYou will need to enter all data "
                                 "and press Accept key before record and index is "
                                 "updated.\n\nContinue?"));
    Asset cleared;
    cleared.assetCode = "NEW";
    EXPECT_EQ(shown, cleared);
    EXPECT_EQ(no, 0);

    EXPECT_EQ(enterAssetCode(entity, "NINECHARS", prompter, shown, no), CodeEntry::Refused);
    EXPECT_TRUE(prompter.sawText("Code is too Long must be <= 8 characters"));
    EXPECT_EQ(files(), before);
}

TEST_F(AssetEditorTest, ABlankKeyRebuildsTheIndex) {
    open();
    add(asset("A", "01/07/2021"));
    Asset shown;
    int no = 0;
    // An all-space code produces both messages and a rebuilt index, whose key count matches the
    // one asset.
    EXPECT_EQ(enterAssetCode(entity, "   ", prompter, shown, no), CodeEntry::IndexRebuilt);
    EXPECT_TRUE(prompter.sawText("Blank Key\nMust Delete from Index"));
    EXPECT_TRUE(prompter.sawText("Index Corrupted\nReIndex will be done"));
    EXPECT_EQ(treeControl().keyCount, 1);
}

// Class 3 takes its default rates from index 2 of the class tables, 15 for tax and 12.5 for book.
// A rate of -9999 or 0 is replaced by the default, while 20 is kept. Only pooled assets acquired
// within the year are asked. Yes sets the date 182 days before 30/06/2026, which is 30/12/2025.
// No, or no question, copies the acquisition date. A book the register does not keep still gets
// the date but keeps its rate.
TEST_F(AssetEditorTest, LeavingANewAssetsCostFillsDateAndRate) {
    // Year 1 July 2025 to 30 June 2026: the half-year date is 182 days before its end.
    struct Case {
        const char* what;
        RegisterType type;
        Book book;
        const char* acquired;
        bool pooled;
        std::deque<bool> answers;
        float rate;
        const char* wantDate;
        float wantRate;
        bool asked;
    } cases[] = {
        {"date and default rate",
         RegisterType::TaxAndBook,
         Book::Tax,
         "01/08/2025",
         false,
         {},
         -9999,
         "01/08/2025",
         15,
         false},
        {"pooled, Yes",
         RegisterType::TaxAndBook,
         Book::BookValue,
         "01/08/2025",
         true,
         {true},
         0,
         "30/12/2025",
         12.5f,
         true},
        {"pooled, No",
         RegisterType::TaxAndBook,
         Book::Tax,
         "01/08/2025",
         true,
         {false},
         20,
         "01/08/2025",
         20,
         true},
        {"pooled on the year's last day",
         RegisterType::TaxAndBook,
         Book::Tax,
         "30/06/2026",
         true,
         {true},
         20,
         "30/12/2025",
         20,
         true},
        {"pooled before the year",
         RegisterType::TaxAndBook,
         Book::Tax,
         "30/06/2025",
         true,
         {},
         20,
         "30/06/2025",
         20,
         false},
        {"no acquisition date",
         RegisterType::TaxAndBook,
         Book::Tax,
         "",
         true,
         {},
         -9999,
         "",
         15,
         false},
        {"a book the register does not keep",
         RegisterType::BookValue,
         Book::Tax,
         "01/08/2025",
         false,
         {},
         -9999,
         "01/08/2025",
         -9999,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Control control = test::sampleYearControl();
        control.registerType = c.type;
        control.classTaxRate[2] = 15;
        control.classBookRate[2] = 12.5;
        Asset a;
        a.classificationNo = 3;
        a.acquisitionDate = c.acquired;
        (c.book == Book::Tax ? a.taxRate : a.bookRate) = c.rate;
        test::ScriptedPrompter answers;
        answers.yesNoAnswers = c.answers;
        leaveNewAssetCost(a, c.book, c.pooled, control, settings.dates, answers);
        EXPECT_EQ(c.book == Book::Tax ? a.taxDepreciationDate : a.bookDepreciationDate, c.wantDate);
        EXPECT_EQ(c.book == Book::Tax ? a.taxRate : a.bookRate, c.wantRate);
        EXPECT_EQ(answers.sawText("If acquiring Asset in Current Year, then you are eligible to "
                                  "50% of full year's depreciation\nDo you want to set "
                                  "Depreciation Date as 30/12/2025\n\nThis is equivalent to 50% "
                                  "of 1st Year's Depreciation"),
                  c.asked);
        // The other book is left alone.
        EXPECT_EQ(c.book == Book::Tax ? a.bookDepreciationDate : a.taxDepreciationDate, "");
    }
}

TEST_F(AssetEditorTest, PrivateUseLiesBetweenNoneAndAll) {
    // Both ends, 0 and 100, are accepted; values just outside them are refused.
    for (double percent : {0.0, 50.0, 100.0}) EXPECT_TRUE(checkPrivateUse(percent)) << percent;
    for (double percent : {-0.01, 100.01}) {
        const Status s = checkPrivateUse(percent);
        EXPECT_EQ(s.error, errors::refused) << percent;
        EXPECT_EQ(s.message, "Amount must be >=% and <=100%");
    }
}

// AssetAdditions counts additions. The one after kAdditionsBeforeRebuild triggers a rebuild and
// resets the count to 0.
TEST_F(AssetEditorTest, TheFiftyFirstAdditionRebuildsTheIndex) {
    open();
    AssetAdditions additions;
    for (int i = 1; i <= kAdditionsBeforeRebuild + 1; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "C%03d", i);
        add(asset(code, "01/07/2021"));
        if (i == kAdditionsBeforeRebuild) {
            // Codes in order: one chain of full nodes, nodes 2 to 4.
            EXPECT_EQ(treeControl().nextFreeNode, 5);
        }
        ASSERT_TRUE(additions.added(entity, prompter));
    }
    EXPECT_EQ(additions.count(), 0);
    // Rebuilt in a random order, the keys spread over many more nodes.
    EXPECT_GT(treeControl().nextFreeNode, 5);
    EXPECT_EQ(treeControl().keyCount, kAdditionsBeforeRebuild + 1);
}

// Codes in order, added one at a time as separate commands add them, never
// outgrow the depth a search follows.
TEST_F(AssetEditorTest, CodesAddedInOrderOneAtATimeStaySearchable) {
    open();
    // Each code goes through addAsset on its own, so record numbers run from 1 to count and
    // nextRecordNo ends at count + 1.
    const int count = 17 * (kIndexMaxSearchDepth + 2);
    for (int i = 1; i <= count; ++i) {
        char code[8];
        std::snprintf(code, sizeof code, "A%04d", i);
        Asset a = asset(code, "01/07/2021");
        int recordNo = 0;
        ASSERT_TRUE(addAsset(entity, a, prompter, &recordNo)) << i << prompter.shown.back().text;
        ASSERT_EQ(recordNo, i);
    }
    KeyIndex index = treeControl();
    EXPECT_EQ(index.keyCount, count);
    EXPECT_EQ(index.nextRecordNo, count + 1);
    for (const char* code : {"A0001", "A0170", "A0204"}) {
        Result<KeySearch> found = index.keySearch(code);
        ASSERT_TRUE(found) << code;
        EXPECT_EQ(*found, KeySearch::Found) << code;
    }
}

TEST_F(AssetEditorTest, EditCodeAsksUntilACodeIsTakenAndKeepsTheRecordNumber) {
    open();
    add(asset("A", "01/07/2021"));
    const int recordNo = add(asset("B", "01/07/2021"));
    // Answers in order: too long, the same code, a code already taken, then one that is free. That
    // makes four prompts, all titled "Edit Code".
    prompter.inputAnswers = {"NINECHARS", "B", "A", "NEW"};
    std::string newCode;
    ASSERT_TRUE(editAssetCode(entity, "B", prompter, &newCode));
    EXPECT_EQ(newCode, "NEW");
    for (const char* refusal :
         {"Code must be <= 8 Characters", "Enter a Different Code if you want to Edit",
          "This Code Already Exist"})
        EXPECT_TRUE(prompter.sawText(refusal)) << refusal;
    EXPECT_EQ(prompter.inputTitles, std::vector<std::string>(4, "Edit Code"));
    EXPECT_EQ(read(recordNo).assetCode, "NEW");
    Asset shown;
    int no = 0;
    // The renamed asset is found under its new code at its old record number.
    EXPECT_EQ(enterAssetCode(entity, "NEW", prompter, shown, no), CodeEntry::Existing);
    EXPECT_EQ(no, recordNo);

    // An empty answer stops and changes nothing.
    const std::string before = files();
    // An empty answer gives cancelled and leaves all three files unchanged.
    prompter.inputAnswers = {""};
    EXPECT_EQ(editAssetCode(entity, "NEW", prompter).error, errors::cancelled);
    EXPECT_EQ(files(), before);
}

} // namespace
} // namespace vardelin
