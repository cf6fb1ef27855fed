/*
 * Keeps a multiway key tree in a node file: node n sits at (n - 1) node lengths, node 1 holds the
 * tree control, node 2 the root, and nodes from 3 on are handed out in order by nextFreeNode.
 * keySearch records its descent in path_ and lastResult_, and AddIndex and setFoundRecordNo act on
 * that saved path, so each must directly follow a keySearch with the right result. indexDelete
 * runs its own search, then pulls replacement keys up from subtrees and fills emptied nodes with
 * the last node so the file keeps no holes. Every write goes through writeNode, which keeps root_
 * and fileNodes_ current, and an open batch holds changed nodes in memory until the tree control
 * is read or written. IndexWalk reads the tree in key order with its own stack and cache, and a
 * visited map stops it on a loop.
 */
#include "store/key_index.h"

#include "foundation/file_errors.h"
#include "foundation/text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vardelin {
namespace {

// Five 16-bit little-endian fields at the start of node 1: next free node, next record number,
// tree level, key count and code width.
constexpr int kTreeControlBytes = 10;

// Nodes are numbered from 1, so node 1 begins at offset 0 and the root comes right after it.
std::uint64_t nodeOffset(int n) {
    return static_cast<std::uint64_t>(n - 1) * kIndexNodeLength;
}

// Messages read as "Put Tree Control Error 5"; the file-error reason is added only for numbers
// from badFileNumber up.
Status routineError(const char* routine, int error) {
    const std::string text = std::string(routine) + " Error " + std::to_string(error);
    // The numbers below the file errors are the routines' own refusals.
    return Status::failure(error, error >= errors::badFileNumber ? withFileErrorReason(text, error)
                                                                 : text);
}

// Low byte first, sign-extended: the bytes FF 7F give 32767 and the bytes 00 80 give -32768.
int readInt16(const unsigned char* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

// Keeps the low 16 bits only, so 40000 is written as its bits and reads back through readInt16 as
// -25536, which is why nextRecordNo is read unsigned.
void writeInt16(unsigned char* at, int value) {
    auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<unsigned char>(bits & 0xFF);
    at[1] = static_cast<unsigned char>(bits >> 8);
}

} // namespace

// A key of full width or longer comes back unchanged, since keySearch refuses the longer ones
// first; with a width of 10, "AB" becomes eight spaces and then "AB".
std::string padKey(std::string_view key) {
    if (key.size() >= kIndexKeyWidth) return std::string(key);
    return std::string(kIndexKeyWidth - key.size(), ' ') + std::string(key);
}

// root_ stays an empty in-memory node until getTreeControl, putTreeControl or createIndex reads or
// writes the real root.
KeyIndex::KeyIndex(BinaryFile& file, const KeyCodeWidth& width)
    : file_(&file), width_(width), root_(newEmptyNode(0, width)) {}

// A destructor cannot report a failed flush, so its error is dropped.
KeyIndex::~KeyIndex() {
    (void)flushBatch();
}

// A second call keeps the open batch and the nodes it already holds.
void KeyIndex::beginBatch() {
    if (!batch_) batch_ = std::make_unique<NodeCache>(*file_);
}

// The batch is dropped only after a flush that succeeded; on an error its nodes stay in memory for
// a later try.
int KeyIndex::flushBatch() {
    if (!batch_) return 0;
    if (int error = batch_->flush(*file_); error != 0) return error;
    batch_.reset();
    return 0;
}

// Only whole nodes are counted, capped at kIndexMaxNodeNo, so a partial node at the end of the
// file cannot be loaded.
int KeyIndex::refreshFileNodes() {
    std::uint64_t bytes = 0;
    int error = file_->size(bytes);
    if (error != 0) return error;
    fileNodes_ =
        static_cast<int>(std::min<std::uint64_t>(bytes / kIndexNodeLength, kIndexMaxNodeNo));
    return 0;
}

// A child must lie past the root, below the next free node and inside the file; a pointer back to
// the root or past the end counts as damage.
bool KeyIndex::childOk(int p) const {
    return p > kIndexRootNode && p < nextFreeNode && p <= fileNodes_;
}

// Node numbers outside root..fileNodes_ are refused before any read, and a key count outside
// 0..kIndexKeysPerNode gives illegalCall.
int KeyIndex::loadNode(int n, IndexNode& node, NodeCache* cache) const {
    if (n < kIndexRootNode || n > fileNodes_) return errors::badRecordNumber;
    // An open batch takes the place of the caller's cache, so reads see the nodes written since
    // the batch began.
    if (batch_) cache = batch_.get();
    int error = cache ? cache->read(n, node)
                      : file_->readAt(nodeOffset(n), node.bytes.data(), node.bytes.size());
    if (error != 0) return error;
    if (node.keys() < 0 || node.keys() > kIndexKeysPerNode) return errors::illegalCall;
    return 0;
}

// Raising fileNodes_ here lets a node just allocated be loaded before the size is read again, and
// a root write also replaces the copy keySearch starts from.
int KeyIndex::writeNode(int n, const IndexNode& node) {
    if (n < kIndexRootNode || n > kIndexMaxNodeNo) return errors::badRecordNumber;
    int error = batch_ ? batch_->write(n, node)
                       : file_->writeAt(nodeOffset(n), node.bytes.data(), node.bytes.size());
    if (error != 0) return error;
    fileNodes_ = std::max(fileNodes_, n);
    if (n == kIndexRootNode) root_ = node;
    return 0;
}

// The batch is written first so that the size and root read below include its nodes.
Status KeyIndex::getTreeControl() {
    int error = flushBatch();
    if (error == 0) error = refreshFileNodes();
    std::array<unsigned char, kTreeControlBytes> head{};
    if (error == 0) error = file_->readAt(0, head.data(), head.size());
    if (error == 0) {
        nextFreeNode = readInt16(&head[0]);
        // Unsigned, so that a full register (32,767 records) can store 32,768.
        nextRecordNo = head[2] | (head[3] << 8);
        treeLevel = readInt16(&head[4]);
        keyCount = readInt16(&head[6]);
        codeWidth = readInt16(&head[8]);
        // Only 1 and 2 are kept as read; any other stored width becomes 0.
        if (codeWidth < 1 || codeWidth > 2) codeWidth = 0;
        error = file_->readAt(nodeOffset(kIndexRootNode), root_.bytes.data(), root_.bytes.size());
    }
    return error == 0 ? Status::success() : routineError("Get Tree Control", error);
}

// Every field must fit 16 bits, nextRecordNo up to 65535 because it is read back unsigned; on
// overflow nothing is written.
Status KeyIndex::putTreeControl() {
    auto fits = [](int v, int low, int high) { return v >= low && v <= high; };
    if (!fits(nextFreeNode, -32768, 32767) || !fits(nextRecordNo, -32768, 65535) ||
        !fits(treeLevel, -32768, 32767) || !fits(keyCount, -32768, 32767))
        return routineError("Put Tree Control", errors::overflow);
    std::array<unsigned char, kTreeControlBytes> head{};
    writeInt16(&head[0], nextFreeNode);
    writeInt16(&head[2], nextRecordNo);
    writeInt16(&head[4], treeLevel);
    writeInt16(&head[6], keyCount);
    // The width written comes from width_, not from codeWidth, which takes that value only after a
    // write that succeeded.
    writeInt16(&head[8], width_.storedWidth());
    int error = flushBatch();
    if (error == 0) error = file_->writeAt(0, head.data(), head.size());
    if (error == 0) {
        codeWidth = width_.storedWidth();
        error = refreshFileNodes();
    }
    // The root is read again so root_ matches the file once the batch is out.
    if (error == 0)
        error = file_->readAt(nodeOffset(kIndexRootNode), root_.bytes.data(), root_.bytes.size());
    return error == 0 ? Status::success() : routineError("Put Tree Control", error);
}

// Nodes 1 and 2 are taken, so the first free node is 3; the search state is cleared so an old path
// cannot feed AddIndex.
Status KeyIndex::createIndex() {
    nextFreeNode = 3;
    treeLevel = 1;
    nextRecordNo = 1;
    keyCount = 0;
    path_.clear();
    lastResult_ = KeySearch::Failed;
    int error = refreshFileNodes();
    if (error == 0) error = writeNode(kIndexRootNode, newEmptyNode(0, width_));
    // A failure writing the root is reported under the Put Tree Control name.
    if (error != 0) return routineError("Put Tree Control", error);
    return putTreeControl();
}

// Path and result are cleared first, so a refused or failed search leaves nothing for AddIndex or
// setFoundRecordNo.
Result<KeySearch> KeyIndex::keySearch(std::string_view key) {
    path_.clear();
    lastResult_ = KeySearch::Failed;
    // The length is checked before padding; a too-long or blank key returns without reading the
    // file or setting currentKey_.
    if (key.size() > kIndexKeyWidth) return lastResult_ = KeySearch::KeyTooLong;
    if (isBlank(key)) return lastResult_ = KeySearch::KeyBlank;
    currentKey_ = padKey(key);
    const std::string_view wanted = currentKey_;

    auto failed = [&](int error) {
        path_.clear();
        lastResult_ = KeySearch::Failed;
        return Status::failure(error, "Key Search Error " + std::to_string(error) + " ");
    };

    // The search starts from the root kept in memory, not from a read of node 2.
    IndexNode node = root_;
    int nodeNo = kIndexRootNode;
    for (int level = 1; level <= kIndexMaxSearchDepth; ++level) {
        const int k = node.keys();
        if (k < 0 || k > kIndexKeysPerNode) return failed(errors::illegalCall);
        // An empty root is an empty index; the path keeps the root with position 1 for AddIndex.
        if (level == 1 && k == 0) {
            path_.push_back({nodeNo, node, 1});
            return lastResult_ = KeySearch::IndexEmpty;
        }
        // p stops on the first key not below the wanted one, or at k + 1; with keys A, C, E and
        // wanted D it stops at 3 and follows pointer 3, the subtree between C and E.
        int p = 1;
        while (p <= k && node.key(p) < wanted) ++p;
        path_.push_back({nodeNo, node, p});
        if (p <= k && node.key(p) == wanted) {
            foundRecordNo = node.recordNo(p, width_);
            return lastResult_ = KeySearch::Found;
        }
        const int child = node.pointer(p, width_);
        // An empty pointer means NotFound, and the last path step is then the node and position
        // where AddIndex inserts.
        if (isEmptyPointer(child)) return lastResult_ = KeySearch::NotFound;
        if (!childOk(child)) return failed(errors::badRecordNumber);
        if (int error = loadNode(child, node); error != 0) return failed(error);
        nodeNo = child;
    }
    return failed(errors::illegalCall); // a sound tree is never this deep
}

// Clearing lastResult_ below makes a second AddIndex without a new search fail with illegalCall.
Status KeyIndex::AddIndex() {
    auto failed = [](int error) { return routineError("AddIndex", error); };
    if ((lastResult_ != KeySearch::IndexEmpty && lastResult_ != KeySearch::NotFound) ||
        path_.empty())
        return failed(errors::illegalCall);
    // The record number must be one the code width can store.
    if (nextRecordNo < 1 || nextRecordNo > width_.limit) return failed(errors::overflow);
    lastResult_ = KeySearch::Failed; // the path is used up

    {
        PathStep& leaf = path_.back();
        // A full node is never split: when its pointer at pos is empty, node nextFreeNode is
        // linked there and becomes the leaf that takes the key, so the tree grows downward, and
        // treeLevel becomes this path's length.
        if (leaf.node.keys() >= kIndexKeysPerNode &&
            isEmptyPointer(leaf.node.pointer(leaf.pos, width_))) {
            const int newNo = nextFreeNode;
            // A number at or below the root would overwrite the tree control or the root.
            if (newNo <= kIndexRootNode) return failed(errors::illegalCall);
            if (newNo > width_.limit || newNo > kIndexMaxNodeNo) return failed(errors::overflow);
            leaf.node.setPointer(leaf.pos, newNo, width_);
            if (int error = writeNode(leaf.nodeNo, leaf.node); error != 0) return failed(error);
            const int parentNo = leaf.nodeNo;
            path_.push_back({newNo, newEmptyNode(parentNo, width_), 1});
            ++nextFreeNode;
            treeLevel = static_cast<int>(path_.size());
        }
    }

    PathStep& leaf = path_.back();
    const int k = leaf.node.keys();
    // After any new node, the leaf must have room and pos must lie in 1..k+1.
    if (k < 0 || k >= kIndexKeysPerNode || leaf.pos < 1 || leaf.pos > k + 1)
        return failed(errors::illegalCall);
    // Slots shift up one from the right end, so each slot is copied before it is overwritten.
    for (int s = kIndexKeysPerNode - 1; s >= leaf.pos; --s) leaf.node.copySlot(s, s + 1);
    leaf.node.setSlot(leaf.pos, currentKey_, nextRecordNo, width_);
    leaf.node.setKeys(k + 1);
    if (int error = writeNode(leaf.nodeNo, leaf.node); error != 0) return failed(error);
    ++keyCount;
    // The depth of the leaf that took the key, so 1 means the root.
    addedLevel_ = static_cast<int>(path_.size());
    return Status::success();
}

// Only the record number of the found slot changes; errors are named Index Delete.
Status KeyIndex::setFoundRecordNo(int recordNo) {
    if (lastResult_ != KeySearch::Found || path_.empty())
        return routineError("Index Delete", errors::illegalCall);
    if (recordNo < 1 || recordNo > width_.limit)
        return routineError("Index Delete", errors::overflow);
    PathStep& step = path_.back();
    step.node.setRecordNo(step.pos, recordNo, width_);
    if (int error = writeNode(step.nodeNo, step.node); error != 0)
        return routineError("Index Delete", error);
    return Status::success();
}

// Catches a pointer that leads back into the current path, a loop in a damaged tree.
bool KeyIndex::onPath(int nodeNo) const {
    return std::any_of(path_.begin(), path_.end(),
                       [&](const PathStep& s) { return s.nodeNo == nodeNo; });
}

// Follows the leftmost (or rightmost) pointers from child down to the node
// holding the smallest (or largest) key of that subtree; the path ends there
// with pos on that key.
int KeyIndex::descendToEdge(int child, bool largest) {
    // Each node is checked for range and for already being on the path, so a looping tree ends
    // with badRecordNumber instead of descending forever.
    while (true) {
        if (!childOk(child) || onPath(child)) return errors::badRecordNumber;
        IndexNode node;
        if (int error = loadNode(child, node); error != 0) return error;
        const int k = node.keys();
        const int edge = largest ? k + 1 : 1;
        const int next = node.pointer(edge, width_);
        if (!isEmptyPointer(next)) {
            path_.push_back({child, node, edge});
            child = next;
            continue;
        }
        // A node with neither keys nor a child at its edge has no key to give: illegalCall.
        if (k < 1) return errors::illegalCall;
        path_.push_back({child, node, largest ? k : 1});
        return 0;
    }
}

// Removes the key at the end of the path. A slot is refilled from the nearest
// subtree so that nodes with children stay full (AddIndex relies on that);
// only a leaf ever loses a key. leafDepth is the depth of that leaf.
int KeyIndex::deleteFromPath(int& leafDepth) {
    // d starts at the deepest step, the node holding the key to remove.
    int d = static_cast<int>(path_.size()) - 1;
    while (true) {
        IndexNode& node = path_[d].node;
        const int i = path_[d].pos;
        const int k = node.keys();
        if (i < 1 || i > k) return errors::illegalCall;
        // Pointers run from 1 to k + 1, capped at kIndexKeysPerNode + 1.
        const int lastPointer = std::min(k + 1, kIndexKeysPerNode + 1);

        int from = 0; // the pointer whose subtree gives the replacement
        int fill = 0; // the slot it goes into
        bool largest = false;
        // First choice is the subtree left of the key, whose largest key fills slot i; then the
        // nearest non-empty pointer to the right; then the nearest to the left. For i = 2 with
        // pointers 2 and 3 empty and pointer 4 set, key 3 moves into slot 2 and the smallest key
        // under pointer 4 fills slot 3, keeping the keys in order.
        if (!isEmptyPointer(node.pointer(i, width_))) {
            from = i, fill = i, largest = true;
        } else {
            for (int q = i + 1; q <= lastPointer && from == 0; ++q)
                if (!isEmptyPointer(node.pointer(q, width_))) from = q;
            if (from != 0) {
                for (int s = i + 1; s <= from - 1; ++s) node.copySlot(s, s - 1);
                fill = from - 1;
            } else {
                for (int q = i - 1; q >= 1 && from == 0; --q)
                    if (!isEmptyPointer(node.pointer(q, width_))) from = q;
                if (from != 0) {
                    for (int s = i - 1; s >= from; --s) node.copySlot(s, s + 1);
                    fill = from;
                    largest = true;
                }
            }
        }

        // With no child on either side this is a leaf: the gap closes, the freed last slot is
        // cleared and leafDepth records the depth for releaseNode.
        if (from == 0) { // a leaf: close the gap
            for (int s = i + 1; s <= k; ++s) node.copySlot(s, s - 1);
            node.clearSlot(k);
            node.setKeys(k - 1);
            if (int error = writeNode(path_[d].nodeNo, node); error != 0) return error;
            leafDepth = d;
            return 0;
        }

        // The path is cut back to this node and extended to the edge key, which is copied into
        // slot fill; the loop then removes that key from its own node, level by level, until a
        // leaf loses one.
        path_[d].pos = from;
        const int child = node.pointer(from, width_);
        path_.resize(d + 1);
        if (int error = descendToEdge(child, largest); error != 0) return error;
        const PathStep& edge = path_.back();
        path_[d].node.copySlotFrom(edge.node, edge.pos, fill);
        if (int error = writeNode(path_[d].nodeNo, path_[d].node); error != 0) return error;
        d = static_cast<int>(path_.size()) - 1;
    }
}

// Moves node `from` (the last node of the tree) into the free place `to`: its
// parent is found by searching its first key.
int KeyIndex::moveNode(int from, int to, std::optional<KeySearch>& faultResult) {
    // A sound tree gives Found with `from` as the last path step; any other outcome is kept in
    // faultResult, nothing is moved, and 0 is returned so indexDelete can report the fault.
    IndexNode moved;
    if (int error = loadNode(from, moved); error != 0) return error;
    Result<KeySearch> result = moved.keys() >= 1 ? keySearch(moved.key(1)) : KeySearch::Failed;
    if (!result) return result.status().error;
    if (*result != KeySearch::Found || path_.size() < 2 || path_.back().nodeNo != from) {
        faultResult = *result;
        return 0;
    }
    // The parent is pointed at `to` before the node is written there, and then every child of the
    // moved node gets `to` as its parent.
    PathStep& parent = path_[path_.size() - 2];
    parent.node.setPointer(parent.pos, to, width_);
    if (int error = writeNode(parent.nodeNo, parent.node); error != 0) return error;
    if (int error = writeNode(to, moved); error != 0) return error;
    for (int q = 1; q <= kIndexKeysPerNode + 1; ++q) {
        const int c = moved.pointer(q, width_);
        if (isEmptyPointer(c)) continue;
        IndexNode child;
        if (!childOk(c)) return errors::badRecordNumber;
        if (int error = loadNode(c, child); error != 0) return error;
        child.setParent(to, width_);
        if (int error = writeNode(c, child); error != 0) return error;
    }
    --nextFreeNode;
    return 0;
}

// A node other than the root left without keys is unhooked and its place
// reused by the last node, so the file holds no holes.
int KeyIndex::releaseNode(int depth, std::optional<KeySearch>& faultResult) {
    // Only a node below the root that was left with no keys is released; an empty root stays.
    if (depth < 1 || path_[depth].node.keys() > 0) return 0;
    const int released = path_[depth].nodeNo;
    PathStep& parent = path_[depth - 1];
    parent.node.setPointer(parent.pos, width_.emptyMarker, width_);
    if (int error = writeNode(parent.nodeNo, parent.node); error != 0) return error;
    const int last = nextFreeNode - 1;
    // When the emptied node is already the last one, lowering nextFreeNode is enough; otherwise
    // the last node moves into its place.
    if (last == released) {
        --nextFreeNode;
        return 0;
    }
    return moveNode(last, released, faultResult);
}

Status KeyIndex::indexDelete(std::string_view key) {
    fault_ = false;
    auto failed = [](int error) { return routineError("Index Delete", error); };
    // The deletion runs its own search; any result other than Found is refused with illegalCall.
    const Result<KeySearch> result = keySearch(key);
    if (!result) return failed(result.status().error);
    if (*result != KeySearch::Found) return failed(errors::illegalCall);
    const int deletedRecordNo = foundRecordNo;
    const std::string deletedKey = currentKey_;
    // Cleared so AddIndex and setFoundRecordNo cannot act on a path the deletion changes.
    lastResult_ = KeySearch::Failed;

    int leafDepth = 0;
    std::optional<KeySearch> faultResult; // the search result when the tree proved inconsistent
    int error = deleteFromPath(leafDepth);
    if (error == 0) error = releaseNode(leafDepth, faultResult);
    // moveNode's keySearch overwrites foundRecordNo and currentKey_, so they are set back to the
    // removed key's.
    foundRecordNo = deletedRecordNo;
    currentKey_ = deletedKey;
    path_.clear();
    lastResult_ = KeySearch::Failed;
    // On an error keyCount and the tree control stay as they were, though some nodes may already
    // be written.
    if (error != 0) return failed(error);

    // The tree control is written even when a fault was found, and the fault message then replaces
    // that write's result.
    --keyCount;
    Status written = putTreeControl();
    if (faultResult) {
        fault_ = true;
        return Status::failure(errors::illegalCall, "Index Fault -" +
                                                        std::to_string(searchNumber(*faultResult)) +
                                                        "\nIndex Needs Re_Building");
    }
    return written;
}

IndexWalk KeyIndex::listIndex(std::string_view startKey) const {
    return IndexWalk(*this, startKey);
}

// ---- IndexWalk ----

IndexWalk::IndexWalk(const KeyIndex& index, std::string_view startKey)
    : index_(&index), nodes_(std::make_unique<NodeCache>(*index.file_)) {
    // One flag per node number up to the file's node count, at least through the root.
    visited_.assign(static_cast<std::size_t>(std::max(index.fileNodes_, kIndexRootNode)) + 1, 0);
    // A blank start becomes the empty string, which no padded key is below, so the walk begins at
    // the smallest key.
    const std::string start = isBlank(startKey) ? std::string() : padKey(startKey);
    const KeyCodeWidth& w = index.width_;

    Frame frame{kIndexRootNode, index.root_, 1, false};
    if (frame.node.keys() < 0 || frame.node.keys() > kIndexKeysPerNode) {
        fail(errors::illegalCall);
        return;
    }
    visited_[kIndexRootNode] = 1;
    // Go down to the first key not below the start; subtrees below it are skipped.
    while (true) {
        const int k = frame.node.keys();
        int p = 1;
        while (p <= k && frame.node.key(p) < start) ++p;
        frame.pos = p;
        frame.childDone = true;
        const bool exact = p <= k && frame.node.key(p) == start;
        const int child = frame.node.pointer(p, w);
        stack_.push_back(frame);
        // On an exact match the left subtree holds only smaller keys, so the walk begins on that
        // key.
        if (exact || index.isEmptyPointer(child)) return;
        if (!enter(child, frame)) return;
    }
}

// With the stack cleared, next returns false at once, and depth() is 0 as for a finished walk;
// only status() tells them apart.
void IndexWalk::fail(int error) {
    status_ = Status::failure(
        error, withFileErrorReason("List Index Error " + std::to_string(error), error));
    stack_.clear();
}

// A node out of range or already visited means a loop or a shared child, and ends the walk.
bool IndexWalk::enter(int nodeNo, Frame& frame) {
    if (!index_->childOk(nodeNo) || visited_[static_cast<std::size_t>(nodeNo)] != 0) {
        fail(errors::badRecordNumber);
        return false;
    }
    visited_[static_cast<std::size_t>(nodeNo)] = 1;
    frame.nodeNo = nodeNo;
    frame.pos = 1;
    frame.childDone = false;
    if (int error = index_->loadNode(nodeNo, frame.node, nodes_.get()); error != 0) {
        fail(error);
        return false;
    }
    return true;
}

// In order within each frame: the subtree at pointer pos, then key pos, then pos moves on; after
// the last key pointer k + 1 is walked and the frame is popped.
bool IndexWalk::next(std::string& key, int& recordNo) {
    const KeyCodeWidth& w = index_->width_;
    while (!stack_.empty()) {
        Frame& top = stack_.back();
        const int k = top.node.keys();
        if (!top.childDone) {
            top.childDone = true;
            // A position past the last pointer counts as an empty pointer.
            const int child =
                top.pos <= kIndexKeysPerNode + 1 ? top.node.pointer(top.pos, w) : w.emptyMarker;
            if (!index_->isEmptyPointer(child)) {
                Frame below;
                if (!enter(child, below)) return false;
                stack_.push_back(below);
            }
            continue;
        }
        if (top.pos <= k) {
            key.assign(top.node.key(top.pos));
            recordNo = top.node.recordNo(top.pos, w);
            ++top.pos;
            top.childDone = false;
            return true;
        }
        stack_.pop_back();
    }
    return false;
}

} // namespace vardelin
