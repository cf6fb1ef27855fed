// Backup and restore of an entity: plain copies and ZIP archives, the in-use
// marker on copy and original, refusals, and failures that must leave the
// entity as it was.
#include "backup/archive.h"
#include "backup/backup_restore.h"
#include "store/control.h"
#include "store/entity_session.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/mount.h>
#include <zip.h>

namespace vardelin {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::ScriptedPrompter;
using test::TempDir;
using test::writeFileBytes;

// Settings for day-first dates; programFolder is given with a trailing slash.
Settings settingsFor(const std::string& work) {
    Settings s;
    s.dates = DateSettings::forOrder(DateOrder::DayFirst);
    s.workDirectory = work;
    s.programFolder = work + "/";
    return s;
}

// Masks bytes 1 to 3, where the in-use marker sits, so that two control files can be compared
// apart from that marker. Strings of four bytes or fewer are returned unchanged.
std::string withoutMarker(std::string control) {
    if (control.size() > 4) control.replace(1, 3, "???");
    return control;
}

// Sorted, so that folder contents compare independently of directory order.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test starts with entity ABC created, its record file overwritten, then opened for work and
// loaded. The record bytes are written before opening, so the open entity uses them.
class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work);
        fs::create_directories(media);
        ASSERT_TRUE(
            createEntity(entity, "ABC", test::sampleYearControl({.title = "Acme Pty Ltd"})));
        // Some record bytes, so that a copy that drops or shifts bytes shows.
        std::string record(428, '\0');
        // The values i*7 wrap modulo 256, so neighbouring bytes always differ and a dropped or
        // shifted byte changes the copy.
        for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(i * 7);
        writeFileBytes(work + "/RECABC.DAM", record);
        ASSERT_TRUE(openEntityForWork(entity, "ABC", "", prompter));
        ASSERT_TRUE(loadEntity(entity, prompter));
    }

    std::string original(const char* prefix) {
        return readFileBytes(work + "/" + prefix + "ABC.DAM");
    }

    // root is declared before work and media, and settings before entity, because members are
    // initialised in declaration order and each of these depends on the one before it.
    TempDir root;
    std::string work = root.path() + "/w";
    std::string media = root.path() + "/m";
    Settings settings = settingsFor(work);
    Entity entity{settings};
    ScriptedPrompter prompter;
};

class BackupRoundTrip : public BackupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BackupRoundTrip, RestoresEveryFileIntoAnEmptyWorkFolder) {
    const bool zip = GetParam();
    const std::string rec = original("REC"), ind = original("IND"), siz = original("SIZ");
    // The options are folder, whether to use ZIP, and the .ZAM name choice.
    ASSERT_TRUE(backupEntity(entity, {media, zip, false}, prompter));

    // The copy is released, the working entity in use and open again.
    EXPECT_EQ(original("CON").substr(0, 4), "\"XGB");
    EXPECT_TRUE(entity.entityOpen);
    EXPECT_TRUE(entity.recordFile().isOpen());
    if (zip) {
        EXPECT_EQ(entries(media), std::vector<std::string>{"zipABC.DAM"});
    } else {
        EXPECT_EQ(entries(media), (std::vector<std::string>{"CONABC.DAM", "INDABC.DAM",
                                                            "RECABC.DAM", "SIZABC.DAM"}));
        // The plain copy carries the released marker "RGB".
        EXPECT_EQ(readFileBytes(media + "/CONABC.DAM").substr(0, 4), "\"RGB");
    }
    // The archive is not left behind in the work folder.
    EXPECT_FALSE(fs::exists(work + "/zipABC.DAM"));

