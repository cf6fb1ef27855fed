/*
 * Checks duplicating and renaming an entity, whose data lives in files named by a prefix and the
 * entity code, such as CONABC.DAM for the control file. The fixture creates entity ABC in a
 * temporary directory with the title Original, reads its control record and loads it, so every
 * test starts with ABC open and marked in use. Each test then calls duplicateEntity or
 * renameEntity and checks both the Entity object and the files on disk. Control files are read
 * back through controlOf with the fixture's date settings.
 */
#include "backup/entity_copies.h"
#include "store/control_file.h"
#include "store/entity_session.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

class EntityCopiesTest : public ::testing::Test {
protected:
    // The steps run in this order and each is asserted: setFileNames comes before GetControl, and
    // loading comes last. A failed step stops the test before its body runs against a half-opened
    // entity.
    void SetUp() override {
        settings = test::settingsIn(dir);
        Control c = test::sampleYearControl({.title = "Original"});
        ASSERT_TRUE(createEntity(entity, "ABC", c));
        entity.setFileNames();
        ASSERT_TRUE(entity.GetControl());
        ASSERT_TRUE(loadEntity(entity, prompter));
    }
    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions
    // returning void. A failed read is reported and the Control is returned as the read left it,
    // so the caller's checks still run.
    Control controlOf(const std::string& name) {
        Control c;
        EXPECT_TRUE(readControlFile(dir.file(name), settings.dates, c).ok());
        return c;
    }
    bool exists(const std::string& name) { return std::filesystem::exists(dir.file(name)); }

    TempDir dir;
    Settings settings;
    // Declared after settings so that settings is built first, because members are initialised in
    // declaration order and Entity takes the settings in its constructor.
    Entity entity{settings};
    ScriptedPrompter prompter;
};

TEST_F(EntityCopiesTest, DuplicateLeavesOriginalOpenAndCopyReleasedWithNewTitle) {
    // The new code is passed with spaces around it, yet the files checked below are named XYZ, so
    // the code is trimmed before use.
    ASSERT_TRUE(duplicateEntity(entity, " XYZ ", "Copy"));
    EXPECT_EQ(entity.entityCode, "ABC");
    // Duplicating leaves the entity in memory on the original code, still open, with its title
    // unchanged.
    EXPECT_TRUE(entity.entityOpen);
    EXPECT_EQ(entity.control.registerTitle, "Original");
    Control original = controlOf("CONABC.DAM");
    EXPECT_EQ(original.registerTitle, "Original");
    EXPECT_EQ(original.inUseMarker, InUseMarker::InUse);
    Control copy = controlOf("CONXYZ.DAM");
    EXPECT_EQ(copy.registerTitle, "Copy");
    // The copy is written as released while the original stays marked in use.
    EXPECT_EQ(copy.inUseMarker, InUseMarker::Released);
    for (const char* f : {"RECXYZ.DAM", "INDXYZ.DAM", "SIZXYZ.DAM"}) EXPECT_TRUE(exists(f)) << f;
    // The index file is copied byte for byte.
    EXPECT_EQ(test::readFileBytes(dir.file("INDXYZ.DAM")),
              test::readFileBytes(dir.file("INDABC.DAM")));
}

TEST_F(EntityCopiesTest, SameCodeInAnyCaseAndTakenCodesAreRefused) {
    // Both operations take the same arguments, so one loop checks both. The code abc differs from
    // ABC only in letter case and is still refused, with the same wording for each operation.
    for (auto op : {&duplicateEntity, &renameEntity}) {
        Status same = op(entity, "abc", "T");
        EXPECT_EQ(same.error, errors::refused);
        EXPECT_EQ(same.message, "Selected Code Exists\nYou Must Enter a Different Code");
    }
    // Only the control file decides whether a code is taken.
    test::writeFileBytes(dir.file("conTAK.dam"), "x");
    // The control file written above has a lower-case name, yet TAK counts as taken. Rename words
    // this refusal differently from the same-code refusal.
    Status taken = renameEntity(entity, "TAK", "T");
    EXPECT_EQ(taken.message, "Selected Code Exists\nYou Must Enter a New Code");
    // A record file without a control file does not block the code, and the duplicate overwrites
    // it.
    test::writeFileBytes(dir.file("RECFRE.DAM"), "stale");
    EXPECT_TRUE(duplicateEntity(entity, "FRE", "T"));
    EXPECT_NE(test::readFileBytes(dir.file("RECFRE.DAM")), "stale");
}

TEST_F(EntityCopiesTest, RenameMovesExistingFilesAndSkipsMissingSizeFile) {
    // Without a size file the rename still succeeds and creates no SIZNEW.DAM.
    std::filesystem::remove(dir.file("SIZABC.DAM"));
    ASSERT_TRUE(renameEntity(entity, "NEW", "Renamed"));
    EXPECT_EQ(entity.entityCode, "NEW");
    EXPECT_TRUE(entity.entityOpen);
    for (const char* f : {"CONABC.DAM", "RECABC.DAM", "INDABC.DAM"}) EXPECT_FALSE(exists(f)) << f;
    EXPECT_FALSE(exists("SIZNEW.DAM"));
    Control c = controlOf("CONNEW.DAM");
    EXPECT_EQ(c.registerTitle, "Renamed");
    EXPECT_EQ(c.inUseMarker, InUseMarker::InUse);
    // The entity stays open under the new code with its record file open.
    EXPECT_TRUE(entity.recordFile().isOpen());
}

TEST_F(EntityCopiesTest, RenameFailingPartWayPutsBackWhatWasRenamed) {
    // A non-empty folder in the way of the record file makes its rename fail
    // after the control and size files have moved.
    std::filesystem::create_directory(dir.file("RECBAD.DAM"));
    // The file inside makes the folder non-empty, so a rename cannot replace it.
    test::writeFileBytes(dir.file("RECBAD.DAM/keep"), "x");
    Status s = renameEntity(entity, "BAD", "T");
    EXPECT_FALSE(s.ok());
    // The failure carries a positive error number, and the entity keeps its old code.
    EXPECT_GT(s.error, 0);
    EXPECT_EQ(entity.entityCode, "ABC");
    for (const char* f : {"CONABC.DAM", "SIZABC.DAM", "RECABC.DAM", "INDABC.DAM"})
        EXPECT_TRUE(exists(f)) << f;
    EXPECT_FALSE(exists("CONBAD.DAM"));
    EXPECT_FALSE(exists("SIZBAD.DAM"));
    // The new title is not left behind in the restored control file.
    EXPECT_EQ(controlOf("CONABC.DAM").registerTitle, "Original");
}

} // namespace
} // namespace vardelin
