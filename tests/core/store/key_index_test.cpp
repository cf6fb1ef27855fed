/*
 * Tests a B-tree key index kept in fixed-size nodes of a file: creating it, adding and searching
 * codes, listing them in order from a start key, deleting keys and releasing nodes, batching
 * writes, and reporting damage. Each test builds an index in a temporary folder through
 * IndexFixture, which always runs a search before AddIndex. Tests then read the raw file bytes and
 * compare the node layout with the index's counters. The helpers decode little-endian 16-bit
 * fields and copy whole nodes in and out of a byte image. Both code widths, eight-bit and
 * seven-bit, are exercised.
 */
#include "code_printing.h"
#include "store/key_index.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

// Reads a little-endian 16-bit field, low byte first, and casts it through int16_t so that 0xFFFF
// comes back as -1 rather than 65535.
int int16At(const std::string& bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[at]) |
                                     (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Node numbers start at 1 and node 1 is the tree control at offset 0, so the root, node 2, starts
// at kIndexNodeLength. There is no bounds check, so n must lie within the byte image.
IndexNode nodeAt(const std::string& bytes, int n) {
    IndexNode node;
    std::copy_n(bytes.begin() + (n - 1) * kIndexNodeLength, kIndexNodeLength, node.bytes.begin());
    return node;
}

// Overwrites node n in place; bytes must already reach the end of that node.
void putNode(std::string& bytes, int n, const IndexNode& node) {
    std::copy(node.bytes.begin(), node.bytes.end(), bytes.begin() + (n - 1) * kIndexNodeLength);
}

// Removes the leading spaces that right-align a key. For an all-blank key, find_first_not_of
// returns npos, and min clamps it to size, so the result is empty and substr does not throw.
std::string trimmed(const std::string& key) {
    return key.substr(std::min(key.find_first_not_of(' '), key.size()));
}

// Codes with their record numbers in the index's order (right-aligned keys).
std::vector<std::pair<std::string, int>> inKeyOrder(const std::map<std::string, int>& codes) {
    // Sorting by padKey differs from the map's own order: right-aligned keys put shorter codes
    // first, so "9" comes before "10".
    std::vector<std::pair<std::string, int>> out(codes.begin(), codes.end());
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b) { return padKey(a.first) < padKey(b.first); });
    return out;
}

// The outcome of a search, Failed for a search that failed.
KeySearch outcome(const Result<KeySearch>& searched) {
    // Folding an error Result into Failed lets tests compare search outcomes with a single
    // EXPECT_EQ.
    return searched ? *searched : KeySearch::Failed;
}

// An index file in a temporary folder, opened and created empty.
class IndexFixture {
public:
    // path is built from dir, so dir must stay declared before path in the member list.
    // createIndex writes the tree control and an empty root.
    explicit IndexFixture(KeyCodeWidth width = KeyCodeWidth::eightBit())
        : path(dir.file("INDT.DAM")) {
        EXPECT_EQ(file.open(path), 0);
        index = std::make_unique<KeyIndex>(file, width);
        EXPECT_TRUE(index->createIndex().ok());
    }

    // AddIndex inserts at the place left by the most recent search, so the search must come right
    // before it and end IndexEmpty or NotFound. nextRecordNo is the record number stored with the
    // new key.
    void add(const std::string& code, int recordNo) {
        const KeySearch result = outcome(index->keySearch(code));
        ASSERT_TRUE(result == KeySearch::IndexEmpty || result == KeySearch::NotFound)
            << code << " " << result;
        index->nextRecordNo = recordNo;
        ASSERT_TRUE(index->AddIndex().ok()) << code;
    }

    // An empty start lists from the first key. At the end, the status must be ok and depth must be
    // 0, showing the walk unwound back to the root.
    std::vector<std::pair<std::string, int>> walk(std::string_view start = {}) {
        std::vector<std::pair<std::string, int>> out;
        IndexWalk w = index->listIndex(start);
        std::string key;
        int recordNo = 0;
        while (w.next(key, recordNo)) out.emplace_back(trimmed(key), recordNo);
        EXPECT_TRUE(w.status().ok()) << w.status().message;
        EXPECT_EQ(w.depth(), 0);
        return out;
    }

