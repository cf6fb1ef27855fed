#include "store/binary_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vardelin {
namespace {

constexpr std::size_t kRecord = 428;
constexpr int kRecords = 400; // over two read-ahead blocks

std::string recordBytes(int n, char fill = 0) {
    std::string bytes(kRecord, fill ? fill : static_cast<char>('A' + n % 26));
    bytes.replace(0, std::to_string(n).size(), std::to_string(n));
    return bytes;
}

std::uint64_t at(int n) {
    return static_cast<std::uint64_t>(n - 1) * kRecord;
}

struct RecordFile {
    test::TempDir dir;
    BinaryFile file;
    RecordFile() {
        std::string all;
        for (int n = 1; n <= kRecords; ++n) all += recordBytes(n);
        test::writeFileBytes(dir.file("REC.DAM"), all);
        EXPECT_EQ(file.open(dir.file("REC.DAM")), 0);
    }
    std::string read(int n, std::size_t size = kRecord, std::size_t* got = nullptr) {
        std::string bytes(size, '?');
        EXPECT_EQ(file.readAt(at(n), bytes.data(), size, got), 0);
        return bytes;
    }
};

TEST(BinaryFileReadAhead, RecordsReadTheSameInAnyOrderAndAcrossBlocks) {
    RecordFile f;
    ReadAheadScope ahead(f.file);
    for (int n = 1; n <= kRecords; ++n) ASSERT_EQ(f.read(n), recordBytes(n)) << n;
    for (int n : {kRecords, 1, 153, 152, 154, 2, kRecords - 1})
        EXPECT_EQ(f.read(n), recordBytes(n)) << n;
    // Past the end: what is there, then zeros, and the count really read.
    std::size_t got = 0;
    EXPECT_EQ(f.read(kRecords, 2 * kRecord, &got),
              recordBytes(kRecords) + std::string(kRecord, '\0'));
    EXPECT_EQ(got, kRecord);
    EXPECT_EQ(f.read(kRecords + 5, kRecord, &got), std::string(kRecord, '\0'));
    EXPECT_EQ(got, 0u);
}

TEST(BinaryFileReadAhead, WritesAndTruncationThroughTheFileAreSeenAtOnce) {
    RecordFile f;
    ReadAheadScope ahead(f.file);
    ASSERT_EQ(f.read(10), recordBytes(10)); // records 10 onwards are in the block now
    ASSERT_EQ(f.file.writeAt(at(11), recordBytes(11, 'z').data(), kRecord), 0);
    EXPECT_EQ(f.read(11), recordBytes(11, 'z'));
    ASSERT_EQ(f.read(12), recordBytes(12));
    ASSERT_EQ(f.file.truncate(at(13)), 0);
    std::size_t got = 1;
    EXPECT_EQ(f.read(13, kRecord, &got), std::string(kRecord, '\0'));
    EXPECT_EQ(got, 0u);
    // Growing again after the truncate: the new record, the earlier ones as they were.
    ASSERT_EQ(f.file.writeAt(at(14), recordBytes(14, 'y').data(), kRecord), 0);
    EXPECT_EQ(f.read(14), recordBytes(14, 'y'));
    EXPECT_EQ(f.read(13), std::string(kRecord, '\0'));
    EXPECT_EQ(f.read(2), recordBytes(2));
}

// Outside a sweep nothing is kept: a change made through another descriptor
// (another window's copy of the entity) is read as it is.
TEST(BinaryFileReadAhead, EndedReadAheadKeepsNoStaleBlock) {
    RecordFile f;
    {
        ReadAheadScope outer(f.file);
        ReadAheadScope inner(f.file);
        ASSERT_EQ(f.read(5), recordBytes(5));
    }
    BinaryFile other;
    ASSERT_EQ(other.open(f.dir.file("REC.DAM")), 0);
    ASSERT_EQ(other.writeAt(at(6), recordBytes(6, 'q').data(), kRecord), 0);
    EXPECT_EQ(f.read(6), recordBytes(6, 'q'));
}

} // namespace
} // namespace vardelin
