#pragma once
// The asset sweep of a report or an export: hands out the selected assets one
// at a time, in code order through the entity's key index or in group order
// through the sort work file, keeping its place between pulls.
#include "foundation/status.h"
#include "reports/report_options.h"
#include "store/asset.h"
#include "store/binary_file.h"
#include "store/entity.h"
#include "store/key_index.h"
#include "store/search_match.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vardelin {

class AssetSweep {
public:
    // The entity, options and search must outlive the sweep. A sorted sweep
    // (reportSortOption 1 to 4) reads the sort file BuildSortIndex wrote.
    AssetSweep(Entity& entity, const ReportOptions& options, const SearchParameters& search);
    AssetSweep(const AssetSweep&) = delete;
    AssetSweep& operator=(const AssetSweep&) = delete;

    // Starts (or restarts) at the beginning of the selection.
    Status StartSweep();
    // Starts a pass for a part of a report that only acts on sold assets (a
    // disposal analysis): it hands out again just what the last complete pass
    // handed out, in the same order, but an asset that was unsold then comes
    // back with only its sale flag set (NotSold) and its record unread. When
    // no pass was completed, or the record or index file has changed since
    // that pass began, this is an ordinary StartSweep().
    Status StartSalesPass();
    // Loads the next selected asset; false at the end of the selection or on a
    // failure (status() then tells why), when `asset` holds nothing of use.
    // The records are decoded straight into `asset`, so passing the same one
    // each time spares the allocations of its texts.
    bool NextSelectedAsset(Asset& asset, int* recordNo = nullptr);
    const Status& status() const { return status_; }
    bool sorted() const { return sorted_; }

private:
    bool nextUnsorted(Asset& asset, int& recordNo);
    bool nextSorted(Asset& asset, int& recordNo);
    bool nextRepeated(Asset& asset, int& recordNo);
    bool stop(Status status);
    bool filesUnchanged() const;

    Entity* entity_;
    const ReportOptions* options_;
    const SearchParameters* search_;
    bool sorted_ = false;
    bool started_ = false;
    bool finished_ = false;
    std::string fromCode_, toCode_; // trimmed
    BinaryFile sortFile_;
    std::unique_ptr<KeyIndex> index_;
    std::optional<IndexWalk> walk_;
    // The records are read a block at a time while the sweep lives.
    std::optional<ReadAheadScope> readAhead_;
    Status status_;

    // What the current (or last) ordinary pass handed out: record numbers,
    // and whether each was sold.
    struct Delivered {
        int recordNo;
        bool sold;
    };
    std::vector<Delivered> delivered_;
    bool passComplete_ = false; // the last ordinary pass reached its end unchanged
    std::uint64_t recordChanges_ = 0, indexChanges_ = 0; // as that pass began
    bool repeating_ = false; // this pass is a sales pass over delivered_
    std::size_t repeatAt_ = 0;
};

} // namespace vardelin
