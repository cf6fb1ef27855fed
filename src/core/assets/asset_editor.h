#pragma once
// The rules of the asset window ("Add/Edit Assets") that are not about
// widgets: what leaving the code box finds, what leaving a new asset's cost
// fills in, the private-use range, the index rebuild after many additions,
// and the change of code. The command line's add-asset and edit-asset
// follow the same rules through these calls. A new asset starts
// as Asset{}: the values of a cleared asset.
#include "codes/book.h"
#include "foundation/date_settings.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/control.h"
#include "store/entity.h"

#include <optional>
#include <string>

namespace vardelin {

// What leaving the code box came to.
enum class CodeEntry {
    Existing,     // the asset was read: asset and recordNo hold it
    New,          // a new code accepted for entry: asset is cleared, recordNo 0
    Declined,     // No to the new-code question
    Refused,      // the code cannot be used (the warning has been shown)
    IndexRebuilt, // the index was damaged and has been rebuilt
};

// Looks a typed code up. Too long: beep and "Code is too Long must be <= 8
// characters". Not in the index: the question "New Code <code> - Add to
// Index ... Continue?"; Yes gives a cleared asset with this code. A blank key
// ("Blank Key", "Must Delete from Index") or a damaged index ("Index
// Corrupted", "ReIndex will be done") rebuilds the index. Writes only when it
// rebuilds: run it inside a transaction. Entity files must be open.
CodeEntry enterAssetCode(Entity& entity, const std::string& code, Prompter& prompter, Asset& asset,
                         int& recordNo);

// The depreciation date a pooled asset gets when it was acquired in the
// current financial year: the year's end less 182 days (half a year's
// depreciation). Nothing when the acquisition date is not a date or lies
// outside the year.
std::optional<std::string> halfYearDate(const Asset& asset, const Control& control,
                                        const DateSettings& dates);

// The half-year offer for one book of a new, pooled asset acquired in the
// current year: "If acquiring Asset in Current Year, ..."; Yes sets that
// book's depreciation date to halfYearDate. Returns whether it was set.
bool offerHalfYearDate(Asset& asset, Book book, const Control& control, const DateSettings& dates,
                       Prompter& prompter);

// Leaving a book's cost field of a new asset: the book's depreciation date
// becomes the acquisition date (when there is one); a pooled asset gets the
// half-year offer; a rate of 0 or below takes the classification's default
// rate when the register keeps the book.
void leaveNewAssetCost(Asset& asset, Book book, bool pooled, const Control& control,
                       const DateSettings& dates, Prompter& prompter);

// Private use must lie between 0 and 100: else the refusal "Amount must be
// >=% and <=100%" (not shown).
Status checkPrivateUse(double percent);

// Counts the assets a window adds. More than kAdditionsBeforeRebuild since
// it opened, or since the last rebuild, rebuild the index (so keys typed in
// code order never make the tree deep) and start the count again.
class AssetAdditions {
public:
    int count() const { return count_; }
    // After an asset was added; a failed rebuild has been shown.
    Status added(Entity& entity, Prompter& prompter);

private:
    int count_ = 0;
};

// "Edit Code": asks "Enter New Code" (title "Edit Code", proposing oldCode)
// until the code is changed (changeAssetCode) or the answer is empty. Each
// refusal beeps, is shown and asked again. An empty or cancelled answer
// comes back as cancelled. On success *newCode holds the code given.
// Run it inside a transaction.
Status editAssetCode(Entity& entity, const std::string& oldCode, Prompter& prompter,
                     std::string* newCode = nullptr);

} // namespace vardelin
