// The entity archive: only the entity's plain file names go in and come out;
// nothing an archive says can be written outside the work folder.
#include "backup/archive.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace vardelin {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

// One entry of a hand-built archive; link marks it as a Unix symbolic link whose target is bytes.
struct Entry {
    std::string name;
    std::string bytes;
    bool link = false;
};

// Builds the archive directly with libzip, so names and attributes the program would never write
// can be tested. ZIP_TRUNCATE lets a later call replace an earlier archive at the same path.
void writeZip(const std::string& path, const std::vector<Entry>& contents) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& e : contents) {
        // The buffer is not freed by libzip and is read only at zip_close, so contents must stay
        // alive until then.
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name;
        if (e.link)
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

TEST(ArchiveNames, PatternAndAutoLoadName) {
    // The name is "zip" plus the code plus ".DAM", or ".ZAM" when the second argument is true.
    EXPECT_EQ(archiveFileName("Abc"), "zipAbc.DAM");
    EXPECT_EQ(archiveFileName("Abc", true), "zipAbc.ZAM");
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {{"CONabc.DAM", true},   {"sorABC.dam", true}, {"zipABC.DAM", true},
                 {"CONABC1.DAM", false}, {"CONAB.DAM", false}, {"CONABC.ZAM", false},
                 {"../ABC.DAM", false},  {"a/bABC.DAM", false}};
    for (const auto& c : cases) EXPECT_EQ(matchesEntityPattern(c.name, "ABC"), c.matches) << c.name;
}

TEST(Archive, PacksOnlyTheEntitysFilesAndExtractsThemOverOldOnes) {
    TempDir dir;
    const std::string work = dir.file("w"), out = dir.file("out");
    fs::create_directories(work);
    // The same letters with an extra D, and a different code, test that only exact-code files are
    // packed.
    for (const char* name : {"CONabc.DAM", "RECABC.DAM", "INDABC.DAM", "SIZABC.DAM", "SORABC.DAM",
                             "CONABCD.DAM", "CONXYZ.DAM"})
        writeFileBytes(work + "/" + name, std::string("bytes of ") + name);
    const std::string zip = dir.file("zipABC.DAM");
    // The lower-case code still picks up the upper- and mixed-case files.
    ASSERT_EQ(createArchive(zip, work, "abc").error, 0);
    // No temporary is left beside the archive.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);

    fs::create_directories(out);
    writeFileBytes(out + "/conABC.DAM", "older");
    ASSERT_EQ(extractArchive(zip, "ABC", out).error, 0);
    // An existing file is overwritten under its own letter case instead of a second file appearing
    // beside it.
    EXPECT_EQ(readFileBytes(out + "/conABC.DAM"), "bytes of CONabc.DAM"); // replaced in its case
    EXPECT_FALSE(fs::exists(out + "/CONabc.DAM"));
    EXPECT_EQ(readFileBytes(out + "/SORABC.DAM"), "bytes of SORABC.DAM");
    EXPECT_FALSE(fs::exists(out + "/CONABCD.DAM"));
    EXPECT_FALSE(fs::exists(out + "/CONXYZ.DAM"));

    // When nothing matches, no archive file is created.
    EXPECT_EQ(createArchive(dir.file("zipNONE.DAM"), work, "NONE").error, archive_errors::noMatch);
    EXPECT_FALSE(fs::exists(dir.file("zipNONE.DAM")));
}

TEST(Archive, HostileEntriesAreSkippedAndNothingLandsOutsideTheWorkFolder) {
    TempDir dir;
    // The folder does not exist yet; extraction has to create it.
    const std::string work = dir.file("a/b/work"); // made by the extraction
    const std::string outside = dir.file("outside");
    const std::string zip = dir.file("zipEVIL.DAM");
    writeZip(zip, {{"../CONEVIL.DAM", "climb"},
                   {"../../../CONEVIL.DAM", "climb"},
                   {outside + "/RECEVIL.DAM", "absolute"},
                   {"/tmp/RECEVIL.DAM", "absolute"},
                   {"sub/INDEVIL.DAM", "folder"},
                   {"..\\SIZEVIL.DAM", "backslash"},
                   {"INDEVIL.DAM", "/etc/passwd", true},
                   {"SIZEVIL.DAM", "1,20,1\r\n"}});
    // Recorded first, so that a /tmp file left over from elsewhere cannot fail the check below.
    const bool tmpHadOne = fs::exists("/tmp/RECEVIL.DAM");
    std::vector<std::string> skipped;
    ASSERT_EQ(extractArchive(zip, "EVIL", work, &skipped).error, 0);
    // Every entry except the plain SIZEVIL.DAM is skipped: the climbing, absolute, subfolder,
    // backslash and symbolic-link entries.
    EXPECT_EQ(skipped.size(), 7u);
    EXPECT_EQ(std::vector<std::string>{"SIZEVIL.DAM"}, [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(work)) names.push_back(e.path().filename());
        return names;
    }());
    // The link entry is not written as a link at all.
    EXPECT_FALSE(fs::is_symlink(work + "/INDEVIL.DAM"));
    EXPECT_FALSE(fs::exists(dir.file("a/b/CONEVIL.DAM")));
    EXPECT_FALSE(fs::exists(dir.file("CONEVIL.DAM")));
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(fs::exists("/tmp/RECEVIL.DAM"), tmpHadOne);

    // Only hostile entries: nothing matches.
    writeZip(zip, {{"../CONEVIL.DAM", "climb"}, {"INDEVIL.DAM", "x", true}});
    // Skipped entries do not count as matches, so an archive holding only such entries gives
    // noMatch.
    EXPECT_EQ(extractArchive(zip, "EVIL", dir.file("w2")).error, archive_errors::noMatch);
}

TEST(Archive, FolderThatCannotBeMadeIs103) {
    TempDir dir;
    writeFileBytes(dir.file("plain"), "x");
    const std::string zip = dir.file("zipA.DAM");
    writeZip(zip, {{"CONA.DAM", "x"}});
    // The target folder lies beneath an ordinary file, so it cannot be made.
    EXPECT_EQ(extractArchive(zip, "A", dir.file("plain/sub")).error,
              archive_errors::cannotMakeFolder);
    // For an archive that cannot be opened, the error is libzip's own positive code and is passed
    // through.
    EXPECT_GT(extractArchive(dir.file("missing.zip"), "A", dir.path()).error, 0); // libzip's code
}

} // namespace
} // namespace vardelin
