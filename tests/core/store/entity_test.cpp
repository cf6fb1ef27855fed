/*
 * These tests cover an entity's file set: how its file names are built and found, how codes are
 * checked, and how the files are created. They also cover record reads and writes with their error
 * texts, and the in-use handshake between two Entity objects on the same files. Opening goes
 * through openEntityForWork and then loadEntity, which marks the control file in use;
 * releaseEntityAsStored clears that mark. Deleting asks for confirmation and is refused while
 * another copy holds the files.
 */
#include "store/entity.h"
#include "store/entity_files.h"
#include "store/entity_session.h"
#include "store/size_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dates are read day first, and both folders point at the temporary directory. The program
        // folder is given with a trailing slash.
        settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        settings.workDirectory = dir.path();
        settings.programFolder = dir.path() + "/";
    }
    Control sampleControl() { return test::sampleYearControl({.title = "Sample"}); }
    TempDir dir;
    Settings settings;
};

TEST_F(EntityTest, FileNamesHaveOneSlashWhateverTheFolderEndsWith) {
    // Both folder forms, with and without the trailing slash, must give one slash before the file
    // name. The cpi file name is the same whatever the entity code.
    for (std::string folder : {dir.path(), dir.path() + "/"}) {
        auto names = setFileNames(folder, folder, "abc");
        EXPECT_EQ(names.recordFile, dir.path() + "/RECabc.DAM");
        EXPECT_EQ(names.controlFile, dir.path() + "/CONabc.DAM");
        EXPECT_EQ(names.cpiFile, dir.path() + "/SHCON.DAT");
    }
}

TEST_F(EntityTest, FilesAreFoundWithoutRegardToCase) {
    test::writeFileBytes(dir.file("conABC.dam"), "x");
    auto names = setFileNames(dir.path(), dir.path(), "Abc");
    // An existing file keeps its own spelling on disk, while listEntityCodes reports the code in
    // capitals.
    EXPECT_EQ(names.controlFile, dir.file("conABC.dam"));
    EXPECT_EQ(listEntityCodes(dir.path()), std::vector<std::string>{"ABC"});
}

TEST_F(EntityTest, EntityCodesMustBeSafeFileNameParts) {
    // The refused codes cover a dot, wildcards, both path separators, a tab and an
    // eleven-character code. A nine-character code with a hyphen and digits passes.
    for (const char* bad : {"A.B", "A?", "*", "a/b", "a\\b", "a\tb", "ELEVENCHARS"})
        EXPECT_EQ(checkEntityCode(bad).field, Field::entityCode) << bad;
    EXPECT_EQ(checkEntityCode("a.b").message, kBadEntityCodeMessage);
    EXPECT_TRUE(checkEntityCode("ACME-2026").ok());
}

TEST_F(EntityTest, CreateWritesTheFileSetAndRefusesAnExistingCode) {
    Entity entity(settings);
    ASSERT_TRUE(createEntity(entity, "abc", sampleControl()));
    // The new record file is empty, and the index file starts at twice 243 bytes.
    EXPECT_EQ(test::readFileBytes(dir.file("SIZabc.DAM")), "1,20,1\r\n");
    EXPECT_EQ(test::readFileBytes(dir.file("RECabc.DAM")).size(), 0u);
    EXPECT_EQ(test::readFileBytes(dir.file("INDabc.DAM")).size(), 2u * 243);
    EXPECT_EQ(test::readFileBytes(dir.file("CONabc.DAM")).substr(0, 4), "\"RGB");

    Entity other(settings);
    // "ABC" is refused after "abc" was created, so the existing-code check ignores case.
    Status again = createEntity(other, "ABC", sampleControl());
    EXPECT_EQ(again.message, kEntityExistsMessage);

    // A missing work directory is named.
    settings.workDirectory = dir.file("gone");
    // This Entity is built after the work directory is changed, so it sees the missing folder.
    Entity lost(settings);
    Status missing = createEntity(lost, "abc", sampleControl());
    EXPECT_EQ(missing.error, errors::pathNotFound);
    EXPECT_EQ(missing.message, "Path Not Found\n" + dir.file("gone"));
}

