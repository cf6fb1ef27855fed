/*
 * Checks bounded reading of input files and streams. A regular file within the limit comes back
 * byte for byte. Folders, devices, oversized files and missing files fail with an error number and
 * a message naming the cause. A stream with no end is cut off at its byte limit instead of being
 * read forever.
 */
#include "foundation/input_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::TempDir;
using test::writeFileBytes;

TEST(InputFile, ReadsARegularFileAndRefusesWhatCannotBeRead) {
    TempDir dir;
    // The trailing NUL checks that content is kept whole, not cut at the first zero byte.
    writeFileBytes(dir.file("assets.json"), std::string("[{}]\0", 5));
    writeFileBytes(dir.file("big.json"), std::string(2000, ' '));
    Result<std::string> read = readInputFile(dir.file("assets.json"), 1000);
    ASSERT_TRUE(read) << read.status().message;
    EXPECT_EQ(*read, std::string("[{}]\0", 5));

    const struct {
        std::string path;
        int error;
        std::string message;
    } cases[] = {
        {dir.path(), errors::refused, " is not a regular file"},
        {"/dev/zero", errors::refused, " is not a regular file"}, // would never end
        {dir.file("big.json"), errors::refused, "big.json is larger than 1000 bytes"},
        {dir.file("none.json"), errors::fileNotFound, "File Not Found - "},
    };
    for (const auto& c : cases) {
        Result<std::string> r = readInputFile(c.path, 1000);
        ASSERT_FALSE(r) << c.path;
        EXPECT_EQ(r.status().error, c.error) << c.path;
        // Only a fragment of each message is compared, so the path it contains is not checked in
        // full.
        EXPECT_NE(r.status().message.find(c.message), std::string::npos) << r.status().message;
    }
}

TEST(InputFile, AStreamThatNeverEndsStopsAtTheLimit) {
    std::FILE* zero = std::fopen("/dev/zero", "rb");
    ASSERT_NE(zero, nullptr);
    // The limit is 1 << 20 bytes, which the message reports as "1 MB"; the name passed in is the
    // one the message uses.
    Result<std::string> r = readInputStream(zero, "the standard input", std::size_t{1} << 20);
    std::fclose(zero);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.status().message, "the standard input is larger than 1 MB: not read");
}

} // namespace
} // namespace vardelin