    // Reopens the file as another opening of the entity would.
    void reload() {
        file.close();
        ASSERT_EQ(file.open(path), 0);
        // Rereads the counters from the tree control block instead of keeping the in-memory
        // values.
        ASSERT_TRUE(index->getTreeControl().ok());
    }

    // Checks the shape the add and delete routines rely on: every node from 2 to
    // nextFreeNode - 1 is reached exactly once, its parent field names its
    // parent, a non-root node holds keys, and a node with a child is full.
    void expectSoundTree(const KeyCodeWidth& w) {
        // Writes the counters out first, so the raw bytes read next match the index's current
        // state.
        index->putTreeControl();
        const std::string bytes = readFileBytes(path);
        std::set<int> seen;
        // Depth-first stack of (node, expected parent); the root's parent field holds 0.
        std::vector<std::pair<int, int>> todo{{kIndexRootNode, 0}};
        while (!todo.empty()) {
            auto [n, parent] = todo.back();
            todo.pop_back();
            // A node reached a second time would mean a cycle or a shared child. ASSERT stops the
            // traversal there instead of looping.
            ASSERT_TRUE(seen.insert(n).second) << "node reached twice: " << n;
            const IndexNode node = nodeAt(bytes, n);
            EXPECT_EQ(node.parent(w), parent) << "node " << n;
            const int k = node.keys();
            if (n != kIndexRootNode) {
                EXPECT_GE(k, 1) << "empty node " << n;
            }
            bool hasChild = false;
            // A node has one more pointer than keys. The width's empty marker means no child under
            // that pointer.
            for (int i = 1; i <= kIndexKeysPerNode + 1; ++i) {
                const int c = node.pointer(i, w);
                if (c == w.emptyMarker) continue;
                hasChild = true;
                todo.push_back({c, n});
            }
            if (hasChild) {
                EXPECT_EQ(k, kIndexKeysPerNode) << "node with a child not full: " << n;
            }
        }
        // Nodes 2 to nextFreeNode - 1 number nextFreeNode - 2. With the count and the highest node
        // both matching, no node in use is left unreachable.
        EXPECT_EQ(static_cast<int>(seen.size()), index->nextFreeNode - 2);
        EXPECT_EQ(*seen.rbegin(), index->nextFreeNode - 1);
    }

    TempDir dir;
    std::string path;
    BinaryFile file;
    std::unique_ptr<KeyIndex> index;
};

TEST(KeyIndex, NewIndexHoldsTheTreeControlAndOneEmptyRoot) {
    for (KeyCodeWidth w : {KeyCodeWidth::eightBit(), KeyCodeWidth::sevenBit()}) {
        IndexFixture f(w);
        f.file.close();
        const std::string bytes = readFileBytes(f.path);
        // A new file holds exactly two nodes: the tree control and the root.
        ASSERT_EQ(bytes.size(), 2u * kIndexNodeLength);
        // The 16-bit field at offset 0 is the next free node, 3 here; a later test sees it become
        // 4. The field at offset 8 holds the width's stored value.
        EXPECT_EQ(int16At(bytes, 0), 3);
        EXPECT_EQ(int16At(bytes, 2), 1);
        EXPECT_EQ(int16At(bytes, 4), 1);
        EXPECT_EQ(int16At(bytes, 6), 0);
        EXPECT_EQ(int16At(bytes, 8), w.storedWidth());
        const std::string root = bytes.substr(kIndexNodeLength);
        // The key area before the pointers is all zero bytes.
        EXPECT_EQ(root.substr(0, kIndexPointerOffset), std::string(kIndexPointerOffset, '\0'));
        const std::string marker = encodeKeyNumber(w.emptyMarker, w);
        // All 18 pointer slots hold the encoded empty marker.
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(root.substr(kIndexPointerOffset + 2 * i, 2), marker) << i;
        EXPECT_EQ(root.substr(kIndexParentOffset, 2), std::string(2, '\0'));
        // The empty root's count byte is 1, not 0. A zero count byte is one of the DamagedIndex
        // cases.
        EXPECT_EQ(root[kIndexCountOffset], '\x01');
    }
}