TEST_F(EntityTest, RecordsReadBackAndBadNumbersAreErrors) {
    Entity entity(settings);
    ASSERT_TRUE(createEntity(entity, "abc", sampleControl()));
    ASSERT_TRUE(entity.openEntityFiles());
    Asset a;
    a.assetCode = "CAR1";
    a.description = "Sedan";
    // Records are numbered from 1. Reading record 1 back must give the same asset, apart from the
    // empty sale date.
    a.taxCost = 45000.5;
    ASSERT_TRUE(entity.PutRecord(1, a));
    EXPECT_EQ(entity.recordsInFile(), 1);
    Asset back;
    ASSERT_TRUE(entity.GetRecord(1, back));
    a.saleDate = ""; // eight blanks on disk read back as no date
    EXPECT_EQ(back, a);

    Asset untouched = back;
    // Record 2 lies past the end and gives error 62, while record 0 gives error 63. Neither failed
    // read changes the output asset.
    Status pastEnd = entity.GetRecord(2, back);
    EXPECT_EQ(pastEnd.message, "Error 62 in GetRecord\n"
                               "Record 2: the file ends too soon, so it is cut short or damaged.");
    EXPECT_EQ(entity.GetRecord(0, back).message,
              "Error 63 in GetRecord\nThe record number lies outside the file, so the index or "
              "the file is damaged.");
    EXPECT_EQ(back, untouched);
    entity.closeFiles();
    // Writing after closeFiles gives error 52.
    EXPECT_EQ(entity.PutRecord(1, a).message, "Error 52 in PutRecord\nThe file is not open.");
}

TEST_F(EntityTest, ASecondCopyOpeningTheEntityGetsTheLongError70) {
    Entity first(settings), second(settings);
    ASSERT_TRUE(createEntity(first, "abc", sampleControl()));
    // While `first` holds the files open, `second` gets error 70 and sets openFailed. It opens
    // normally once `first` closes.
    ASSERT_TRUE(first.openEntityFiles());
    second.entityCode = "ABC";
    second.setFileNames();
    Status s = second.openEntityFiles();
    EXPECT_EQ(s.error, 70);
    EXPECT_NE(s.message.find("You have probably already opened the current data file"),
              std::string::npos);
    EXPECT_TRUE(second.openFailed);
    first.closeFiles();
    EXPECT_TRUE(second.openEntityFiles());
}

// A copy that has held the entity a while releases it on the control file as
// it now stands: what was saved meanwhile stays, only the marker changes.
TEST_F(EntityTest, ReleasingAsStoredChangesOnlyTheMarker) {
    Entity holder(settings);
    ASSERT_TRUE(createEntity(holder, "abc", sampleControl()));
    ScriptedPrompter prompter;
    // Opening and then loading marks the control file in use.
    ASSERT_TRUE(openEntityForWork(holder, "abc", "", prompter));
    ASSERT_TRUE(loadEntity(holder, prompter));

    // `editor` writes the control file directly while `holder` still holds the entity.
    Entity editor(settings);
    editor.entityCode = "abc";
    editor.setFileNames();
    ASSERT_TRUE(editor.GetControl());
    editor.control.registerTitle = "Renamed Pty Ltd";
    ASSERT_TRUE(editor.PutControl());

    // The release keeps the title that `editor` saved and only clears the marker.
    ASSERT_TRUE(holder.releaseEntityAsStored());
    EXPECT_FALSE(holder.entityOpen);
    Entity reader(settings);
    reader.entityCode = "abc";
    reader.setFileNames();
    ASSERT_TRUE(reader.GetControl());
    EXPECT_EQ(reader.control.registerTitle, "Renamed Pty Ltd");
    EXPECT_EQ(reader.control.inUseMarker, InUseMarker::Released);

    // A control file that cannot be read is not written from memory.
    ASSERT_TRUE(openEntityForWork(holder, "abc", "", prompter));
    ASSERT_TRUE(loadEntity(holder, prompter));
    const Control held = holder.control;
    // With the control file gone, the release fails but still leaves the entity closed. Memory
    // keeps the held title and the in-use marker, and no control file is made again.
    std::filesystem::remove(dir.file("CONabc.DAM"));
    EXPECT_FALSE(holder.releaseEntityAsStored());
    EXPECT_FALSE(holder.entityOpen);
    EXPECT_EQ(holder.control.registerTitle, held.registerTitle);
    EXPECT_EQ(holder.control.inUseMarker, InUseMarker::InUse);
    EXPECT_FALSE(std::filesystem::exists(dir.file("CONabc.DAM")));
}

