#include "reports/asset_sweep.h"

#include "foundation/file_errors.h"
#include "foundation/text.h"

namespace vardelin {

AssetSweep::AssetSweep(Entity& entity, const ReportOptions& options, const SearchParameters& search)
    : entity_(&entity), options_(&options), search_(&search) {}

bool AssetSweep::stop(Status status) {
    // An ordinary pass that ran to its end can be repeated for the sales.
    if (!repeating_) passComplete_ = status.ok() && filesUnchanged();
    status_ = std::move(status);
    finished_ = true;
    walk_.reset();
    return false;
}

bool AssetSweep::filesUnchanged() const {
    return entity_->recordFile().changeCount() == recordChanges_ &&
           entity_->indexFile().changeCount() == indexChanges_;
}

Status AssetSweep::StartSalesPass() {
    if (!passComplete_ || !filesUnchanged()) return StartSweep();
    walk_.reset();
    status_ = Status::success();
    started_ = true;
    finished_ = false;
    repeating_ = true;
    repeatAt_ = 0;
    if (!readAhead_) readAhead_.emplace(entity_->recordFile());
    return status_;
}

bool AssetSweep::nextRepeated(Asset& asset, int& recordNo) {
    if (repeatAt_ >= delivered_.size()) return stop(Status::success());
    const Delivered& next = delivered_[repeatAt_++];
    recordNo = next.recordNo;
    if (!next.sold) {
        asset.saleFlag = SaleFlag::NotSold;
        return true;
    }
    if (Status s = entity_->GetRecord(next.recordNo, asset); !s) return stop(s);
    return true;
}

Status AssetSweep::StartSweep() {
    walk_.reset();
    index_.reset();
    sortFile_.close();
    status_ = Status::success();
    started_ = true;
    finished_ = false;
    repeating_ = false;
    passComplete_ = false;
    delivered_.clear();
    recordChanges_ = entity_->recordFile().changeCount();
    indexChanges_ = entity_->indexFile().changeCount();
    sorted_ = options_->reportSortOption >= kSortCostCentreClass &&
              options_->reportSortOption <= kSortCostCentreOnly;
    if (!readAhead_) readAhead_.emplace(entity_->recordFile());
    fromCode_ = trim(options_->reportFromAsset);
    toCode_ = trim(options_->reportToAsset);

    const KeyCodeWidth& width = entity_->settings().keyCodes;
    std::string startKey;
    if (sorted_) {
        if (int error = sortFile_.open(entity_->files.sortFile)) {
            stop(Status::failure(
                error, withFileErrorReason("List Index Error " + std::to_string(error), error)));
            return status_;
        }
        index_ = std::make_unique<KeyIndex>(sortFile_, width);
    } else {
        index_ = std::make_unique<KeyIndex>(entity_->indexFile(), width);
        // The walk starts at the lowest key: key order puts shorter codes
        // first, so a code within the range (compared as text, as the sorted
        // sweep does) may stand before the From code's key.
    }
    if (Status s = index_->getTreeControl(); !s) {
        stop(s);
        return status_;
    }
    walk_.emplace(index_->listIndex(startKey));
    return status_;
}

bool AssetSweep::NextSelectedAsset(Asset& asset, int* recordNo) {
    if (!started_ && !StartSweep()) return false;
    if (finished_) return false;
    int found = 0;
    bool got = false;
    if (repeating_) {
        got = nextRepeated(asset, found);
    } else {
        if (!walk_) return false;
        got = sorted_ ? nextSorted(asset, found) : nextUnsorted(asset, found);
        if (got) delivered_.push_back({found, asset.saleFlag != SaleFlag::NotSold});
    }
    if (got && recordNo) *recordNo = found;
    return got;
}

bool AssetSweep::nextUnsorted(Asset& asset, int& recordNo) {
    std::string key;
    int keyRecordNo = 0;
    while (walk_->next(key, keyRecordNo)) {
        // The whole key is the code, right-aligned; cutting it to its first
        // eight characters would drop the end of a long code. Codes outside
        // the range are skipped rather than taken as its end, since key order
        // is not text order ("10" follows "9").
        const std::string code = trim(key);
        if (code < fromCode_ || code > toCode_) continue;
        if (Status s = entity_->GetRecord(keyRecordNo, asset); !s) return stop(s);
        if (groupsOrSearchSkipAsset(entity_->control, *options_, *search_, asset)) continue;
        recordNo = keyRecordNo;
        return true;
    }
    return stop(walk_->status());
}

bool AssetSweep::nextSorted(Asset& asset, int& recordNo) {
    std::string key;
    int keyRecordNo = 0;
    while (walk_->next(key, keyRecordNo)) {
        // Codes are in order only inside a group, so the range skips, never ends.
        const std::string code = trim(key.size() > 2 ? key.substr(2) : std::string());
        if (code < fromCode_ || code > toCode_) continue;
        if (Status s = entity_->GetRecord(keyRecordNo, asset); !s) return stop(s);
        recordNo = keyRecordNo;
        return true;
    }
    return stop(walk_->status());
}

} // namespace vardelin
