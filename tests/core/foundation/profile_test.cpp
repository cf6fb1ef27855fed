/*
 * Checks reading and writing of an INI-style profile file. Reads match section and key names
 * without regard to case, trim spaces, use only the first section of a name and the first matching
 * key in it, and return the caller's default for anything missing or unparsable. Writes replace a
 * value in place or add the key to its section, append new sections at the end, keep all other
 * lines and the existing line endings, and create missing folders. They refuse names or values
 * that would read back as different lines.
 */
#include "foundation/profile.h"

#include "test_support.h"

#include <climits>
#include <filesystem>
#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

// Each test gets a fresh scratch folder, and profile points at a file in it that does not exist
// until a test writes it. Members are initialised in declaration order, so dir must stay above
// path and profile.
class ProfileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("QENTOR.INI");
    Profile profile{path};
};

TEST_F(ProfileTest, NamesMatchWithoutCaseAndValuesAreTrimmed) {
    // Section headers match after spaces inside the brackets are trimmed, so "[ vardelin ]" names
    // VARDELIN. The wrkpath under [Other] is ignored, and the first wrkpath in the section wins
    // over the second.
    writeFileBytes(path, "; a comment=1\r\n"
                         "[Other]\r\n"
                         "wrkpath=/elsewhere\r\n"
                         "[ vardelin ]\r\n"
                         "  WrkPath  =  /data/books  \r\n"
                         "64BIT=1\r\n"
                         "wrkpath=/second\r\n"
                         "[VARDELIN]\r\n"
                         "finger=1\r\n");
    EXPECT_EQ(profile.getString("VARDELIN", "wrkpath", "dflt"), "/data/books");
    EXPECT_EQ(profile.getInt("Vardelin", "64bit", 0), 1);
    // Only the first section of a name counts.
    EXPECT_EQ(profile.getInt("VARDELIN", "finger", 0), 0);
    EXPECT_FALSE(profile.hasKey("VARDELIN", "finger"));
    // The fourth argument caps the result length: 5 keeps "/data" of "/data/books".
    EXPECT_EQ(profile.getString("VARDELIN", "wrkpath", "", 5), "/data");
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(profile.getString("VARDELIN", "wrkpath", "dflt"), "dflt");
    EXPECT_EQ(profile.getInt("VARDELIN", "iMinFont", 7), 7);
    EXPECT_FALSE(profile.hasKey("VARDELIN", "iMinFont"));
    // Keys are looked up only inside the named section, so sShortDate under [intl] is not found
    // from VARDELIN.
    writeFileBytes(path, "[intl]\nsShortDate=dd/MM/yyyy\n");
    EXPECT_EQ(profile.getString("VARDELIN", "sShortDate", "x"), "x");
    EXPECT_EQ(profile.getString("intl", "iMeasure", "x"), "x");
    EXPECT_TRUE(profile.hasKey("INTL", "sshortdate"));
}

