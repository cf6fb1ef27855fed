/*
 * Builds a temporary key index that orders the selected assets by group characters and asset code.
 * BuildSortIndex reads each record in the shuffled order from sortVisitOrder and filters it
 * through the group ranges and search. It then makes the record's key with sortKey and adds it to
 * the index under its record number. Every failure path goes through one cleanup that closes the
 * file and deletes it, and deleteSortIndex removes the file after the report.
 */
#include "reports/sort_index.h"

#include <cstdlib>
#include <unistd.h>

#include "foundation/text.h"
#include "store/binary_file.h"
#include "store/key_index.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace vardelin {
namespace {

std::string groupChar(int group) {
    return charFromCode(group + 65);
}

} // namespace

std::vector<int> sortVisitOrder(int recordCount, std::uint32_t seed) {
    const int n = std::max(recordCount, 0);
    // Every record is visited in shuffled order. Taking the records past the
    // first 8000 in record order (alternately from both ends) adds keys of a
    // register kept in code order one after another, and the unbalanced tree
    // then outgrows the ten levels a search may go down.
    const int shuffled = n;
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.begin() + shuffled, 1);
    if (shuffled > 1) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> pick(0, shuffled - 1);
        // Swaps random pairs as many times as there are records; with 0 or 1 record the order
        // stays 1 to n, and the same seed always gives the same order.
        for (int i = 0; i < shuffled; ++i) {
            const int a = pick(random);
            const int b = pick(random);
            std::swap(order[a], order[b]);
        }
    }
    return order;
}

std::string sortKey(int sortOption, const Asset& asset) {
    const std::string costCentre = groupChar(asset.costCentreNo);
    const std::string classification = groupChar(asset.classificationNo);
    std::string groups;
    // The default covers cost-centre-only and any other option; a single group is padded with "A"
    // so every key has two group characters before the code.
    switch (sortOption) {
    case kSortCostCentreClass:
        groups = costCentre + classification;
        break;
    case kSortClassCostCentre:
        groups = classification + costCentre;
        break;
    case kSortClassOnly:
        groups = classification + "A";
        break;
    default:
        groups = costCentre + "A";
        break;
    }
    return groups + padRight(asset.assetCode, kAssetCodeLength);
}

namespace {

std::string temporarySortPath(const Entity& entity) {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR is used when set and non-empty, else /tmp; the process id keeps two runs of the
    // program on the same entity apart.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/SOR" + entity.entityCode + "." +
           std::to_string(::getpid()) + ".DAM";
}

} // namespace

Status BuildSortIndex(Entity& entity, const ReportOptions& options, const SearchParameters& search,
                      Prompter& prompter, std::uint32_t seed) {
    const int sortOption = options.reportSortOption;
    if (sortOption < kSortCostCentreClass || sortOption > kSortCostCentreOnly)
        return Status::success();

    BinaryFile file;
    auto failed = [&](Status status) {
        file.close();
        deleteSortIndex(entity);
        return status;
    };
    int error = file.open(entity.files.sortFile);
    if (error == errors::permissionDenied || error == errors::pathFileAccess) {
        // A register read from a read-only medium sorts in the temporary folder.
        entity.files.sortFile = temporarySortPath(entity);
        error = file.open(entity.files.sortFile);
    }
    if (error != 0)
        return failed(Status::failure(error, "Sort Index Error " + std::to_string(error)));
    // Any previous content is replaced.
    if (int error = file.truncate(0))
        return failed(Status::failure(error, "Sort Index Error " + std::to_string(error)));
    KeyIndex index(file, entity.settings().keyCodes);
    if (Status s = index.createIndex(); !s) return failed(s);

    const int recordCount = entity.control.recordCount;
    for (int recordNo : sortVisitOrder(recordCount, seed)) {
        Asset asset;
        if (Status s = entity.GetRecord(recordNo, asset); !s) return failed(s);
        if (groupsOrSearchSkipAsset(entity.control, options, search, asset)) continue;
        const Result<KeySearch> searched = index.keySearch(sortKey(sortOption, asset));
        if (!searched) return failed(searched.status());
        const KeySearch result = *searched;
        // A key already in the index is warned about and the record left out, so the first record
        // visited with that key wins; which one that is depends on the seed.
        if (result == KeySearch::Found) {
            prompter.beep();
            prompter.message(MessageKind::Warning, kDuplicateSortKeyMessage);
            continue;
        }
        if (result != KeySearch::IndexEmpty && result != KeySearch::NotFound) {
            return failed(
                Status::failure(errors::illegalCall,
                                "Key Search Error " + std::to_string(searchNumber(result)) + " "));
        }
        index.nextRecordNo = recordNo;
        if (Status s = index.AddIndex(); !s) return failed(s);
    }
    // nextRecordNo is set past the last record before the tree control is written; recordCount 0
    // gives 1.
    index.nextRecordNo = std::max(recordCount, 0) + 1;
    if (Status s = index.putTreeControl(); !s) return failed(s);
    file.close();
    return Status::success();
}

void deleteSortIndex(const Entity& entity) {
    // An empty path does nothing, and remove's result is ignored, so a missing file is no error.
    if (!entity.files.sortFile.empty()) std::remove(entity.files.sortFile.c_str());
}

} // namespace vardelin