    const std::string work2 = root.path() + "/w2";
    fs::create_directories(work2);
    Settings s2 = settingsFor(work2);
    Entity restored(s2);
    ScriptedPrompter p2;
    // The lower-case code must find the upper-case backup.
    ASSERT_TRUE(restoreEntity(restored, {media, "abc", zip}, p2));
    EXPECT_TRUE(restored.entityOpen);
    EXPECT_EQ(readFileBytes(work2 + "/RECABC.DAM"), rec);
    EXPECT_EQ(readFileBytes(work2 + "/INDABC.DAM"), ind);
    EXPECT_EQ(readFileBytes(work2 + "/SIZABC.DAM"), siz);
    const std::string con2 = readFileBytes(work2 + "/CONABC.DAM");
    // After a restore the entity is in use, and its control file is identical to the original once
    // the marker is masked.
    EXPECT_EQ(con2.substr(0, 4), "\"XGB");
    EXPECT_EQ(withoutMarker(con2), withoutMarker(original("CON")));
    EXPECT_EQ(restored.control.registerTitle, "Acme Pty Ltd");
    // An empty folder needs no replace question, so nothing at all is shown.
    EXPECT_TRUE(p2.shown.empty()) << p2.shown.front().text;
}

INSTANTIATE_TEST_SUITE_P(PlainAndZip, BackupRoundTrip, ::testing::Bool());

TEST_F(BackupTest, RefusesTheWorkFolderItselfInAnyCase) {
    // Surrounding spaces and a trailing slash still name the work folder, so the destination is
    // compared only after it has been tidied.
    for (const std::string& dest : {work, " " + work + "/ "}) {
        Status s = backupEntity(entity, {dest, false, false}, prompter);
        EXPECT_EQ(s.error, errors::refused);
        EXPECT_EQ(s.message, kSameLocationMessage);
    }
    // The refusal did not release the entity.
    EXPECT_EQ(original("CON").substr(0, 4), "\"XGB");
}

TEST_F(BackupTest, AnExistingBackupIsReplacedOnlyOnYes) {
    ASSERT_TRUE(backupEntity(entity, {media, true, true}, prompter));
    ASSERT_TRUE(fs::exists(media + "/zipABC.ZAM"));
    writeFileBytes(media + "/zipABC.ZAM", "old");
    // No answer is queued, so the replace question gets No and the old archive stays.
    Status no = backupEntity(entity, {media, true, true}, prompter);
    EXPECT_EQ(no.error, errors::cancelled);
    // The question must be asked with No preselected.
    EXPECT_TRUE(prompter.askedWithNoPreselected(kBackupExistsQuestion));
    EXPECT_EQ(readFileBytes(media + "/zipABC.ZAM"), "old");
    EXPECT_EQ(original("CON").substr(0, 4), "\"XGB");
    EXPECT_TRUE(entity.entityOpen);

    prompter.yesNoAnswers = {true};
    ASSERT_TRUE(backupEntity(entity, {media, true, true}, prompter));
    EXPECT_NE(readFileBytes(media + "/zipABC.ZAM"), "old");
}

TEST_F(BackupTest, UnwritableDestinationLeavesNoBackupAndTheEntityOpen) {
    const std::string before = original("REC");
    writeFileBytes(root.file("plain"), "x");
    for (bool zip : {false, true}) {
        // A folder beneath an ordinary file cannot exist, so both modes fail.
        const std::string dest = root.file("plain") + "/sub";
        Status s = backupEntity(entity, {dest, zip, false}, prompter);
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message, "Path Not Found");
        EXPECT_TRUE(prompter.sawText("Path Not Found"));
        EXPECT_TRUE(entity.entityOpen);
        EXPECT_TRUE(entity.recordFile().isOpen());
        EXPECT_EQ(original("CON").substr(0, 4), "\"XGB");
        // The failed backup did not touch the working record file.
        EXPECT_EQ(original("REC"), before);
    }
    // A destination folder that does not exist.
    Status s = backupEntity(entity, {root.file("missing"), false, false}, prompter);
    // A destination that does not exist is reported, not created.
    EXPECT_EQ(s.error, errors::pathNotFound);
    EXPECT_FALSE(fs::exists(root.file("missing")));
}

