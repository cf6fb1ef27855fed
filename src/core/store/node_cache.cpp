/*
 * Serves index nodes from one block of memory sized for every node a file can have. A node's run
 * of 256 consecutive nodes is read from the file the first time any node in it is asked for.
 * Writes change only the block and set a per-node mark, and flush sends each stretch of
 * consecutive marked nodes back in one write. When a cache ends, its block goes into a
 * thread-local spare, so the next cache on the same thread reuses it instead of allocating.
 */
#include "store/node_cache.h"

#include "foundation/status.h"

#include <algorithm>
#include <cstring>

namespace vardelin {
namespace {

constexpr std::size_t kCapacity = static_cast<std::size_t>(kIndexMaxNodeNo) * kIndexNodeLength;

// Nodes are numbered from 1, so node 1 sits at offset 0 and node 300 sits 299 node lengths in.
std::uint64_t offsetOf(int n) {
    return static_cast<std::uint64_t>(n - 1) * kIndexNodeLength;
}

// The room of the last cache that ended on this thread.
thread_local std::unique_ptr<char[]> spareRoom;

} // namespace

NodeCache::~NodeCache() {
    // Only one spare is kept: if an earlier cache already left its block, this one's block is
    // freed with the cache.
    if (bytes_ && !spareRoom) spareRoom = std::move(bytes_);
}

int NodeCache::place(int n, char*& at) {
    if (n < 1 || n > kIndexMaxNodeNo) return errors::badRecordNumber;
    if (!bytes_) {
        // Left uninitialised (or as the last cache left it): every run is
        // read before use.
        bytes_ = spareRoom ? std::move(spareRoom) : std::unique_ptr<char[]>(new char[kCapacity]);
        // The marks start fresh for every cache, so bytes left in a reused block are never served
        // until their run has been read again.
        runRead_.assign(kIndexMaxNodeNo / kRunNodes + 1, 0);
        nodeChanged_.assign(static_cast<std::size_t>(kIndexMaxNodeNo) + 1, 0);
    }
    // Example: node 300 falls in run 1 (299 / 256), which starts 256 node lengths into the file.
    const auto run = static_cast<std::size_t>((n - 1) / kRunNodes);
    const std::uint64_t start = static_cast<std::uint64_t>(run) * kRunNodes * kIndexNodeLength;
    if (!runRead_[run]) {
        const auto size = static_cast<std::size_t>(
            std::min<std::uint64_t>(kRunNodes * kIndexNodeLength, kCapacity - start));
        if (int error = file_->readAt(start, bytes_.get() + start, size); error != 0) return error;
        runRead_[run] = 1;
    }
    at = bytes_.get() + offsetOf(n);
    return 0;
}

int NodeCache::read(int n, IndexNode& node) {
    char* at = nullptr;
    if (int error = place(n, at); error != 0) return error;
    std::memcpy(node.bytes.data(), at, kIndexNodeLength);
    return 0;
}

int NodeCache::write(int n, const IndexNode& node) {
    char* at = nullptr;
    if (int error = place(n, at); error != 0) return error;
    std::memcpy(at, node.bytes.data(), kIndexNodeLength);
    // A node is counted only the first time it is marked, so changedNodes_ always equals the
    // number of set marks and flush can return at once when it is zero.
    if (!nodeChanged_[static_cast<std::size_t>(n)]) {
        nodeChanged_[static_cast<std::size_t>(n)] = 1;
        ++changedNodes_;
    }
    return 0;
}

int NodeCache::flush(BinaryFile& file) {
    if (changedNodes_ == 0) return 0;
    for (int n = 1; n <= kIndexMaxNodeNo;) {
        if (!nodeChanged_[static_cast<std::size_t>(n)]) {
            ++n;
            continue;
        }
        int end = n;
        while (end <= kIndexMaxNodeNo && nodeChanged_[static_cast<std::size_t>(end)]) ++end;
        const std::uint64_t offset = offsetOf(n);
        const auto size = static_cast<std::size_t>(end - n) * kIndexNodeLength;
        if (int error = file.writeAt(offset, bytes_.get() + offset, size); error != 0) return error;
        // Marks are cleared only after their write succeeds; an error returns at once, so the
        // failed stretch and every stretch after it stay marked.
        for (int done = n; done < end; ++done) nodeChanged_[static_cast<std::size_t>(done)] = 0;
        changedNodes_ -= end - n;
        n = end;
    }
    return 0;
}

} // namespace vardelin
