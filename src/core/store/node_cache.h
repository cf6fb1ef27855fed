#pragma once
// Nodes of an index file held in memory a run at a time. A walk over the keys
// or a rebuild visits nodes in an order that has nothing to do with their
// place in the file; reading them in runs of consecutive nodes costs one
// system call a run instead of one a node, and the changes of a rebuild go
// back to the file together at its end.
#include "store/binary_file.h"
#include "store/index_node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vardelin {

class NodeCache {
public:
    explicit NodeCache(const BinaryFile& file) : file_(&file) {}
    ~NodeCache();
    NodeCache(const NodeCache&) = delete;
    NodeCache& operator=(const NodeCache&) = delete;

    // Node n (1-based, as in the file); bytes past the end of the file read as 0.
    int read(int n, IndexNode& node);
    // Node n changes in memory only, until flush().
    int write(int n, const IndexNode& node);
    // Writes every changed node, one call for each run of consecutive ones;
    // what failed to go out stays changed.
    int flush(BinaryFile& file);

private:
    static constexpr int kRunNodes = 256;
    // The node's bytes in memory, reading its run first when needed.
    int place(int n, char*& at);

    const BinaryFile* file_;
    // Room for every node a file can have, in file order, so that a run of
    // changed nodes goes out straight from here. Only what is read or
    // written is ever touched, so the memory untouched costs nothing; the
    // room of a cache that ends is handed to the next one, so that a report
    // walking the index again does not fault its pages in afresh.
    std::unique_ptr<char[]> bytes_;
    std::vector<std::uint8_t> runRead_;     // per run of kRunNodes nodes
    std::vector<std::uint8_t> nodeChanged_; // per node, by its number
    int changedNodes_ = 0;
};

} // namespace vardelin
