/*
 * Checks the size file: writeSizeFile writes one line of three comma-separated numbers ending in
 * CR LF, and readSizeFile returns the third item as the version or a status telling why it could
 * not. Items may be split by commas or by line ends, with spaces around them. Too few items, a
 * non-number and a number too large each give their own error, and a missing file reports
 * fileNotFound with its message.
 */
#include "store/size_file.h"

#include "foundation/status.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

TEST(SizeFile, WritesOneLineAndReadsTheThirdItem) {
    test::TempDir dir;
    const std::string path = dir.file("SIZABC.DAM");
    ASSERT_TRUE(writeSizeFile(path, 1).ok());
    // With version 1 the line is 1,20,1 followed by CR LF.
    EXPECT_EQ(test::readFileBytes(path), "1,20,1\r\n");
    Result<int> version = readSizeFile(path);
    ASSERT_TRUE(version.ok());
    EXPECT_EQ(*version, 1);
}

struct SizeCase {
    const char* bytes;
    int error;
    int version;
};

TEST(SizeFile, ReadingOtherContents) {
    const SizeCase cases[] = {
        {"1,20,2\r\n", 0, 2},
        {"7 , 9 , 3", 0, 3},
        {"1\r\n20\r\n4\r\n", 0, 4},
        {"", errors::endOfFile, -1},
        {"1,20", errors::endOfFile, -1},
        {"1,20,x", errors::typeMismatch, -1},
        {"1,20,1e30", errors::overflow, -1},
    };
    test::TempDir dir;
    const std::string path = dir.file("SIZABC.DAM");
    for (const auto& c : cases) {
        test::writeFileBytes(path, c.bytes);
        Result<int> version = readSizeFile(path);
        EXPECT_EQ(version.status().error, c.error) << c.bytes;
        // A Result tests false on failure, and the cases expect -1 then.
        EXPECT_EQ(version ? *version : -1, c.version) << c.bytes;
    }
    Result<int> missing = readSizeFile(dir.file("SIZNONE.DAM"));
    EXPECT_EQ(missing.status().error, errors::fileNotFound);
    EXPECT_EQ(missing.status().message, "File Not Found");
}

} // namespace
} // namespace vardelin