TEST(KeyIndex, EighteenthAscendingCodeOpensNodeThreeUnderPointerEighteen) {
    IndexFixture f;
    const KeyCodeWidth w = KeyCodeWidth::eightBit();
    // Four bytes fit "Cnn" and its terminator.
    char code[4];
    for (int i = 1; i <= 17; ++i) {
        std::snprintf(code, sizeof code, "C%02d", i);
        f.add(code, i);
    }
    // Seventeen ascending keys fill the root without opening any other node.
    EXPECT_EQ(f.index->rootCopy().keys(), 17);
    EXPECT_EQ(f.index->nextFreeNode, 3);
    // C18 is above every key in the full root, so it goes to new node 3 under pointer 18. The root
    // is not split, and the tree grows to level 2.
    f.add("C18", 18);
    EXPECT_EQ(f.index->nextFreeNode, 4);
    EXPECT_EQ(f.index->treeLevel, 2);
    EXPECT_EQ(f.index->keyCount, 18);
    // The tree control must be written before reading bytes; afterwards offset 0 shows 4.
    ASSERT_TRUE(f.index->putTreeControl().ok());

    const std::string bytes = readFileBytes(f.path);
    const IndexNode root = nodeAt(bytes, 2);
    EXPECT_EQ(root.keys(), 17);
    EXPECT_EQ(root.pointer(18, w), 3);
    for (int i = 1; i <= 17; ++i) EXPECT_EQ(root.pointer(i, w), w.emptyMarker);
    const IndexNode third = nodeAt(bytes, 3);
    EXPECT_EQ(third.keys(), 1);
    // Keys are stored right-aligned in 10 characters, padded with spaces.
    EXPECT_EQ(third.key(1), "       C18");
    EXPECT_EQ(third.recordNo(1, w), 18);
    EXPECT_EQ(third.parent(w), 2);
    EXPECT_EQ(int16At(bytes, 0), 4);

    // Searching after reopening proves the nodes and counters reached the file.
    f.reload();
    ASSERT_EQ(outcome(f.index->keySearch("C18")), KeySearch::Found);
    EXPECT_EQ(f.index->foundRecordNo, 18);
    ASSERT_EQ(outcome(f.index->keySearch("C05")), KeySearch::Found);
    EXPECT_EQ(f.index->foundRecordNo, 5);
}

TEST(KeyIndex, ShorterCodesListFirstAndTheStartKeySkipsLowerOnes) {
    IndexFixture f;
    // Codes of different lengths check that right alignment orders them by length first.
    const std::vector<std::string> codes{"AA", "10", "Z", "9", "B1", "ZZZZZZZZ", "0"};
    for (std::size_t i = 0; i < codes.size(); ++i) f.add(codes[i], static_cast<int>(i) + 1);
    std::vector<std::string> listed;
    // A single NUL start key lies below every padded key, so the whole index is listed.
    for (auto& [key, recordNo] : f.walk(std::string(1, '\0'))) listed.push_back(key);
    EXPECT_EQ(listed, (std::vector<std::string>{"0", "9", "Z", "10", "AA", "B1", "ZZZZZZZZ"}));

    // The start key is inclusive: an equal key is listed first, and three of the seven codes lie
    // at or above "AA".
    auto fromAa = f.walk("AA");
    ASSERT_EQ(fromAa.size(), 3u);
    EXPECT_EQ(fromAa.front(), (std::pair<std::string, int>{"AA", 1}));
    // "AB" is absent, so the walk starts at the next larger key, B1.
    EXPECT_EQ(f.walk("AB").front().first, "B1");
    // Nine Z's pad to a value above the eight-character code, so nothing is listed.
    EXPECT_TRUE(f.walk("ZZZZZZZZZ").empty());
}