TEST_F(ProfileTest, IntegersTakeTheLeadingNumber) {
    // getInt reads an optional sign and leading digits, stops at the first other character and
    // clamps overflow to INT_MAX or INT_MIN. A value with no leading digit, including "- 4" with
    // its space after the sign, gives the default 42. "0x10" reads as 0 because only its first '0'
    // is a digit.
    writeFileBytes(path, "[s]\na=12\nb=-7\nc=7.9\nd=abc\ne=\nf=+3x\ng=99999999999999999999\n"
                         "h=-99999999999999999999\ni= - 4\nj=0x10\n");
    const std::pair<const char*, int> cases[] = {
        {"a", 12},      {"b", -7},      {"c", 7},  {"d", 42}, {"e", 42},       {"f", 3},
        {"g", INT_MAX}, {"h", INT_MIN}, {"i", 42}, {"j", 0},  {"missing", 42},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(profile.getInt("s", key, 42), expected) << key;
}

TEST_F(ProfileTest, WritingKeepsEveryOtherLine) {
    const std::string before = "; settings\r\n"
                               "[intl]\r\n"
                               "sShortDate=dd/MM/yyyy\r\n"
                               "\r\n"
                               "[VARDELIN]\r\n"
                               "Wrkpath = /old\r\n"
                               "finger=1\r\n"
                               "\r\n"
                               "[Email]\r\n"
                               "server=mail\r\n";
    writeFileBytes(path, before);
    // The existing line keeps its place and its key's spelling "Wrkpath"; the spaces around '='
    // are dropped.
    ASSERT_EQ(profile.setString("vardelin", "WRKPATH", "/new"), 0);
    // A key not yet present goes after the section's last key line, before the blank line that
    // separates it from [Email].
    ASSERT_EQ(profile.setInt("VARDELIN", "64bit", 1), 0);
    // A new section is appended after a blank line and uses CRLF like the rest of the file.
    ASSERT_EQ(profile.setString("Fresh", "k", "v"), 0);
    EXPECT_EQ(readFileBytes(path), "; settings\r\n"
                                   "[intl]\r\n"
                                   "sShortDate=dd/MM/yyyy\r\n"
                                   "\r\n"
                                   "[VARDELIN]\r\n"
                                   "Wrkpath=/new\r\n"
                                   "finger=1\r\n"
                                   "64bit=1\r\n"
                                   "\r\n"
                                   "[Email]\r\n"
                                   "server=mail\r\n"
                                   "\r\n"
                                   "[Fresh]\r\n"
                                   "k=v\r\n");
    EXPECT_EQ(profile.getString("VARDELIN", "wrkpath", ""), "/new");
    EXPECT_EQ(profile.getInt("VARDELIN", "64bit", 0), 1);
}

TEST_F(ProfileTest, NewFileAndFolderUseLineFeeds) {
    // Both folders are missing, and setInt creates them. A file made from nothing uses bare line
    // feeds and has no blank line before its first section.
    Profile nested(dir.file("a/b/QENTOR.INI"));
    ASSERT_EQ(nested.setInt("VARDELIN", "iMinFont", 9), 0);
    ASSERT_EQ(nested.setInt("VARDELIN", "prtbold", 1), 0);
    EXPECT_EQ(readFileBytes(nested.path()), "[VARDELIN]\niMinFont=9\nprtbold=1\n");
}

TEST_F(ProfileTest, AFileWithoutFinalLineEndGetsOne) {
    writeFileBytes(path, "[VARDELIN]\nfinger=0");
    ASSERT_EQ(profile.setInt("VARDELIN", "vista", 1), 0);
    // The missing final line end is added first, so the new key does not join "finger=0".
    EXPECT_EQ(readFileBytes(path), "[VARDELIN]\nfinger=0\nvista=1\n");
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile) {
    writeFileBytes(dir.file("blocker"), "not a folder");
    Profile blocked(dir.file("blocker/QENTOR.INI"));
    // A path through a plain file cannot be created, so the write fails and the blocking file
    // keeps its contents.
    EXPECT_NE(blocked.setString("VARDELIN", "wrkpath", "/x"), 0);
    EXPECT_EQ(readFileBytes(dir.file("blocker")), "not a folder");

    // A profile that is a folder cannot be read, so it is not replaced.
    std::filesystem::create_directory(path);
    // 75 is the code for a target that is a folder, the same one the atomic writer returns.
    EXPECT_EQ(profile.setString("VARDELIN", "wrkpath", "/x"), 75);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ProfileTest, RefusesTextThatWouldReadBackAsOtherLines) {
    writeFileBytes(path, "[VARDELIN]\nfinger=0\n");
    // Each refused call would otherwise write text that reads back differently: a line break in a
    // value, '=' in a key, ']' in a section name, or an empty key. The file is unchanged
    // afterwards.
    EXPECT_NE(profile.setString("VARDELIN", "wrkpath", "/x\n[intl]\nsShortDate=y"), 0);
    EXPECT_NE(profile.setString("VARDELIN", "a=b", "1"), 0);
    EXPECT_NE(profile.setString("A]B", "k", "1"), 0);
    EXPECT_NE(profile.setString("VARDELIN", "", "1"), 0);
    EXPECT_EQ(readFileBytes(path), "[VARDELIN]\nfinger=0\n");
}

TEST_F(ProfileTest, GarbageReadsAsDefaults) {
    std::string garbage;
    // 7919 is odd, so i * 7919 mod 256 reaches every byte value, NUL and control bytes included,
    // and the sequence is the same on every run.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
    garbage += "\n[\n]\n[[[\n=\n==\n[VARDELIN\nfinger=1\n\r\r\r\0\0";
    writeFileBytes(path, garbage);
    EXPECT_EQ(profile.getInt("VARDELIN", "64bit", 5), 5);
    EXPECT_EQ(profile.getInt("VARDELIN", "finger", 0), 1); // an unclosed "[" still names it
    // Writing into the damaged file still succeeds and the new key reads back, so the writer gets
    // past the same broken lines the reader skips.
    EXPECT_EQ(profile.setInt("VARDELIN", "64bit", 1), 0);
    EXPECT_EQ(profile.getInt("VARDELIN", "64bit", 5), 1);
}

} // namespace
} // namespace vardelin
