/*
 * Pins the user-facing texts for numeric file error codes and the mapping from POSIX errno values
 * to those codes. Codes with a short table entry return just that phrase. Codes outside the table
 * get a generic heading with the code number, and some codes add a sentence. The opening and drive
 * variants reword certain codes, 70 and 71 here, and otherwise return the short phrase.
 */
#include "foundation/file_errors.h"

#include "foundation/status.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace vardelin {
namespace {

TEST(FileErrorText, ShortTable) {
    // Codes 61, 6 and 0 have no short phrase, so each gets the generic heading, a blank line and
    // its code number. For 0 nothing follows the code number.
    const std::pair<int, const char*> cases[] = {
        {52, "Bad File Number"},
        {53, "File Not Found"},
        {55, "File Already Open"},
        {57, "Input/Output Error"},
        {62, "End of File"},
        {63, "Bad Record Number"},
        {64, "Bad File Name"},
        {68, "Device Unavailable"},
        {70, "Disk Write Protected"},
        {71, "Disk Not Ready"},
        {72, "Disk Media Error"},
        {75, "Path File Access Error"},
        {76, "Path Not Found"},
        {61, "An Error Has Occurred\n\nError Message 61\nThe disk is full."},
        {6, "An Error Has Occurred\n\nError Message 6\n"
            "A number is out of range, so the data is damaged."},
        {0, "An Error Has Occurred\n\nError Message 0"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(fileErrorText(error), text) << error;
}

TEST(FileErrorText, LongError70WhenOpeningADataFile) {
    const std::string text = fileErrorTextOpening(70);
    // rfind with a start position of 0 can match only at the beginning, so this asserts the text
    // opens with the "Error 70" heading and its first sentence.
    EXPECT_EQ(text.rfind("Error 70 - Disk Write Protected\nYou have probably already opened "
                         "the current data file and are now trying",
                         0),
              0u);
    EXPECT_NE(text.find("in use, once they have been accessed. To fix the error 70 problem, it "
                        "is necessary"),
              std::string::npos);
    EXPECT_EQ(text.find('\n'), text.rfind('\n')); // one line break only
    EXPECT_TRUE(text.ends_with("your current access should be permitted."));
    EXPECT_EQ(fileErrorTextOpening(53), "File Not Found");
}

TEST(FileErrorText, DriveWording) {
    const std::string text70 = fileErrorTextDrive(70);
    EXPECT_TRUE(text70.starts_with(
        "Error 70 - Disk Write Protected\nIf using a diskette, ensure that it is write enabled. "
        "If on a network, you need to have write rights to the area being accessed.\n"
        "Otherwise, you have probably already opened the current data file and are now"));
    EXPECT_TRUE(text70.ends_with("your current access should be permitted."));
    // For 71 the drive variant adds an instruction line after the short phrase and gives no "Error
    // 71" prefix.
    EXPECT_EQ(fileErrorTextDrive(71), "Disk Not Ready\nEnsure that there is a valid diskette in "
                                      "the drive and that the door is closed.");
    EXPECT_EQ(fileErrorTextDrive(76), "Path Not Found");
}

// directory tells whether the missing item was a folder, so ENOENT becomes 53 for a file but 76
// for a folder. Permission, would-block and read-only failures give 70, and space and quota give
// 61. ELOOP and 0 fall to 75.
TEST(FileErrorFromErrno, MapsAsWindowsWould) {
    struct Case {
        int err;
        bool directory;
        int expected;
    };
    const Case cases[] = {
        {ENOENT, false, 53}, {ENOENT, true, 76},  {ENOTDIR, false, 76},
        {EACCES, false, 70}, {EPERM, false, 70},  {EWOULDBLOCK, false, 70},
        {EROFS, false, 70},  {EISDIR, false, 75}, {EIO, false, 57},
        {ENOSPC, false, 61}, {EDQUOT, false, 61}, {ENAMETOOLONG, false, 64},
        {EINVAL, false, 64}, {ENODEV, false, 68}, {ENXIO, true, 68},
        {ELOOP, false, 75},  {0, false, 75}, // a failure is never reported as success
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileErrorFromErrno(c.err, c.directory), c.expected) << "errno " << c.err;
}

} // namespace
} // namespace vardelin