TEST(KeyIndex, SearchResultsForFoundMissingEmptyBlankAndTooLong) {
    IndexFixture f;
    EXPECT_EQ(outcome(f.index->keySearch("A")), KeySearch::IndexEmpty);
    // Eighteen keys put K118 in node 3, so finding it needs a node read.
    for (int i = 1; i <= 18; ++i) f.add("K" + std::to_string(100 + i), i);
    EXPECT_EQ(outcome(f.index->keySearch("K118")), KeySearch::Found);
    EXPECT_EQ(outcome(f.index->keySearch("K200")), KeySearch::NotFound);
    // "K" pads below every stored key, so it is not found.
    EXPECT_EQ(outcome(f.index->keySearch("K")), KeySearch::NotFound);

    // Blank and overlong keys are answered without reading: with the file
    // closed a search that needs node 3 fails, these do not.
    f.file.close();
    // Eleven characters is one more than the 10-character key.
    EXPECT_EQ(outcome(f.index->keySearch("ABCDEFGHIJK")), KeySearch::KeyTooLong);
    EXPECT_EQ(outcome(f.index->keySearch("          ")), KeySearch::KeyBlank);
    EXPECT_EQ(outcome(f.index->keySearch("")), KeySearch::KeyBlank);
    const Result<KeySearch> failed = f.index->keySearch("K118");
    ASSERT_FALSE(failed);
    // The error message starts with "Key Search Error " and ends with a space.
    EXPECT_EQ(failed.status().message.rfind("Key Search Error ", 0), 0u);
    EXPECT_EQ(failed.status().message.back(), ' ');
}

TEST(KeyIndex, AddIndexNeedsAFreshNotFoundSearch) {
    IndexFixture f;
    f.add("A", 1);
    ASSERT_EQ(outcome(f.index->keySearch("A")), KeySearch::Found);
    // After a Found search there is no place to insert, so AddIndex fails with error 5.
    EXPECT_EQ(f.index->AddIndex().message, "AddIndex Error 5");
    ASSERT_EQ(outcome(f.index->keySearch("B")), KeySearch::NotFound);
    f.index->nextRecordNo = 2;
    ASSERT_TRUE(f.index->AddIndex().ok());
    EXPECT_FALSE(f.index->AddIndex().ok()); // the same path twice would duplicate the key
    // Only A and B are listed, so the rejected second AddIndex wrote nothing.
    EXPECT_EQ(f.walk().size(), 2u);
}

TEST(KeyIndex, SevenBitCodesStayBelow128AndCapRecordNumbers) {
    const KeyCodeWidth w = KeyCodeWidth::sevenBit();
    IndexFixture f(w);
    std::mt19937 random(7);
    std::set<std::string> codes;
    while (codes.size() < 400) codes.insert("S" + std::to_string(random() % 100000));
    std::vector<std::string> order(codes.begin(), codes.end());
    std::shuffle(order.begin(), order.end(), random);
    std::map<std::string, int> recordOf;
    int recordNo = 15971; // up to 16370, the highest the 7-bit codes carry
    for (const auto& c : order) {
        f.add(c, recordNo);
        recordOf[c] = recordNo++;
    }
    ASSERT_TRUE(f.index->putTreeControl().ok());

    const std::string bytes = readFileBytes(f.path);
    // Checks every node in use, 2 to nextFreeNode - 1.
    for (int n = 2; n < f.index->nextFreeNode; ++n) {
        const std::size_t base = static_cast<std::size_t>(n - 1) * kIndexNodeLength;
        auto below128 = [&](std::size_t at) {
            EXPECT_LT(static_cast<unsigned char>(bytes[base + at]), 128u) << n << "@" << at;
        };
        // Each of the 17 key slots is 12 bytes long. Bytes 10 and 11 follow the 10-character key
        // and hold the record number, which must stay below 128 under the seven-bit width.
        for (int slot = 0; slot < 17; ++slot) {
            below128(slot * 12 + 10);
            below128(slot * 12 + 11);
        }
        // The same rule holds for every byte from the pointer area up to the node's next-to-last
        // byte.
        for (int at = kIndexPointerOffset; at < kIndexNodeLength - 1; ++at) below128(at);
    }
    EXPECT_EQ(f.index->codeWidth, 2);
    ASSERT_EQ(outcome(f.index->keySearch(order.back())), KeySearch::Found);
    // The last code added was given 15971 + 399 = 16370.
    EXPECT_EQ(f.index->foundRecordNo, 16370);
    EXPECT_EQ(f.walk(), inKeyOrder(recordOf));

    // 16370 is the highest record number the 7-bit codes can carry.
    ASSERT_EQ(outcome(f.index->keySearch("TOP")), KeySearch::NotFound);
    f.index->nextRecordNo = 16371;
    // One past the cap is refused with error 6.
    EXPECT_EQ(f.index->AddIndex().message, "AddIndex Error 6");
}

