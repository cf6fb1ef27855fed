#pragma once
// The multiway key tree of an index file: the asset index of an entity or the
// sort work file of a report. Nodes live on disk; the tree control (node 1)
// and the root (node 2) are also kept in memory.
#include "codes/key_search.h"
#include "foundation/key_codes.h"
#include "foundation/status.h"
#include "store/binary_file.h"
#include "store/index_node.h"
#include "store/node_cache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

// The key as stored: right-aligned in 10 characters.
std::string padKey(std::string_view key);

class IndexWalk;

class KeyIndex {
public:
    KeyIndex(BinaryFile& file, const KeyCodeWidth& width);
    ~KeyIndex(); // writes out a batch still open, as well as it can
    KeyIndex(KeyIndex&&) = default;
    KeyIndex& operator=(KeyIndex&&) = default;

    // Tree control.
    int nextFreeNode = 3;
    int nextRecordNo = 1; // the record number AddIndex stores
    int treeLevel = 1;
    int keyCount = 0;
    int codeWidth = 0; // as read: 1 base 256, 2 base 128, 0 anything else

    // Set by a successful keySearch (and kept through indexDelete).
    int foundRecordNo = 0;
    // The padded key of the last keySearch; AddIndex inserts this key.
    const std::string& currentKey() const { return currentKey_; }

    const KeyCodeWidth& width() const { return width_; }
    const IndexNode& rootCopy() const { return root_; }

    Status getTreeControl();
    // Writes the five fields with the current code width, then re-reads the root.
    Status putTreeControl();
    // An empty tree: the tree control and one empty root.
    Status createIndex();

    // Found sets foundRecordNo. A read that fails, or a tree deeper than 10
    // levels (a damaged file, error 5), comes back as the failure: "Key
    // Search Error " and the number, not shown.
    Result<KeySearch> keySearch(std::string_view key);

    // Inserts currentKey() with nextRecordNo after keySearch returned IndexEmpty or NotFound.
    // The caller writes the tree control.
    Status AddIndex();
    // The level of the node the last AddIndex put its key in (1 for the root).
    int addedLevel() const { return addedLevel_; }
    // After keySearch returned Found: the found key now leads to recordNo.
    Status setFoundRecordNo(int recordNo);
    // Removes a key from the tree and writes the tree control; foundRecordNo
    // keeps the removed key's record number. indexFault() tells whether the
    // failure means the tree must be rebuilt (the message says so).
    Status indexDelete(std::string_view key);
    bool indexFault() const { return fault_; }

    // While a batch is open, nodes change in memory only; the next
    // getTreeControl or putTreeControl (or the index's end) writes them out
    // together, so a rebuild of many keys costs a few system calls instead of
    // one a node.
    void beginBatch();

    // Walks the keys not below startKey in ascending order.
    IndexWalk listIndex(std::string_view startKey) const;

private:
    friend class IndexWalk;
    struct PathStep {
        int nodeNo;
        IndexNode node;
        int pos; // the slot found or the pointer followed
    };

    int refreshFileNodes();
    bool isEmptyPointer(int p) const { return p == width_.emptyMarker; }
    bool childOk(int p) const;
    // Reads and checks a tree node: from the open batch, else from `cache`
    // when given, else from the file.
    int loadNode(int n, IndexNode& node, NodeCache* cache = nullptr) const;
    int flushBatch();
    int writeNode(int n, const IndexNode& node);
    bool onPath(int nodeNo) const;
    int descendToEdge(int child, bool largest);
    int deleteFromPath(int& leafDepth);
    int releaseNode(int depth, std::optional<KeySearch>& faultResult);
    int moveNode(int from, int to, std::optional<KeySearch>& faultResult);

    BinaryFile* file_;
    KeyCodeWidth width_;
    IndexNode root_;
    int fileNodes_ = 0;
    std::vector<PathStep> path_;
    KeySearch lastResult_ = KeySearch::Failed;
    std::string currentKey_;
    bool fault_ = false;
    int addedLevel_ = 0;
    std::unique_ptr<NodeCache> batch_;
};

// One walk over the keys; the index must not change while it runs. A walk
// never visits a node twice: a damaged tree ends it with an error.
class IndexWalk {
public:
    // The next key and its record number; false when the walk is complete
    // (depth() is 0) or failed (status() tells why).
    bool next(std::string& key, int& recordNo);
    int depth() const { return static_cast<int>(stack_.size()); }
    const Status& status() const { return status_; }

private:
    friend class KeyIndex;
    struct Frame {
        int nodeNo;
        IndexNode node;
        int pos;        // the next key to yield (or the pointer before it)
        bool childDone; // pointer pos has been walked or skipped
    };
    IndexWalk(const KeyIndex& index, std::string_view startKey);
    bool enter(int nodeNo, Frame& frame);
    void fail(int error);

    const KeyIndex* index_;
    std::vector<Frame> stack_;
    std::vector<std::uint8_t> visited_;
    std::unique_ptr<NodeCache> nodes_; // the nodes read so far, a run at a time
    Status status_;
};

} // namespace vardelin