TEST_F(EntityTest, OpeningChecksVersionMarkerAndPassword) {
    Entity entity(settings);
    Control c = sampleControl();
    c.entityPassword = "Secret";
    ASSERT_TRUE(createEntity(entity, "abc", c));

    ScriptedPrompter prompter;
    Entity e1(settings);
    // The password check is case sensitive: "secret" is refused where "Secret" was set.
    EXPECT_EQ(openEntityForWork(e1, "abc", "secret", prompter).message, kWrongPasswordMessage);
    EXPECT_TRUE(openEntityForWork(e1, "abc", "Secret", prompter));

    // Loading marks it in use; a later opening asks, and No leaves the files alone.
    ASSERT_TRUE(loadEntity(e1, prompter));
    std::string before = test::readFileBytes(dir.file("CONabc.DAM"));
    EXPECT_EQ(before.substr(0, 4), "\"XGB");
    e1.closeFiles();
    Entity e2(settings);
    ScriptedPrompter no;
    // With no yes/no answers scripted, the in-use question ends in cancellation, and the control
    // file stays byte for byte as it was.
    EXPECT_EQ(openEntityForWork(e2, "abc", "Secret", no).error, errors::cancelled);
    EXPECT_TRUE(no.sawText("This Entity could be in use by another terminal"));
    EXPECT_EQ(test::readFileBytes(dir.file("CONabc.DAM")), before);

    // Data of a newer version is refused, naming the release.
    ASSERT_TRUE(writeSizeFile(dir.file("SIZabc.DAM"), 2).ok());
    Entity e3(settings);
    ScriptedPrompter p3;
    Status s = openEntityForWork(e3, "abc", "Secret", p3);
    EXPECT_EQ(s.message.substr(0, 33), "This data file is Release (3) sta");
}

TEST_F(EntityTest, DeletingLeavesTheSortFile) {
    Entity entity(settings);
    ASSERT_TRUE(createEntity(entity, "abc", sampleControl()));
    test::writeFileBytes(dir.file("SORabc.DAM"), "sort");
    ScriptedPrompter prompter;
    prompter.yesNoAnswers = {true};
    Entity e(settings);
    // The confirmation shows the code in capitals and the stored title. One Yes answer is scripted
    // so that the deletion goes ahead.
    ASSERT_TRUE(deleteEntity(e, "ABC", "", prompter));
    EXPECT_TRUE(prompter.sawText("You are Deleting\nABC\nSample"));
    EXPECT_FALSE(fileExists(dir.file("CONabc.DAM")));
    EXPECT_FALSE(fileExists(dir.file("RECabc.DAM")));
    EXPECT_TRUE(fileExists(dir.file("SORabc.DAM")));
}

TEST_F(EntityTest, DeletingAnEntityAnotherCopyHoldsIsRefusedAndShown) {
    Entity holder(settings);
    ASSERT_TRUE(createEntity(holder, "abc", sampleControl()));
    holder.entityCode = "abc";
    holder.setFileNames();
    // `holder` opens the files directly, without loading. Deleting then gets error 70 even though
    // Yes was answered, and the control file remains.
    ASSERT_TRUE(holder.openEntityFiles());
    ScriptedPrompter prompter;
    prompter.yesNoAnswers = {true};
    Entity e(settings);
    Status s = deleteEntity(e, "abc", "", prompter);
    EXPECT_EQ(s.error, 70);
    EXPECT_TRUE(prompter.sawText("You have probably already opened the current data file"));
    EXPECT_TRUE(fileExists(dir.file("CONabc.DAM")));
}

} // namespace
} // namespace vardelin