class RandomTree : public ::testing::TestWithParam<KeyCodeWidth> {};

TEST_P(RandomTree, AddsAndDeletesKeepEveryLiveCodeFindableInOrder) {
    const KeyCodeWidth w = GetParam();
    IndexFixture f(w);
    std::mt19937 random(12345);
    std::map<std::string, int> live;
    int recordNo = 0;
    while (live.size() < 5000) {
        // A random number is cut to 1 to 6 leading digits, which yields codes of many lengths.
        // Repeats are skipped.
        std::string code = std::to_string(random() % 1000000);
        code.resize(1 + random() % code.size());
        if (live.count(code)) continue;
        f.add(code, ++recordNo);
        live[code] = recordNo;
    }
    f.expectSoundTree(w);

    std::vector<std::string> order;
    for (auto& [code, n] : live) order.push_back(code);
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < 1000; ++i) {
        // indexDelete leaves the deleted key's record number in foundRecordNo.
        ASSERT_TRUE(f.index->indexDelete(order[i]).ok()) << order[i];
        EXPECT_EQ(f.index->foundRecordNo, live[order[i]]);
        live.erase(order[i]);
    }
    EXPECT_EQ(f.index->keyCount, 4000);
    f.expectSoundTree(w);
    // The checks after reloading run against what reached the file.
    f.reload();

    EXPECT_EQ(f.walk(), inKeyOrder(live));
    for (auto& [code, n] : live) {
        ASSERT_EQ(outcome(f.index->keySearch(code)), KeySearch::Found) << code;
        EXPECT_EQ(f.index->foundRecordNo, n);
    }
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(outcome(f.index->keySearch(order[i])), KeySearch::NotFound);

    // Deleting everything leaves an empty root and no other node.
    for (int i = 1000; i < 5000; ++i) ASSERT_TRUE(f.index->indexDelete(order[i]).ok());
    // nextFreeNode 3 means only the root is still in use.
    EXPECT_EQ(f.index->nextFreeNode, 3);
    EXPECT_EQ(f.index->keyCount, 0);
    EXPECT_EQ(outcome(f.index->keySearch("1")), KeySearch::IndexEmpty);
    EXPECT_TRUE(f.walk().empty());
}

INSTANTIATE_TEST_SUITE_P(BothWidths, RandomTree,
                         ::testing::Values(KeyCodeWidth::eightBit(), KeyCodeWidth::sevenBit()));

// A batch only changes when nodes reach the file: the same adds give the same
// bytes, and walks and searches inside the batch see its nodes. The tree is
// large enough that its nodes span several of the cache's runs.
TEST(KeyIndex, BatchWritesTheSameFileAsAddingKeyByKey) {
    std::mt19937 random(777);
    std::vector<std::string> codes;
    std::set<std::string> taken;
    // Nine thousand distinct codes are added in the same order to both indexes.
    while (codes.size() < 9000) {
        std::string code = std::to_string(random() % 10000000);
        if (taken.insert(code).second) codes.push_back(code);
    }
    IndexFixture plain, batched;
    // Only one of the two indexes is batched.
    batched.index->beginBatch();
    std::map<std::string, int> live;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        plain.add(codes[i], static_cast<int>(i) + 1);
        batched.add(codes[i], static_cast<int>(i) + 1);
        live[codes[i]] = static_cast<int>(i) + 1;
    }
    ASSERT_GT(batched.index->nextFreeNode, 3 * 256); // several runs of nodes
    EXPECT_EQ(batched.walk(), inKeyOrder(live));
    // Nothing but the root and the tree control has gone out yet.
    EXPECT_LT(readFileBytes(batched.path).size(), readFileBytes(plain.path).size());

    ASSERT_TRUE(plain.index->putTreeControl().ok());
    ASSERT_TRUE(batched.index->putTreeControl().ok());
    // After putTreeControl, the batched file is byte-for-byte the same as the unbatched one.
    EXPECT_EQ(readFileBytes(batched.path), readFileBytes(plain.path));
    batched.reload();
    EXPECT_EQ(batched.walk(), inKeyOrder(live));
}

