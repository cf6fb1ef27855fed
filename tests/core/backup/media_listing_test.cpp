// "Find Files on Media": control files with their titles, archives by name.
#include "backup/media_listing.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::TempDir;
using test::writeFileBytes;

// Only control files are listed; the record file and the archive are skipped. The code is the name
// after the three-letter prefix, upper-cased. The title is read after the RGB marker up to the
// first 0xFF byte, so a file with nothing there gets an empty title.
TEST(MediaListing, ControlFilesWithTitlesSortedByUpperCaseName) {
    TempDir dir;
    writeFileBytes(dir.file("CONzed.DAM"), "\"RGBZed Holdings\xFFpw\xFF\",0\r\n");
    writeFileBytes(dir.file("conABC.dam"), "\"RGBAcme Pty Ltd\xFF\xFF\",0\r\n");
    writeFileBytes(dir.file("CONNT.DAM"), "\"RGB\xFF\xFF\",0\r\n");
    writeFileBytes(dir.file("RECABC.DAM"), "x");
    writeFileBytes(dir.file("zipQ.DAM"), "PK");
    std::vector<MediaEntry> list;
    ASSERT_TRUE(findFilesOnMedia(dir.path(), false, list));
    ASSERT_EQ(list.size(), 3u);
    // Each line is the code left-aligned in 11 columns and then the title, so ABC is followed by
    // eight spaces.
    EXPECT_EQ(list[0].line, "ABC        Acme Pty Ltd");
    EXPECT_EQ(list[1].line, "NT         ");
    EXPECT_EQ(list[2].line, "ZED        Zed Holdings");

    // With the flag set, only archives are listed, each with a fixed description in place of a
    // title.
    ASSERT_TRUE(findFilesOnMedia(dir.path(), true, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].line, "Q          Zipped Entity File");
}

TEST(MediaListing, ErrorsAreWorded) {
    TempDir dir;
    // The list starts non-empty to show that a failure leaves it as it was.
    std::vector<MediaEntry> list{{"X", "", ""}};
    Status missing = findFilesOnMedia(dir.file("none"), false, list);
    EXPECT_EQ(missing.error, 76);
    writeFileBytes(dir.file("CONE.DAM"), "");
    Status empty = findFilesOnMedia(dir.path(), false, list);
    // An empty control file fails with its full path in the message.
    EXPECT_EQ(empty.message,
              "End of File - " + dir.file("CONE.DAM") + "\nThis file needs to be deleted.");
    EXPECT_EQ(list.size(), 1u); // left as it was
}

} // namespace
} // namespace vardelin
