/*
 * Checks and saves an asset. The steps run in order: the record number, the amounts, then the
 * brought-forward WDV check, whose cancellation still lets the save go ahead. A new asset is then
 * added, or an existing record is written with the control after it.
 */
#include "assets/asset_accept.h"

#include "assets/asset_checks.h"
#include "store/asset_protocols.h"

#include <string>

namespace vardelin {

Status acceptAsset(Entity& entity, Asset& asset, int& recordNo, Prompter& prompter,
                   const ProgressText& progress) {
    // A recordNo of 0 means a new asset; an existing one runs from 1 to recordCount. With 10
    // records, 0 to 10 are accepted.
    if (recordNo < 0 || recordNo > entity.control.recordCount)
        return Status::failure(errors::badRecordNumber,
                               "No asset at record " + std::to_string(recordNo));
    if (Status s = checkAssetAmounts(asset); !s) return s;
    DepreciationEngine engine(entity.settings().dates);
    Status checked = checkBroughtForwardWdv(engine, asset, entity.control, entity.settings().dates,
                                            prompter, progress);
    // No to the offer saves the asset as it was entered.
    if (!checked && checked.error != errors::cancelled) return checked;

    if (recordNo == 0) return addAsset(entity, asset, prompter, &recordNo);
    Status s = entity.PutRecord(recordNo, asset);
    // The control is written only after the record write succeeds. Either failure is shown, then
    // returned.
    if (s) s = entity.PutControl();
    if (!s) prompter.message(MessageKind::Error, s.message);
    return s;
}

} // namespace vardelin
