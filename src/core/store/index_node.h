#pragma once
// One 243-byte node of a key index file (the asset index or the report sort
// file), kept as its raw bytes so that it is written back exactly as read.
#include "foundation/key_codes.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr int kIndexKeyWidth = 10;  // right-aligned key field
inline constexpr int kIndexSlotWidth = 12; // key + 2-character record number
inline constexpr int kIndexKeysPerNode = 17;
inline constexpr int kIndexPointerOffset = 204; // 18 child pointers of 2 characters
inline constexpr int kIndexParentOffset = 240;
inline constexpr int kIndexCountOffset = 242; // keys in the node + 1
inline constexpr int kIndexNodeLength = 243;
inline constexpr int kIndexControlNode = 1;
inline constexpr int kIndexRootNode = 2;
inline constexpr int kIndexMaxSearchDepth = 10;
inline constexpr int kIndexMaxNodeNo = 32767; // node numbers are 16-bit
inline constexpr int kAssetCodeLength = 8;    // what a record's code field holds

struct IndexNode {
    std::array<char, kIndexNodeLength> bytes{};

    // Keys held (count byte - 1); outside 0..17 the node is damaged.
    int keys() const { return static_cast<unsigned char>(bytes[kIndexCountOffset]) - 1; }
    void setKeys(int k) { bytes[kIndexCountOffset] = static_cast<char>(k + 1); }

    // Slots and pointers are numbered from 1 as in the file layout.
    std::string_view key(int slot) const {
        return {bytes.data() + (slot - 1) * kIndexSlotWidth, kIndexKeyWidth};
    }
    int recordNo(int slot, const KeyCodeWidth& w) const {
        return decodeKeyNumber({bytes.data() + (slot - 1) * kIndexSlotWidth + kIndexKeyWidth, 2},
                               w);
    }
    void setSlot(int slot, std::string_view key10, int recordNo, const KeyCodeWidth& w) {
        char* at = bytes.data() + (slot - 1) * kIndexSlotWidth;
        std::memcpy(at, key10.data(), kIndexKeyWidth);
        setRecordNo(slot, recordNo, w);
    }
    void setRecordNo(int slot, int recordNo, const KeyCodeWidth& w) {
        std::string code = encodeKeyNumber(recordNo, w);
        std::memcpy(bytes.data() + (slot - 1) * kIndexSlotWidth + kIndexKeyWidth, code.data(), 2);
    }
    void copySlot(int from, int to) {
        std::memmove(bytes.data() + (to - 1) * kIndexSlotWidth,
                     bytes.data() + (from - 1) * kIndexSlotWidth, kIndexSlotWidth);
    }
    void copySlotFrom(const IndexNode& other, int from, int to) {
        std::memcpy(bytes.data() + (to - 1) * kIndexSlotWidth,
                    other.bytes.data() + (from - 1) * kIndexSlotWidth, kIndexSlotWidth);
    }
    void clearSlot(int slot) {
        std::memset(bytes.data() + (slot - 1) * kIndexSlotWidth, 0, kIndexSlotWidth);
    }

    int pointer(int i, const KeyCodeWidth& w) const {
        return decodeKeyNumber({bytes.data() + kIndexPointerOffset + (i - 1) * 2, 2}, w);
    }
    void setPointer(int i, int node, const KeyCodeWidth& w) {
        std::string code = encodeKeyNumber(node, w);
        std::memcpy(bytes.data() + kIndexPointerOffset + (i - 1) * 2, code.data(), 2);
    }
    int parent(const KeyCodeWidth& w) const {
        return decodeKeyNumber({bytes.data() + kIndexParentOffset, 2}, w);
    }
    void setParent(int node, const KeyCodeWidth& w) {
        std::string code = encodeKeyNumber(node, w);
        std::memcpy(bytes.data() + kIndexParentOffset, code.data(), 2);
    }
};

// A node without keys: all bytes 0, every pointer the empty marker.
inline IndexNode newEmptyNode(int parent, const KeyCodeWidth& w) {
    IndexNode node;
    for (int i = 1; i <= kIndexKeysPerNode + 1; ++i) node.setPointer(i, w.emptyMarker, w);
    node.setParent(parent, w);
    node.setKeys(0);
    return node;
}

} // namespace vardelin
