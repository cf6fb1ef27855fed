/*
 * Tests the preparation steps that come before a disc backup. It checks which files in a folder
 * belong to an entity, and the wording, kind and default answer of the two notices shown before
 * burning. A prompter subclass records the default answer offered with each Yes/No question, so
 * the tests can check that No is preselected.
 */
#include "backup/disc_backup_steps.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vardelin;
using testing::ElementsAre;

// Only names ending in the code plus ".DAM" match, in any letter case. CONabc, the .TXT file and
// the .bak file are left out. The expected order sorts upper case before lower case, so recAB
// comes last.
TEST(DiscBackupFiles, AreTheFilesEndingInTheCodeAndExtensionWhateverTheirCase) {
    test::TempDir dir;
    for (const char* name :
         {"CONab.DAM", "recAB.dam", "SIZab.DAM", "CONabc.DAM", "CONab.TXT", "ab.DAM.bak"})
        test::writeFileBytes(dir.file(name), "x");
    EXPECT_THAT(discBackupFiles(dir.path(), "AB"),
                ElementsAre(dir.file("CONab.DAM"), dir.file("SIZab.DAM"), dir.file("recAB.dam")));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(discBackupFiles(dir.file("missing"), "AB").empty());
}

namespace {
// Also records whether No was offered as the default answer.
struct DefaultRecordingPrompter : test::ScriptedPrompter {
    // One entry per question, true when No was the preselected answer.
    std::vector<bool> defaults;
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override {
        defaults.push_back(defaultNo);
        return ScriptedPrompter::askYesNo(kind, text, defaultNo);
    }
};
} // namespace

TEST(DiscBackupQuestions, BurningWithoutExistingFilesAsksWithNoAsDefault) {
    DefaultRecordingPrompter prompter;
    // With no scripted answer the question is answered No, so the burn is not confirmed.
    EXPECT_FALSE(confirmBurnWithoutExistingFiles(prompter));
    prompter.yesNoAnswers = {true};
    EXPECT_TRUE(confirmBurnWithoutExistingFiles(prompter));
    // Both questions offered No as the default, whatever the answer was.
    EXPECT_THAT(prompter.defaults, ElementsAre(true, true));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(prompter.shown[0].text,
              "You have not Pressed the Existing Data button. This is OK,\n"
              "but if there was any data on the CD that you wanted to keep,\n"
              "it will be erased\n\nDo you want to continue [Yes] or Exit [No]?");

    showDiscInsertNotice(prompter);
    EXPECT_EQ(prompter.shown.back().kind, MessageKind::Information);
    EXPECT_EQ(prompter.shown.back().text,
              "Ensure that you have a non finalised CD/DVD in the CD writer.\n"
              "Any data for this entity on this CD will be replaced by the current Save\n\n");
}