// An index dropped with its batch open still writes the nodes out.
TEST(KeyIndex, AnOpenBatchIsWrittenWhenTheIndexEnds) {
    IndexFixture f;
    f.index->beginBatch();
    std::map<std::string, int> live;
    for (int n = 1; n <= 40; ++n) {
        f.add("C" + std::to_string(n), n);
        live["C" + std::to_string(n)] = n;
    }
    const int nextFree = f.index->nextFreeNode;
    // Destroying the index with its batch still open writes the batched nodes out.
    f.index.reset();
    // A fresh index on the same open file can only see nodes that were written.
    f.index = std::make_unique<KeyIndex>(f.file, KeyCodeWidth::eightBit());
    ASSERT_TRUE(f.index->getTreeControl().ok());
    f.index->nextFreeNode = nextFree; // the tree control was not written
    EXPECT_EQ(f.walk(), inKeyOrder(live));
}

TEST(KeyIndex, DeletingAMissingKeyChangesNothing) {
    IndexFixture f;
    f.add("A", 1);
    // Error 5 is returned, and neither keyCount nor the listed keys change.
    EXPECT_EQ(f.index->indexDelete("B").message, "Index Delete Error 5");
    EXPECT_EQ(f.index->keyCount, 1);
    EXPECT_EQ(f.walk().size(), 1u);
}

// Root full with K01..K17, node 3 under pointer 18 holding K18, node 4 under
// pointer 1 holding A.
void threeNodeTree(IndexFixture& f) {
    // K01 to K17 fill the root. K18 lies above them all, so it goes under pointer 18. "A" pads
    // below them all, so it goes under pointer 1.
    for (int i = 1; i <= 17; ++i)
        f.add("K" + std::string(i < 10 ? "0" : "") + std::to_string(i), i);
    f.add("K18", 18);
    f.add("A", 19);
    EXPECT_TRUE(f.index->putTreeControl().ok());
}

TEST(KeyIndex, ReleasedNodeIsRefilledByTheLastNode) {
    const KeyCodeWidth w = KeyCodeWidth::eightBit();
    IndexFixture f;
    threeNodeTree(f);
    ASSERT_EQ(f.index->nextFreeNode, 5);
    // Deleting K18 empties node 3. The last node, 4, is moved into slot 3 so the nodes in use stay
    // numbered 2 to nextFreeNode - 1. The root's pointer 1 is redirected, and pointer 18 is
    // emptied.
    ASSERT_TRUE(f.index->indexDelete("K18").ok());
    EXPECT_EQ(f.index->nextFreeNode, 4);
    const std::string bytes = readFileBytes(f.path);
    const IndexNode root = nodeAt(bytes, 2);
    EXPECT_EQ(root.pointer(18, w), w.emptyMarker);
    EXPECT_EQ(root.pointer(1, w), 3);
    EXPECT_EQ(nodeAt(bytes, 3).key(1), "         A");
    ASSERT_EQ(outcome(f.index->keySearch("A")), KeySearch::Found);
    EXPECT_EQ(f.index->foundRecordNo, 19);
    f.expectSoundTree(w);
}

