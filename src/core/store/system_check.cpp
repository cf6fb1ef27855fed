#include "store/system_check.h"

#include "store/transaction.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/text.h"
#include "store/asset_code.h"
#include "store/key_index.h"
#include "store/record_codec.h"

#include <cerrno>
#include <cstdio>

namespace vardelin {
namespace {

constexpr int kMaxReasks = 100; // a prompter that never gives a usable answer

Status fileFailure(int error) {
    return Status::failure(error, fileErrorText(error));
}

// The short message of a record that could not be read or written, and which.
Status recordFailure(int error, int recordNo) {
    return Status::failure(error, fileErrorTextAt(error, "record " + std::to_string(recordNo)));
}

// What the window does on loading and before each test: open the files and
// read the index header and the control file.
Status prepare(Entity& entity, KeyIndex& index) {
    if (Status s = entity.openEntityFiles(); !s) return s;
    if (Status s = index.getTreeControl(); !s) return s;
    return entity.GetControl();
}

struct WalkedKey {
    std::string key; // as stored: right-aligned
    int recordNo = 0;
    bool damaged = false;
};

// Every key of the index in walk order. The walk yields keys in ascending
// order, so a key that is not above the one before it or not below the one
// after it, or that no asset may hold, was damaged in the index file.
std::vector<WalkedKey> walkIndex(const KeyIndex& index, Status& walkStatus) {
    std::vector<WalkedKey> keys;
    IndexWalk walk = index.listIndex(std::string(1, '\0'));
    WalkedKey k;
    while (walk.next(k.key, k.recordNo)) keys.push_back(k);
    walkStatus = walk.status();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i].key;
        keys[i].damaged = !isValidAssetCode(trim(key)) || (i > 0 && key <= keys[i - 1].key) ||
                          (i + 1 < keys.size() && key >= keys[i + 1].key);
    }
    return keys;
}

} // namespace

std::string SystemTestResult::indexVersionText() const {
    return sevenBitIndex ? "Index Version  - 64 Bit" : "Index Version  - 32 Bit";
}

Status runSystemTest(Entity& entity, SystemTestResult& result) {
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = prepare(entity, index); !s) return s;
    // A record file cut short is damage even past the indexed records.
    if (Status s = entity.checkWholeRecords(); !s) return s;
    SystemTestResult r;
    r.sevenBitIndex = index.codeWidth == 2;
    r.indexCount = index.nextRecordNo - 1;
    r.recordCount = entity.control.recordCount;
    Status walkStatus;
    for (const WalkedKey& k : walkIndex(index, walkStatus)) {
        ++r.keysWalked;
        const bool blank = isBlank(k.key);
        if (blank) ++r.blankCodes;
        if (k.damaged && !blank) ++r.damagedKeys;
        Asset asset;
        if (Status s = entity.GetRecord(k.recordNo, asset); !s)
            return recordFailure(s.error, k.recordNo);
        if (isBlank(asset.description)) {
            r.blankDescriptionCodes.push_back(trim(k.key));
            ++r.blankDescriptions;
        }
        if (asset.luxuryFlag == YesNo::Yes && asset.luxuryLimit <= 0)
            r.carsWithoutLimit.push_back(trim(k.key));
        if (trim(k.key) != trim(asset.assetCode))
            r.codeMismatches.push_back(
                {asset.assetCode, trim(k.key), k.recordNo, false, k.damaged});
    }
    if (!walkStatus) return walkStatus;
    r.problem = r.recordCount != r.indexCount || r.recordCount != r.keysWalked ||
                r.blankCodes > 0 || r.blankDescriptions > 0 || !r.codeMismatches.empty() ||
                r.damagedKeys > 0 || !r.carsWithoutLimit.empty();
    r.statusText = r.problem ? kProblemText : kSystemCheckOk;
    result = r;
    return Status::success();
}

