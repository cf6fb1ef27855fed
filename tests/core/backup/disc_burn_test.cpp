// Burns to a stdio: pseudo-drive (an image file) and reads the image back with
// libisofs on its own, so the test does not trust the code's own reader.
#include "disc/disc_burn.h"
#include "disc/disc_drive.h"
#include "test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <libisofs/libisofs.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace vardelin;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

// What the image holds, as seen by libisofs alone.
struct ImageContents {
    std::string label;
    std::map<std::string, std::string> files; // root files by name
};

// Imports the image and reads every node in the root folder. Nodes that are not files are recorded
// with empty bytes. Subfolders are not entered.
ImageContents readImage(const std::string& path) {
    ImageContents out;
    iso_init();
    IsoDataSource* src = nullptr;
    IsoImage* image = nullptr;
    IsoReadOpts* ropts = nullptr;
    EXPECT_EQ(iso_data_source_new_from_file(path.c_str(), &src), ISO_SUCCESS);
    iso_image_new("", &image);
    iso_read_opts_new(&ropts, 0);
    // A negative result means the import failed.
    EXPECT_GE(iso_image_import(image, src, ropts, nullptr), 0);
    iso_read_opts_free(ropts);
    const char* id = iso_image_get_volume_id(image);
    // A missing volume id is taken as an empty label.
    out.label = id ? id : "";
    IsoDirIter* iter = nullptr;
    iso_dir_get_children(iso_image_get_root(image), &iter);
    IsoNode* node = nullptr;
    while (iso_dir_iter_next(iter, &node) == 1) {
        std::string bytes;
        if (iso_node_get_type(node) == LIBISO_FILE) {
            IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
            iso_stream_open(stream);
            char buffer[4096];
            int n;
            while ((n = iso_stream_read(stream, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, n);
            iso_stream_close(stream);
        }
        out.files[iso_node_get_name(node)] = bytes;
    }
    // Released in reverse order of creation.
    iso_dir_iter_free(iter);
    iso_image_unref(image);
    iso_data_source_unref(src);
    return out;
}

// Each test burns to an image file in its own temporary folder.
class DiscBurn : public testing::Test {
protected:
    void SetUp() override {
        // The "qentor" holding folder lives under the temporary folder.
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? old : "";
        hadTmp = old != nullptr;
        // The holding folder is placed under TMPDIR, so pointing TMPDIR at the test folder keeps
        // it there. The old value is restored in TearDown, or the variable is removed if it was
        // unset.
        setenv("TMPDIR", dir.path().c_str(), 1);
        // A fixed date fixes the volume label at 13122026Qentor.
        settings.todayText = "13/12/2026";
        // Bytes that are not text, and a name in mixed case.
        test::writeFileBytes(dir.file("RECab.DAM"),
                             std::string("\x00\x01\xff\r\n", 5) + std::string(5000, 'r'));
        test::writeFileBytes(dir.file("CONab.DAM"), "\"XGB\"\r\n");
    }
    void TearDown() override {
        if (hadTmp)
            setenv("TMPDIR", oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    Status backup(const std::vector<std::string>& files) {
        // The log is cleared on each call, so it holds only the latest burn.
        log.clear();
        return backupFilesToDisc(device(), files, settings,
                                 [this](const std::string& line) { log.push_back(line); });
    }
    std::string image() const { return dir.file("disc.iso"); }
    // The stdio: prefix makes the drive an ordinary file.
    std::string device() const { return "stdio:" + image(); }

    test::TempDir dir;
    std::string oldTmp;
    bool hadTmp = false;
    Settings settings;
    std::vector<std::string> log;
};

} // namespace

TEST(DiscVolumeLabel, IsTodayAsDayMonthYearFollowedByQentorInEveryDateOrder) {
    Settings s;
    s.todayText = "05/01/2027";
    // The label is the date's digits as day, month, year, followed by Qentor.
    EXPECT_EQ(discVolumeLabel(s), "05012027Qentor");
    s.dates = DateSettings::forOrder(DateOrder::MonthFirst);
    s.todayText = "12/13/2026";
    // With month first, 12/13/2026 is reordered to 13122026.
    EXPECT_EQ(discVolumeLabel(s), "13122026Qentor");
    s.dates = DateSettings::forOrder(DateOrder::YearFirst);
    s.todayText = "2026/02/03";
    EXPECT_EQ(discVolumeLabel(s), "03022026Qentor");
}

TEST_F(DiscBurn, FirstBackupPutsTheFilesAtTheRootUnderTodaysLabel) {
    ASSERT_TRUE(backup({dir.file("RECab.DAM"), dir.file("CONab.DAM")}).ok())
        << testing::PrintToString(log);

    ImageContents disc = readImage(image());
    EXPECT_EQ(disc.label, "13122026Qentor");
    ASSERT_EQ(disc.files.size(), 2u);
    EXPECT_EQ(disc.files["RECab.DAM"], test::readFileBytes(dir.file("RECab.DAM")));
    EXPECT_EQ(disc.files["CONab.DAM"], test::readFileBytes(dir.file("CONab.DAM")));
    // An empty disc lists None under the existing files, then each file is logged as it is copied.
    EXPECT_THAT(log, ElementsAre(">>> DRIVE IS READY", ">>> Files already on Backup CD", "None",
                                 "Copying - " + dir.file("RECab.DAM"),
                                 "Copying - " + dir.file("CONab.DAM"),
                                 "Burning Data please wait ...", "Write successfull"));
}

TEST_F(DiscBurn, SecondBackupKeepsOtherFilesAndReplacesTheOnesBurntAgain) {
    test::writeFileBytes(dir.file("CONxy.DAM"), "other entity");
    // The first burn leaves CONxy.DAM and RECab.DAM on the disc.
    ASSERT_TRUE(backup({dir.file("CONxy.DAM"), dir.file("RECab.DAM")}).ok())
        << testing::PrintToString(log);

    // The same entity again, its record file changed, named in another case.
    test::writeFileBytes(dir.file("recab.dam"), "newer records");
    // recab.dam matches RECab.DAM in any case, so it replaces it instead of appearing beside it.
    ASSERT_TRUE(backup({dir.file("recab.dam"), dir.file("CONab.DAM")}).ok())
        << testing::PrintToString(log);

    ImageContents disc = readImage(image());
    EXPECT_EQ(disc.label, "13122026Qentor");
    EXPECT_EQ(disc.files.size(), 3u);
    EXPECT_EQ(disc.files["CONxy.DAM"], "other entity");
    EXPECT_EQ(disc.files["recab.dam"], "newer records");
    EXPECT_EQ(disc.files.count("RECab.DAM"), 0u);
    EXPECT_EQ(disc.files["CONab.DAM"], test::readFileBytes(dir.file("CONab.DAM")));
    // CONxy.DAM is listed as existing and then copied back by its bare name, so it survives the
    // new compilation.
    EXPECT_THAT(log, Contains("CONxy.DAM"));
    EXPECT_THAT(log, Contains("Copying - CONxy.DAM"));
    EXPECT_THAT(log, Not(Contains("RECab.DAM")));
    // The kept copies are gone from the holding folder afterwards.
    EXPECT_FALSE(std::filesystem::exists(dir.file("qentor/CONxy.DAM")));
}

TEST_F(DiscBurn, ExistingFilesCopiesTheDiscIntoTheHoldingFolder) {
    ASSERT_TRUE(backup({dir.file("RECab.DAM"), dir.file("CONab.DAM")}).ok());
    std::vector<std::string> copied;
    log.clear();
    auto logTo = [this](const std::string& line) { log.push_back(line); };
    ASSERT_TRUE(
        copyExistingDiscFiles(device(), {"conAB.dam"}, discHoldingFolder(), copied, logTo).ok());
    EXPECT_EQ(discHoldingFolder(), dir.file("qentor"));
    ASSERT_THAT(copied, ElementsAre(dir.file("qentor/RECab.DAM")));
    EXPECT_EQ(test::readFileBytes(copied[0]), test::readFileBytes(dir.file("RECab.DAM")));
    EXPECT_THAT(log, ElementsAre(">>> Files already on Backup CD", "RECab.DAM"));
    // Removes the copies the call made, leaving the holding folder empty.
    removeDiscCopies(copied);
    EXPECT_FALSE(std::filesystem::exists(copied[0]));
}

TEST_F(DiscBurn, AMissingDeviceIsNotReady) {
    std::string missing = "stdio:" + dir.file("no-such-folder/disc.iso");
    // An image path inside a folder that does not exist counts as a drive that is not ready.
    EXPECT_FALSE(checkDiscDrive(missing));
    log.clear();
    Status status = backupFilesToDisc(missing, {dir.file("RECab.DAM")}, settings,
                                      [this](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(status.ok());
    // The message keeps its trailing space, and it is the only log line.
    EXPECT_EQ(status.message, ">>> DRIVE IS NOT READY ");
    EXPECT_THAT(log, ElementsAre(">>> DRIVE IS NOT READY "));
    EXPECT_FALSE(ejectDisc(missing).ok());
}

TEST_F(DiscBurn, AnImageDriveIsReadyWithFreeBlocksAndEjects) {
    long long blocks = 0;
    auto logTo = [this](const std::string& line) { log.push_back(line); };
    EXPECT_TRUE(checkDiscDrive(device(), &blocks, logTo));
    // A fresh image drive reports some free blocks.
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(ejectDisc(device(), logTo).ok());
    EXPECT_THAT(log, ElementsAre(">>> DRIVE IS READY", ">>> Eject Medium Command Executed"));
}

TEST_F(DiscBurn, AFailedBurnLogsTheReasonAndLeavesTheDiscAsItWas) {
    ASSERT_TRUE(backup({dir.file("RECab.DAM")}).ok());
    const std::string before = test::readFileBytes(image());

    // One source file is missing, so the burn fails.
    Status status = backup({dir.file("CONab.DAM"), dir.file("missing.DAM")});
    EXPECT_FALSE(status.ok());
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back(), testing::StartsWith("Write Failed, ("));
    EXPECT_THAT(log.back(), testing::EndsWith(")"));
    // The reason between the brackets is not empty.
    EXPECT_GT(log.back().size(), std::string("Write Failed, ()").size());
    EXPECT_EQ(status.message, log.back());
    // The image is byte-for-byte as it was before the failed burn.
    EXPECT_EQ(test::readFileBytes(image()), before);
    // Copies kept from the disc are still removed after the failure.
    EXPECT_FALSE(std::filesystem::exists(dir.file("qentor/RECab.DAM")));
}

TEST_F(DiscBurn, ANewCompilationReplacesAnImageFileWhole) {
    test::writeFileBytes(dir.file("big.DAM"), std::string(1 << 20, 'b'));
    // The empty list means no existing files are carried over, so each burn starts a new
    // compilation.
    ASSERT_TRUE(burnFilesToDisc(device(), {}, {dir.file("big.DAM")}, "first", {}).ok());
    ASSERT_TRUE(burnFilesToDisc(device(), {}, {dir.file("CONab.DAM")}, "second", {}).ok());

    // The second image is smaller than the first file alone, so the whole image was replaced, not
    // added to.
    EXPECT_LT(std::filesystem::file_size(image()), 1u << 20);
    ImageContents disc = readImage(image());
    EXPECT_EQ(disc.label, "second");
    EXPECT_THAT(disc.files, ElementsAre(testing::Pair("CONab.DAM",
                                                      test::readFileBytes(dir.file("CONab.DAM")))));
}
