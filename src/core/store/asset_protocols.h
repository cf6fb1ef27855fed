#pragma once
// Adding, deleting and recoding an asset: the record file, the control file's
// record count and the index changed together.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/entity.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vardelin {

// A request refused for its content (errors::refused) has changed nothing and
// is not shown: the caller shows it. Every other failure has been shown.

// Adds a new asset under asset.assetCode: its key goes into the index, the
// record is written at the next record number, which goes to *recordNo. A code
// that exists or cannot be a key is refused; a damaged index is rebuilt
// (the asset is then not added). A key that went into a node at
// kRebuildAtLevel or deeper has the index rebuilt at once. Entity files must
// be open.
Status addAsset(Entity& entity, Asset& asset, Prompter& prompter, int* recordNo = nullptr);

// The asset window rebuilds the index after this many additions, so that keys
// added in code order never make the tree deep.
inline constexpr int kAdditionsBeforeRebuild = 50;

// The tree is never rebalanced, and a search follows it 10 levels down. Keys
// added in code order one at a time, each by a command of its own or in
// windows opened again and again, deepen it by a level every 17 keys; no
// count of additions sees them all. So an addition that reaches this level
// rebuilds the index there and then, a level before a search would fail.
inline constexpr int kRebuildAtLevel = 9;

// Adds several new assets at once. Every code is checked first, as addAsset
// checks it and against the others of the batch; a refusal (not shown, its
// position in *refusedAt) adds none of them. Up to kAdditionsBeforeRebuild
// assets are added one by one; a larger batch writes its records and the
// record count and then rebuilds the index once. *recordNos gets the record
// numbers in the order of `assets`.
Status addAssets(Entity& entity, std::vector<Asset>& assets, Prompter& prompter,
                 std::vector<int>* recordNos = nullptr, std::size_t* refusedAt = nullptr);

// The delete window's look-up of the code left in its box, before its
// question. Found: *recordNo and asset get the record. Not in the index: with
// a beep, the warning "Code <code> Does NOT Exist" (shown), also for a code
// longer than any key. An empty index or a blank code: refused, not shown. A damaged index (or a
// key that leads to another asset's record): the error "Index Corrupted" / "Re-Index" (shown) and
// the index is rebuilt.
Status findAssetToDelete(Entity& entity, const std::string& code, Prompter& prompter, int& recordNo,
                         Asset& asset);
// The question asked before a delete, No preselected.
std::string deleteQuestion(const std::string& code);

// Removes an asset: the last record moves into its place, the vacated last
// record is marked deleted, the record count falls by 1, the index is rebuilt.
// A failed or abandoned closing rebuild is this call's failure (shown).
Status deleteAsset(Entity& entity, const std::string& code, Prompter& prompter);

// The closing check of the windows that add or delete assets: when the
// index's next free record number is not the record count + 1, the
// information "Warning: Index and record Numbers Differ" / "You will need to
// ReBuild Index" and a rebuild; then the control file is written.
Status checkIndexOnClosing(Entity& entity, Prompter& prompter);

// Gives an asset a new code; its record number stays; the index is rebuilt,
// and a failed or abandoned rebuild is this call's failure (shown). Refusals come back as
// the message to show ("Code must be <= 8 Characters", "This Code Already Exist", ...).
Status changeAssetCode(Entity& entity, const std::string& oldCode, const std::string& newCode,
                       Prompter& prompter);

} // namespace vardelin