TEST(KeyIndex, MovedNodeTakesItsChildrenAlong) {
    const KeyCodeWidth w = KeyCodeWidth::eightBit();
    IndexFixture f;
    auto code = [](char letter, int n) {
        char text[4];
        std::snprintf(text, sizeof text, "%c%02d", letter, n);
        return std::string(text);
    };
    int recordNo = 0;
    // B02 to B34 in steps of two make 17 keys that fill the root. B01 and B03 then fall under its
    // pointers 1 and 2.
    for (int n = 2; n <= 34; n += 2) f.add(code('B', n), ++recordNo); // the root
    f.add("B01", ++recordNo);                                         // node 3
    f.add("B03", ++recordNo);                                         // node 4
    // C01 to C33 are odd codes above B34, so they fill node 5 under root pointer 18. C34 and C02
    // then fall under node 5's pointers 18 and 2.
    for (int n = 1; n <= 33; n += 2) f.add(code('C', n), ++recordNo); // node 5
    f.add("C34", ++recordNo);                                         // node 6, under 5
    f.add("C02", ++recordNo);                                         // node 7, under 5
    ASSERT_EQ(f.index->nextFreeNode, 8);
    // Nodes 7 and 6 move down into 3 and 4, so node 5 is last and has children;
    // releasing node 3 then moves node 5 with them.
    for (const char* gone : {"B01", "B03", "C02"}) {
        ASSERT_TRUE(f.index->indexDelete(gone).ok()) << gone;
        f.expectSoundTree(w);
    }
    // Seven nodes in use (2 to 7) shrink to three (2 to 4).
    EXPECT_EQ(f.index->nextFreeNode, 5);
    const std::string bytes = readFileBytes(f.path);
    // Node 5 now sits in slot 3, still under root pointer 18.
    EXPECT_EQ(nodeAt(bytes, 2).pointer(18, w), 3);
    // Its remaining child, moved into slot 4, names 3 as its parent.
    EXPECT_EQ(nodeAt(bytes, 4).parent(w), 3);
    ASSERT_EQ(outcome(f.index->keySearch("C34")), KeySearch::Found);
    // C34 was the 37th code added: 17 + 2 + 17 + 1.
    EXPECT_EQ(f.index->foundRecordNo, 37);
    // 38 codes were added and 3 deleted.
    EXPECT_EQ(f.walk().size(), 35u);
}

TEST(KeyIndex, LastNodeThatCannotBeFoundIsReportedAsAFault) {
    IndexFixture f;
    threeNodeTree(f);
    // Node 4's key no longer matches the pointer that leads to it.
    std::string bytes = readFileBytes(f.path);
    IndexNode fourth = nodeAt(bytes, 4);
    // With its only key changed, node 4 can no longer be found by searching for that key. Moving
    // it into slot 3 then fails.
    fourth.setSlot(1, "       ZZZ", 19, KeyCodeWidth::eightBit());
    putNode(bytes, 4, fourth);
    writeFileBytes(f.path, bytes);
    f.reload();

    Status s = f.index->indexDelete("K18");
    EXPECT_TRUE(f.index->indexFault());
    EXPECT_EQ(s.message, "Index Fault -2\nIndex Needs Re_Building");
    // The tree stays searchable until the rebuild.
    EXPECT_EQ(f.index->nextFreeNode, 5);
    // K18 is gone from node 3, but node 4 was not moved, so nextFreeNode stays 5.
    EXPECT_EQ(outcome(f.index->keySearch("K18")), KeySearch::NotFound);
    EXPECT_EQ(outcome(f.index->keySearch("K03")), KeySearch::Found);
    EXPECT_EQ(f.walk().size(), 18u);
}

struct Damage {
    const char* name;
    // apply edits the root, node 3 and the first 10 bytes of the tree control.
    void (*apply)(IndexNode& root, IndexNode& third, std::string& head);
    int error;       // of the walk
    int searchError; // of a search above every key; 5 also for a search deeper than 10 levels
};

class DamagedIndex : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedIndex, SearchAndWalkEndWithAnError) {
    IndexFixture f;
    // Twenty keys put K101 to K117 in the root and K118 to K120 in node 3.
    for (int i = 1; i <= 20; ++i) f.add("K" + std::to_string(100 + i), i);
    ASSERT_TRUE(f.index->putTreeControl().ok());
    std::string bytes = readFileBytes(f.path);
    IndexNode root = nodeAt(bytes, 2), third = nodeAt(bytes, 3);
    // The first 10 bytes hold the 16-bit fields at offsets 0 to 8.
    std::string head = bytes.substr(0, 10);
    GetParam().apply(root, third, head);
    putNode(bytes, 2, root);
    putNode(bytes, 3, third);
    bytes.replace(0, 10, head);
    writeFileBytes(f.path, bytes);
    f.reload();

