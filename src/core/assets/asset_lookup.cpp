/*
 * Finds one asset by its code through the entity's key index and reads its record, returning the
 * first failing step's status. Only a code missing from the index is warned about with a beep;
 * every other failure comes back unshown.
 */
#include "assets/asset_lookup.h"

#include "store/key_index.h"

namespace vardelin {

Status findAssetByCode(Entity& entity, const std::string& code, Prompter& prompter, int& recordNo,
                       Asset& asset) {
    const std::string notThere = "Code " + code + " Does NOT Exist";
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s) return s;
    const Result<KeySearch> searched = index.keySearch(code);
    if (!searched) return searched.status();
    const KeySearch result = *searched;
    if (result == KeySearch::NotFound) {
        prompter.beep();
        return showFailure(prompter, MessageKind::Warning,
                           Status::failure(errors::refused, notThere));
    }
    if (result != KeySearch::Found) return Status::failure(errors::refused, notThere);
    // Read into a local copy, so recordNo and asset change only after a successful read.
    Asset read;
    if (Status s = entity.GetRecord(index.foundRecordNo, read); !s) return s;
    recordNo = index.foundRecordNo;
    asset = read;
    return Status::success();
}

} // namespace vardelin