Status scanRecordFile(Entity& entity, Prompter& prompter, ScanResult& result,
                      const std::function<bool(const ScanProgress&)>& onStep) {
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    result = ScanResult{};
    if (Status s = prepare(entity, index); !s)
        return Status::failure(s.error, fileErrorText(s.error));
    result.totalRecords = entity.control.recordCount;
    Status walkStatus;
    Status status;
    for (const WalkedKey& k : walkIndex(index, walkStatus)) {
        const std::string& key = k.key;
        const int recordNo = k.recordNo;
        if (onStep && !onStep({key, recordNo, result.scanned})) {
            result.aborted = true;
            break;
        }
        ++result.scanned;
        Asset asset;
        if (Status s = entity.GetRecord(recordNo, asset); !s) {
            status = recordFailure(s.error, recordNo);
            break;
        }
        const std::string indexCode = trim(key);
        const bool damaged = k.damaged;
        if (indexCode == trim(asset.assetCode)) {
            if (damaged) result.problem = true;
            continue;
        }
        prompter.beep();
        ScanMismatch mismatch{asset.assetCode, indexCode, recordNo, false, damaged};
        if (damaged) {
            // Copying it would turn the index's damage into the asset's code.
            prompter.message(MessageKind::Warning,
                             "Index code " + indexCode + " of record " + std::to_string(recordNo) +
                                 " is damaged: the record keeps its code\nRebuild the index");
            result.problem = true;
        } else if (prompter.askYesNo(MessageKind::Warning, "Make Record Code same as Index Code?",
                                     false)) {
            asset.assetCode = indexCode.substr(0, 8);
            if (Status s = entity.PutRecord(recordNo, asset); !s) {
                result.mismatches.push_back(mismatch);
                status = recordFailure(s.error, recordNo);
                break;
            }
            mismatch.recordCode = asset.assetCode;
            mismatch.repaired = true;
        } else {
            result.problem = true;
        }
        result.mismatches.push_back(mismatch);
    }
    if (status && !result.aborted && !walkStatus) status = walkStatus;
    prompter.beep();
    if (result.scanned != result.totalRecords) {
        result.warningLine = result.aborted ? "Terminated" : "Mismatch! Do a re-build";
        result.problem = true;
    } else {
        result.warningLine = "Finished Scanning";
    }
    return status;
}

std::optional<int> askKeyListingCount(const Entity& entity, Prompter& prompter) {
    std::string proposed = std::to_string(entity.control.recordCount);
    for (int tries = 0; tries < kMaxReasks; ++tries) {
        auto answer = prompter.input("Number of Records to List", "", proposed);
        if (!answer || answer->empty()) return std::nullopt;
        if (isAllDigits(*answer) && answer->size() <= 9) return std::stoi(*answer);
        prompter.beep();
    }
    return std::nullopt;
}

Status compressRecordFile(Entity& entity, Prompter& prompter) {
    const int count = entity.control.recordCount;
    if (count <= 0) {
        return showFailure(prompter, MessageKind::Error,
                           Status::failure(errors::refused, "No Assets in Register"));
    }
    if (!prompter.askYesNo(MessageKind::Question,
                           "This option should only be used if your Vardelin Record file is "
                           "abnormally large and data will not backup onto diskette!\n\n Do you "
                           "want to continue?",
                           false))
        return Status::cancelled();

    const std::string& workPath = entity.files.compressFile;
    std::remove(workPath.c_str());
    Status status;
    {
        BinaryFile work;
        int error = work.open(workPath);
        const DateSettings& dates = entity.settings().dates;
        for (int n = 1; error == 0 && n <= count; ++n) {
            Asset asset;
            if (Status s = entity.GetRecord(n, asset); !s) {
                status = s;
                break;
            }
            RecordBytes bytes = encodeRecord(asset, dates);
            error = work.writeAt(static_cast<std::uint64_t>(n - 1) * kRecordLength, bytes.data(),
                                 bytes.size());
        }
        if (status && error == 0) error = work.flush();
        if (status && error != 0) status = fileFailure(error);
    }
    if (!status) {
        std::remove(workPath.c_str()); // the record file is untouched
        return status;
    }
    // The rename is the last file operation: a failure before it leaves the
    // old record file in place, and the journal keeps it for an undo after.
    // The scope begins before the files close, so that the entity stays
    // locked and nobody takes the work file for a leftover.
    WriteScope scope(entity);
    entity.closeFiles();
    status = entity.beforeReplacing(entity.files.recordFile);
    if (status)
        if (int error = fileops::rename(workPath, entity.files.recordFile); error != 0)
            status = fileFailure(error);
    status = scope.finish(std::move(status));
    if (!status) (void)fileops::remove(workPath);
    Status reopened = entity.openEntityFiles();
    if (status && !reopened) status = reopened;
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); status && !s) status = s;
    prompter.beep();
    return status;
}

} // namespace vardelin