TEST_F(BackupTest, FullDiskLeavesNothingUnderTheRealName) {
    fs::create_directories(media + "/small");
    const std::string small = media + "/small";
    // Mounting a 64 KiB tmpfs needs privileges, so the test is skipped where they are missing.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // The files are closed before the record file is rewritten and reopened afterwards, so the
    // open entity sees the new bytes.
    entity.closeFiles();
    // Bytes that do not compress, so the archive cannot fit either.
    std::string noise(200 * 1024, '\0');
    unsigned x = 12345;
    // A linear congruential generator; taking the top byte of its 32-bit state gives bytes that do
    // not compress, so even the archive exceeds 64 KiB.
    for (char& ch : noise) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    writeFileBytes(work + "/RECABC.DAM", noise);
    ASSERT_TRUE(entity.openEntityFiles());
    for (bool zip : {false, true}) {
        Status s = backupEntity(entity, {small, zip, false}, prompter);
        EXPECT_FALSE(s.ok());
        // Only the plain copy promises the diskFull code; for an archive the check is just that it
        // fails.
        if (!zip) {
            EXPECT_EQ(s.error, errors::diskFull);
        }
        // Not even a partial file or temporary is left in the folder.
        EXPECT_TRUE(entries(small).empty()) << entries(small).front();
        EXPECT_TRUE(entity.entityOpen);
        EXPECT_EQ(original("CON").substr(0, 4), "\"XGB");
    }
    ::umount(small.c_str());
}

