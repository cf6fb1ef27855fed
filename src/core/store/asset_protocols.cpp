#include "store/asset_protocols.h"

#include "foundation/text.h"
#include "store/asset_code.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"
#include "store/transaction.h"

#include <set>
#include <string>

namespace vardelin {
namespace {

const std::string kDeletedCode = "\x04"
                                 "DEL"
                                 "\x04";

Status refused(std::string text) {
    return Status::failure(errors::refused, std::move(text));
}

// The rebuild that answers a damaged index or a step that failed part way.
// The request fails, but a successful repair is kept: the register is whole
// again, and undoing it would bring the damage back.
void repairIndex(Entity& entity, Prompter& prompter) {
    if (rebuildIndex(entity, prompter).ok() && entity.transaction())
        entity.transaction()->keepOnFailure();
}

// Shown, then answered by a rebuild; the request itself fails.
Status indexCorrupted(Entity& entity, Prompter& prompter, const std::string& text) {
    Status failure =
        showFailure(prompter, MessageKind::Error, Status::failure(errors::illegalCall, text));
    repairIndex(entity, prompter);
    return failure;
}

const std::string kCorruptedReIndex = "Index Corrupted\nReIndex will be Done";
const std::string kNumbersDiffer =
    "Warning: Index and record Numbers Differ\nYou will need to ReBuild Index";

// Searches a code the caller expects in the index; a search that failed on
// the file shows its warning first.
KeySearch searchCode(KeyIndex& index, const std::string& code, Prompter& prompter) {
    const Result<KeySearch> result = index.keySearch(code);
    if (result) return *result;
    prompter.message(MessageKind::Warning, result.status().message);
    return KeySearch::Failed;
}

// The key found leads to a record that holds that code (else deleting or
// recoding would hit another asset).
bool foundRecordHolds(Entity& entity, const KeyIndex& index, const std::string& code,
                      Asset& asset) {
    const int recordNo = index.foundRecordNo;
    if (recordNo < 1 || recordNo > entity.control.recordCount) return false;
    if (!entity.GetRecord(recordNo, asset)) return false;
    return padKey(asset.assetCode) == padKey(code);
}

// The refusal of a code no new asset can have (its length, a blank code, a
// character no code may hold), or success.
Status newCodeRefusal(const std::string& code) {
    if (code.size() > static_cast<std::size_t>(kAssetCodeLength))
        return refused("Code is too Long must be <= " + std::to_string(kAssetCodeLength) +
                       " characters");
    if (isBlank(code)) return refused("Blank Key");
    if (std::string problem = assetCodeCharacterProblem(code); !problem.empty())
        return refused(std::move(problem));
    return Status::success();
}

// Reads the tree control; an index whose next record number would land on an
// existing record is rebuilt first.
Status readyToAdd(Entity& entity, KeyIndex& index, Prompter& prompter) {
    if (Status s = index.getTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    if (index.nextRecordNo == entity.control.recordCount + 1) return Status::success();
    prompter.message(MessageKind::Information, kNumbersDiffer);
    repairIndex(entity, prompter);
    if (Status s = index.getTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    if (index.nextRecordNo != entity.control.recordCount + 1)
        return Status::failure(errors::illegalCall, "Warning: Index and record Numbers Differ")
            .alreadyShown();
    return Status::success();
}

// A new code must not be in the index yet; a damaged index is rebuilt.
Status newCodeAbsent(Entity& entity, KeyIndex& index, const std::string& code, Prompter& prompter) {
    const KeySearch result = searchCode(index, code, prompter);
    if (result == KeySearch::Found) return refused("This Code Already Exist");
    if (result != KeySearch::IndexEmpty && result != KeySearch::NotFound)
        return indexCorrupted(entity, prompter, kCorruptedReIndex);
    return Status::success();
}

// Finds the key of an asset to delete and reads its record; the index is
// left on the key found. A code that is not there is refused (not shown),
// *searched telling why; a damaged index is shown and rebuilt.
Status lookUpToDelete(Entity& entity, KeyIndex& index, const std::string& code, Prompter& prompter,
                      Asset& current, KeySearch* searched = nullptr) {
    const std::string notThere = "Code " + code + " Does NOT Exist";
    if (isBlank(code)) return refused("Blank Key");
    if (code.size() > static_cast<std::size_t>(kAssetCodeLength)) {
        // No key can be this long: not there, rather than a damaged index.
        if (searched) *searched = KeySearch::NotFound;
        return refused(notThere);
    }
    if (Status s = index.getTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    const KeySearch result = searchCode(index, code, prompter);
    if (searched) *searched = result;
    if (result == KeySearch::IndexEmpty || result == KeySearch::NotFound) return refused(notThere);
    if (result != KeySearch::Found || !foundRecordHolds(entity, index, code, current))
        return indexCorrupted(entity, prompter, "Index Corrupted\nRe-Index");
    return Status::success();
}

} // namespace

Status addAsset(Entity& entity, Asset& asset, Prompter& prompter, int* recordNo) {
    const std::string code = asset.assetCode;
    if (Status s = newCodeRefusal(code); !s) return s;
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = readyToAdd(entity, index, prompter); !s) return s;
    if (Status s = newCodeAbsent(entity, index, code, prompter); !s) return s;

    const int newRecordNo = index.nextRecordNo;
    if (Status s = index.AddIndex(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    ++index.nextRecordNo;
    if (Status s = index.putTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    if (Status s = entity.PutRecord(newRecordNo, asset); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    ++entity.control.recordCount;
    if (Status s = entity.PutControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    if (recordNo) *recordNo = newRecordNo;
    if (index.addedLevel() >= kRebuildAtLevel) return rebuildIndex(entity, prompter);
    return Status::success();
}

Status addAssets(Entity& entity, std::vector<Asset>& assets, Prompter& prompter,
                 std::vector<int>* recordNos, std::size_t* refusedAt) {
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = readyToAdd(entity, index, prompter); !s) return s;
    std::set<std::string> batch;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        const std::string& code = assets[i].assetCode;
        Status s = newCodeRefusal(code);
        if (s && !batch.insert(padKey(code)).second) s = refused("This Code Already Exist");
        if (s) s = newCodeAbsent(entity, index, code, prompter);
        if (!s) {
            if (refusedAt && s.error == errors::refused) *refusedAt = i;
            return s;
        }
    }
    const int count = static_cast<int>(assets.size());
    const int first = entity.control.recordCount + 1;
    const int limit = entity.settings().keyCodes.limit;
    if (count > limit - entity.control.recordCount)
        return refused("Too Many Assets - the register can hold at most " + std::to_string(limit) +
                       " assets");
    if (recordNos) recordNos->clear();

    if (count <= kAdditionsBeforeRebuild) {
        for (Asset& asset : assets) {
            int recordNo = 0;
            if (Status s = addAsset(entity, asset, prompter, &recordNo); !s) return s;
            if (recordNos) recordNos->push_back(recordNo);
        }
        return Status::success();
    }
    // Added one by one, keys in code order would make the tree deeper than a
    // search can follow: the records go in first, then one rebuild indexes
    // them in a random order.
    for (int i = 0; i < count; ++i) {
        if (Status s = entity.PutRecord(first + i, assets[static_cast<std::size_t>(i)]); !s)
            return showFailure(prompter, MessageKind::Error, std::move(s));
    }
    entity.control.recordCount += count;
    if (Status s = entity.PutControl(); !s) {
        entity.control.recordCount -= count;
        return showFailure(prompter, MessageKind::Error, std::move(s));
    }
    // The index counts the new records too, so the rebuild does not ask for the count.
    index.nextRecordNo = entity.control.recordCount + 1;
    if (Status s = index.putTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    if (Status s = rebuildIndex(entity, prompter); !s) return s;
    if (recordNos)
        for (int i = 0; i < count; ++i) recordNos->push_back(first + i);
    return Status::success();
}

Status findAssetToDelete(Entity& entity, const std::string& code, Prompter& prompter, int& recordNo,
                         Asset& asset) {
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    KeySearch result = KeySearch::Failed;
    Asset found;
    Status s = lookUpToDelete(entity, index, code, prompter, found, &result);
    if (!s) {
        if (result != KeySearch::NotFound) return s;
        prompter.beep();
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    }
    recordNo = index.foundRecordNo;
    asset = found;
    return Status::success();
}

std::string deleteQuestion(const std::string& code) {
    return "Delete Code " + code + " from Index";
}

Status deleteAsset(Entity& entity, const std::string& code, Prompter& prompter) {

    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    Asset current;
    if (Status s = lookUpToDelete(entity, index, code, prompter, current); !s) return s;
    const int deletedRecordNo = index.foundRecordNo;

    if (Status s = index.indexDelete(code); !s) {
        s = showFailure(prompter, MessageKind::Warning, std::move(s));
        // A fault leaves the key removed: the records can still be moved and
        // the closing rebuild repairs the tree.
        if (!index.indexFault()) {
            repairIndex(entity, prompter);
            return s;
        }
    }

    const int lastRecordNo = entity.control.recordCount;
    if (deletedRecordNo != lastRecordNo) {
        Asset moved;
        Status s = entity.GetRecord(lastRecordNo, moved);
        if (s) s = entity.PutRecord(deletedRecordNo, moved);
        if (!s) {
            // Nothing has left the record file yet; the rebuild restores the key.
            s = showFailure(prompter, MessageKind::Error, std::move(s));
            repairIndex(entity, prompter);
            return s;
        }
        const KeySearch movedResult = searchCode(index, moved.assetCode, prompter);
        Status repointed = movedResult == KeySearch::Found
                               ? index.setFoundRecordNo(deletedRecordNo)
                               : Status::failure(errors::illegalCall,
                                                 "Record Deletion Failure -" +
                                                     std::to_string(searchNumber(movedResult)) +
                                                     "\nIndex Needs Re_Building");
        if (!repointed) prompter.message(MessageKind::Warning, repointed.message);
        current = moved;
    }
    // The old last record stays in the file, marked, until the file is compressed.
    current.assetCode = kDeletedCode;
    if (Status s = entity.PutRecord(lastRecordNo, current); !s)
        prompter.message(MessageKind::Error, s.message);

    index.nextRecordNo = lastRecordNo;
    --entity.control.recordCount;
    if (Status s = index.putTreeControl(); !s) prompter.message(MessageKind::Warning, s.message);
    if (Status s = entity.PutControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    return rebuildIndex(entity, prompter);
}

Status changeAssetCode(Entity& entity, const std::string& oldCode, const std::string& newCode,
                       Prompter& prompter) {
    if (newCode.size() > static_cast<std::size_t>(kAssetCodeLength))
        return refused("Code must be <= 8 Characters");
    if (newCode == oldCode) return refused("Enter a Different Code if you want to Edit");
    if (isBlank(newCode)) return refused("Blank Key");
    if (std::string problem = assetCodeCharacterProblem(newCode); !problem.empty())
        return refused(std::move(problem));

    if (Status s = entity.GetControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));

    KeySearch result = searchCode(index, newCode, prompter);
    if (result == KeySearch::Found) return refused("This Code Already Exist");
    if (result != KeySearch::IndexEmpty && result != KeySearch::NotFound)
        return indexCorrupted(entity, prompter, kCorruptedReIndex);
    Asset asset;
    result = searchCode(index, oldCode, prompter);
    if (result != KeySearch::Found || !foundRecordHolds(entity, index, oldCode, asset))
        return indexCorrupted(entity, prompter, kCorruptedReIndex);
    const int recordNo = index.foundRecordNo;

    if (Status s = index.indexDelete(oldCode); !s) {
        s = showFailure(prompter, MessageKind::Warning, std::move(s));
        if (!index.indexFault()) {
            repairIndex(entity, prompter);
            return s;
        }
    }
    result = searchCode(index, newCode, prompter);
    if (result != KeySearch::IndexEmpty && result != KeySearch::NotFound)
        return indexCorrupted(entity, prompter, kCorruptedReIndex);
    // The new key leads to the same record; the next free number stays.
    const int nextRecordNo = index.nextRecordNo;
    index.nextRecordNo = recordNo;
    Status added = index.AddIndex();
    index.nextRecordNo = nextRecordNo;
    if (!added) {
        added = showFailure(prompter, MessageKind::Warning, std::move(added));
        repairIndex(entity, prompter);
        return added;
    }
    if (Status s = index.putTreeControl(); !s) prompter.message(MessageKind::Warning, s.message);

    asset.assetCode = newCode;
    if (Status s = entity.PutRecord(recordNo, asset); !s) {
        // The rebuild puts the old code back in the index.
        s = showFailure(prompter, MessageKind::Error, std::move(s));
        repairIndex(entity, prompter);
        return s;
    }
    return rebuildIndex(entity, prompter);
}

Status checkIndexOnClosing(Entity& entity, Prompter& prompter) {
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s)
        return showFailure(prompter, MessageKind::Warning, std::move(s));
    if (index.nextRecordNo != entity.control.recordCount + 1) {
        prompter.message(MessageKind::Information, kNumbersDiffer);
        if (Status s = rebuildIndex(entity, prompter); !s) return s;
    }
    if (Status s = entity.PutControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    return Status::success();
}

} // namespace vardelin