    // Above every key, so the search follows the damaged pointers.
    const Result<KeySearch> searched = f.index->keySearch("K1200");
    ASSERT_FALSE(searched);
    EXPECT_EQ(searched.status().error, GetParam().searchError);
    EXPECT_EQ(searched.status().message,
              "Key Search Error " + std::to_string(GetParam().searchError) + " ");
    IndexWalk walk = f.index->listIndex("");
    std::string key;
    int recordNo = 0, yielded = 0;
    while (walk.next(key, recordNo)) ASSERT_LT(++yielded, 1000);
    // Even after an error, the walk ends unwound to depth 0.
    EXPECT_EQ(walk.depth(), 0);
    EXPECT_EQ(walk.status().error, GetParam().error);
    EXPECT_EQ(walk.status().message.rfind(
                  "List Index Error " + std::to_string(GetParam().error) + "\nThe ", 0),
              0u);
}

const KeyCodeWidth kEight = KeyCodeWidth::eightBit();

INSTANTIATE_TEST_SUITE_P(
    Corruptions, DamagedIndex,
    ::testing::Values(
        Damage{"ChildPointsToItself",
               [](IndexNode&, IndexNode& third, std::string&) {
                   // Node 3 leads only to itself. A search goes on descending until its 10-level
                   // limit (error 5). The walk reports error 63.
                   for (int i = 1; i <= 18; ++i) third.setPointer(i, 3, kEight);
               },
               63, 5},
        Damage{"ChildPointsToRoot",
               [](IndexNode&, IndexNode& third, std::string&) {
                   for (int i = 1; i <= 18; ++i) third.setPointer(i, 2, kEight);
               },
               63, 63},
        Damage{"PointerBeyondTheFile",
               [](IndexNode& root, IndexNode&, std::string& head) {
                   // Pointer 500 stays below the next free node, set to 600, but lies past the end
                   // of the file.
                   root.setPointer(18, 500, kEight);
                   // Bytes 0 and 1 are the little-endian next free node.
                   head[0] = static_cast<char>(600 & 0xFF);
                   head[1] = static_cast<char>(600 >> 8);
               },
               63, 63},
        Damage{"PointerBeyondNextFreeNode",
               [](IndexNode&, IndexNode&, std::string& head) { head[0] = 3; }, 63, 63},
        Damage{"NegativePointer",
               [](IndexNode& root, IndexNode&, std::string&) { root.setPointer(18, -5, kEight); },
               63, 63},
        Damage{"GarbageCount",
               [](IndexNode&, IndexNode& third, std::string&) { third.setKeys(200); }, 5, 5},
        Damage{
            "ZeroCount",
            [](IndexNode&, IndexNode& third, std::string&) { third.bytes[kIndexCountOffset] = 0; },
            5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyIndex, EmptyOrGarbageFileNeverHangs) {
    TempDir dir;
    // An empty file, one shorter than a node, and a file of many nodes filled with one byte value.
    for (std::string content : {std::string(), std::string(3, '\xFF'), std::string(2000, '\x07')}) {
        writeFileBytes(dir.file("G.DAM"), content);
        BinaryFile file;
        ASSERT_EQ(file.open(dir.file("G.DAM")), 0);
        KeyIndex index(file, KeyCodeWidth::eightBit());
        // Reading the tree control does not fail on these files.
        ASSERT_TRUE(index.getTreeControl().ok());
        EXPECT_NE(outcome(index.keySearch("A")), KeySearch::Found);
        IndexWalk walk = index.listIndex("");
        std::string key;
        int recordNo = 0, yielded = 0;
        while (walk.next(key, recordNo)) ASSERT_LT(++yielded, 10000);
        if (outcome(index.keySearch("A")) == KeySearch::NotFound ||
            outcome(index.keySearch("A")) == KeySearch::IndexEmpty) {
            index.nextRecordNo = 1;
            (void)index.AddIndex(); // must not write outside the tree
        }
    }
}

} // namespace
} // namespace vardelin