TEST_F(BackupTest, RestoreThatRunsOutOfSpaceKeepsThePreviousFiles) {
    const std::string small = root.file("small");
    fs::create_directories(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    Settings smallSettings = settingsFor(small);
    Entity previous(smallSettings);
    // A previous copy of ABC sits in the small folder, and its files and bytes are recorded.
    ASSERT_TRUE(createEntity(previous, "ABC", newEntityControl()));
    std::map<std::string, std::string> before;
    for (const auto& name : entries(small)) before[name] = readFileBytes(small + "/" + name);

    ASSERT_TRUE(backupEntity(entity, {media, false, false}, prompter));
    // The last file copied is the one that does not fit, so the first three
    // were already written when the disk filled up.
    std::string noise(200 * 1024, '\0');
    unsigned x = 99;
    for (char& ch : noise) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    // Only SIZ is enlarged, so the restore fails part-way through the set.
    writeFileBytes(media + "/SIZABC.DAM", noise);

    Entity restored(smallSettings);
    // Yes allows replacing the existing ABC.
    prompter.yesNoAnswers = {true};
    Status s = restoreEntity(restored, {media, "ABC", false}, prompter);
    EXPECT_EQ(s.error, errors::diskFull);
    // The failed restore leaves the entity closed.
    EXPECT_FALSE(restored.entityOpen);
    std::map<std::string, std::string> after;
    for (const auto& name : entries(small)) after[name] = readFileBytes(small + "/" + name);
    EXPECT_EQ(after, before); // the same files, the same bytes, no temporaries
    ::umount(small.c_str());
}

TEST_F(BackupTest, RestoreChecksTheSetAndAsksBeforeReplacing) {
    ASSERT_TRUE(backupEntity(entity, {media, false, false}, prompter));
    // Released, so that the restore meets an existing entity that is not in use.
    ASSERT_TRUE(entity.releaseEntity());
    const std::string con = original("CON");

    // The entity is there already: No leaves the work files as they were.
    Status no = restoreEntity(entity, {media, "ABC", false}, prompter);
    EXPECT_EQ(no.error, errors::cancelled);
    EXPECT_TRUE(prompter.askedWithNoPreselected(kRestoreExistsQuestion));
    EXPECT_EQ(original("CON"), con);

    // With one file of the set missing, the restore refuses even after a Yes.
    fs::remove(media + "/INDABC.DAM");
    prompter.yesNoAnswers = {true};
    Status incomplete = restoreEntity(entity, {media, "ABC", false}, prompter);
    EXPECT_EQ(incomplete.message, kIncompleteMessage);
    EXPECT_EQ(original("CON"), con);

    // A code with no backup files at all gives fileNotFound.
    Status missing = restoreEntity(entity, {media, "XYZ", false}, prompter);
    EXPECT_EQ(missing.error, errors::fileNotFound);
    EXPECT_TRUE(prompter.sawText("File Not Found"));
}

TEST_F(BackupTest, RestoreAsksThePasswordUntilItMatches) {
    entity.control.entityPassword = "Secret";
    // The password is written to the control file before the backup, so the archive carries it.
    ASSERT_TRUE(entity.PutControl());
    ASSERT_TRUE(backupEntity(entity, {media, true, false}, prompter));
    ASSERT_TRUE(entity.releaseEntity());
    // The work folder is removed, so the restore must create it again and no replace question
    // comes up.
    fs::remove_all(work);

    Entity restored(settings);
    // The check is case-sensitive: "secret" is rejected, and the question is asked again until
    // "Secret" is given.
    prompter.inputAnswers = {std::string("secret"), std::string("Secret")};
    ASSERT_TRUE(restoreEntity(restored, {media, "ABC", true}, prompter));
    EXPECT_TRUE(prompter.sawText(kWrongPasswordMessage));
    EXPECT_TRUE(restored.entityOpen);
    ASSERT_TRUE(restored.releaseEntity());

    // An empty answer abandons the restore after the files were copied.
    prompter.yesNoAnswers = {true};
    prompter.inputAnswers = {std::string("")};
    Entity again(settings);
    EXPECT_EQ(restoreEntity(again, {media, "ABC", true}, prompter).error, errors::cancelled);
    EXPECT_FALSE(again.entityOpen);
    // The files were restored before the password was asked, and they stay even though the entity
    // is not opened.
    EXPECT_TRUE(fs::exists(work + "/CONABC.DAM"));
}

TEST_F(BackupTest, ArchiveRenamedToAnotherCodeFailsWithTheExplanation) {
    ASSERT_TRUE(backupEntity(entity, {media, true, false}, prompter));
    fs::rename(media + "/zipABC.DAM", media + "/zipABC1.DAM");
    Entity other(settings);
    // The entries inside the archive still name ABC, so none of them match ABC1.
    Status s = restoreEntity(other, {media, "ABC1", true}, prompter);
    EXPECT_EQ(s.error, archive_errors::noMatch);
    // The message is the text for -7, which says the ZIP entity code does not agree.
    EXPECT_EQ(s.message, unzipErrorText(-7));
    EXPECT_NE(s.message.find("Error on UNZIP -7\nError - ZIP Entity code does not agree"),
              std::string::npos);
    // Nothing is written under the new code.
    EXPECT_FALSE(fs::exists(work + "/CONABC1.DAM"));
}

TEST_F(BackupTest, TextsOfBothDirections) {
    // rfind at position 0 checks that the text begins with this prefix.
    EXPECT_EQ(backupErrorText(70).rfind(
                  "Error 70 - Disk Write Protected\nIf backing up to diskette, ", 0),
              0u);
    EXPECT_NE(restoreErrorText(70).find("You have probably already opened"), std::string::npos);
    // Error 71 has the same wording in both directions.
    for (const std::string& text : {backupErrorText(71), restoreErrorText(71)})
        EXPECT_EQ(text, "Disk Not Ready\nEnsure that there is a valid diskette in the drive "
                        "and that the door is closed.");
    EXPECT_EQ(zipCreateErrorText(103, "/x/zipA.DAM"),
              "ZIP Cannot make WORK directory.\nDirectory: /x/zipA.DAM\n\nAre there spaces in "
              "directory name?");
    // Codes without their own text fall back to the bare code in brackets.
    EXPECT_EQ(zipCreateErrorText(9, "/x"), "Zip File Error [9]");
}

} // namespace
} // namespace vardelin
