#pragma once
// Adding, deleting and recoding an asset: the record file, the control file's
// record count and the index changed together.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

// A request refused for its content (errors::refused) has changed nothing and
// is not shown: the caller shows it. Every other failure has been shown.

// Adds a new asset under asset.assetCode: its key goes into the index, the
// record is written at the next record number, which goes to *recordNo. A code
// that exists or cannot be a key is refused; a damaged index is rebuilt
// (the asset is then not added). Entity files must be open.
Status addAsset(Entity& entity, Asset& asset, Prompter& prompter, int* recordNo = nullptr);

// Removes an asset: the last record moves into its place, the vacated last
// record is marked deleted, the record count falls by 1, the index is rebuilt.
Status deleteAsset(Entity& entity, const std::string& code, Prompter& prompter);

// Gives an asset a new code; its record number stays. Refusals come back as
// the message to show ("Code must be <= 8 Characters", "This Code Already Exist", ...).
Status changeAssetCode(Entity& entity, const std::string& oldCode, const std::string& newCode,
                       Prompter& prompter);

} // namespace vardelin
