/*
 * Applies the asset window's rules that do not depend on widgets, using the entity's key index,
 * asset records and control settings, and reaching the user only through the Prompter. A typed
 * code is looked up in the index and ends in one CodeEntry outcome: an existing record read, a
 * cleared asset for a new code, a refusal, or an index rebuild. Leaving a new asset's cost fills
 * that book's depreciation date and rate, with the half-year date offered on top. A code change
 * repeats until changeAssetCode accepts one or the user gives up.
 */
#include "assets/asset_editor.h"

#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/asset_code.h"
#include "store/asset_protocols.h"
#include "store/index_node.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"

#include <algorithm>

namespace vardelin {
namespace {

// A day of the half-year offer: half of a 365-day year before the year's end.
constexpr int kHalfYearDays = 182;

// Beeps, warns and gives Refused, so a refused code leaves the caller's asset and recordNo as they
// were.
CodeEntry refuse(Prompter& prompter, const std::string& text) {
    prompter.beep();
    prompter.message(MessageKind::Warning, text);
    return CodeEntry::Refused;
}

// Returns IndexRebuilt even when the rebuild failed, so the caller cannot tell the two apart from
// this value.
CodeEntry rebuildDamagedIndex(Entity& entity, Prompter& prompter) {
    prompter.message(MessageKind::Error, "Index Corrupted\nReIndex will be done");
    (void)rebuildIndex(entity, prompter); // a failure has been shown
    return CodeEntry::IndexRebuilt;
}

// Any book other than Tax selects the book-value date; the reference lets callers read and assign
// the date in one place.
std::string& depreciationDateOf(Asset& asset, Book book) {
    return book == Book::Tax ? asset.taxDepreciationDate : asset.bookDepreciationDate;
}

} // namespace

CodeEntry enterAssetCode(Entity& entity, const std::string& code, Prompter& prompter, Asset& asset,
                         int& recordNo) {
    // Length is checked before the characters and before the index is opened, so an overlong code
    // touches no file.
    if (code.size() > static_cast<std::size_t>(kAssetCodeLength))
        return refuse(prompter, "Code is too Long must be <= " + std::to_string(kAssetCodeLength) +
                                    " characters");
    if (std::string problem = assetCodeCharacterProblem(code); !problem.empty())
        return refuse(prompter, problem);

    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    // A control that cannot be read is only warned about and refused, with no rebuild, unlike a
    // failed search below.
    if (Status s = index.getTreeControl(); !s) {
        prompter.message(MessageKind::Warning, s.message);
        return CodeEntry::Refused;
    }
    const Result<KeySearch> searched = index.keySearch(code);
    if (!searched) {
        prompter.message(MessageKind::Warning, searched.status().message);
        return rebuildDamagedIndex(entity, prompter);
    }
    switch (*searched) {
    case KeySearch::Found: {
        const int found = index.foundRecordNo;
        // A record number outside 1 to the record count points past the data file, so the index is
        // treated as damaged instead of being read from.
        if (found < 1 || found > entity.control.recordCount)
            return rebuildDamagedIndex(entity, prompter);
        // A local copy means a failed read leaves the caller's asset and recordNo untouched.
        Asset read;
        if (Status s = entity.GetRecord(found, read); !s) {
            prompter.message(MessageKind::Error, s.message);
            return CodeEntry::Refused;
        }
        asset = read;
        recordNo = found;
        return CodeEntry::Existing;
    }
    // An empty index is handled like a missing code, so an entity's first asset goes through the
    // same new-code question.
    case KeySearch::IndexEmpty:
    case KeySearch::NotFound: {
        const std::string question =
            "New Code " + code +
            " - Add to Index\n\nYou will need to enter all data and press Accept key before "
            "record and index is updated.\n\nContinue?";
        // The question defaults to No; recordNo 0 marks an asset not yet written to the data file.
        if (!prompter.askYesNo(MessageKind::Question, question, false)) return CodeEntry::Declined;
        asset = Asset{};
        asset.assetCode = code;
        recordNo = 0;
        return CodeEntry::New;
    }
    case KeySearch::KeyBlank:
        prompter.message(MessageKind::Error, "Blank Key\nMust Delete from Index");
        return rebuildDamagedIndex(entity, prompter);
    default:
        return rebuildDamagedIndex(entity, prompter);
    }
}

std::optional<std::string> halfYearDate(const Asset& asset, const Control& control,
                                        const DateSettings& dates) {
    if (!isValidDate(dates, asset.acquisitionDate)) return std::nullopt;
    const std::int32_t acquired = dayNumber(dates, asset.acquisitionDate);
    const std::int32_t yearStart = dayNumber(dates, control.yearStartDate);
    const std::int32_t yearEnd = dayNumber(dates, control.yearEndDate);
    if (acquired < yearStart || acquired > yearEnd) return std::nullopt;
    // Counts back from the year's end: a year ending on day number 730 gives day 548.
    return dateFromDayNumber(dates, yearEnd - kHalfYearDays);
}

bool offerHalfYearDate(Asset& asset, Book book, const Control& control, const DateSettings& dates,
                       Prompter& prompter) {
    const std::optional<std::string> proposed = halfYearDate(asset, control, dates);
    std::string& date = depreciationDateOf(asset, book);
    // Asked once: a date that already is the half-year date is not offered again.
    if (!proposed || date == *proposed) return false;
    const std::string question =
        "If acquiring Asset in Current Year, then you are eligible to 50% of full year's "
        "depreciation\nDo you want to set Depreciation Date as " +
        *proposed + "\n\nThis is equivalent to 50% of 1st Year's Depreciation";
    // The offer defaults to No; only a Yes changes the date.
    if (!prompter.askYesNo(MessageKind::Warning, question, false)) return false;
    date = *proposed;
    return true;
}

void leaveNewAssetCost(Asset& asset, Book book, bool pooled, const Control& control,
                       const DateSettings& dates, Prompter& prompter) {
    // The acquisition date is copied first, so an accepted half-year offer replaces it and a
    // declined one leaves it.
    if (!isBlank(asset.acquisitionDate)) depreciationDateOf(asset, book) = asset.acquisitionDate;
    if (pooled) offerHalfYearDate(asset, book, control, dates, prompter);
    const bool tax = book == Book::Tax;
    const bool kept = tax ? keepsTax(control.registerType) : keepsBook(control.registerType);
    float& rate = tax ? asset.taxRate : asset.bookRate;
    // A positive rate is kept, and a book the register does not keep is left alone.
    if (rate > 0 || !kept) return;
    const auto& rates = tax ? control.classTaxRate : control.classBookRate;
    const int last = static_cast<int>(rates.size());
    // With 20 class rates, classification 0 takes rate 1 and classification 25 takes rate 20.
    rate = static_cast<float>(
        rates[std::size_t(std::clamp<int>(asset.classificationNo, 1, last) - 1)]);
}

Status checkPrivateUse(double percent) {
    if (percent < 0 || percent > 100)
        return Status::failure(errors::refused, "Amount must be >=% and <=100%");
    return Status::success();
}

Status AssetAdditions::added(Entity& entity, Prompter& prompter) {
    // With a limit of N, the first N additions pass and the (N+1)th starts the rebuild.
    if (++count_ <= kAdditionsBeforeRebuild) return Status::success();
    // The count restarts before the rebuild, so a failed rebuild does not retry on the next
    // addition.
    count_ = 0;
    return rebuildIndex(entity, prompter);
}

Status editAssetCode(Entity& entity, const std::string& oldCode, Prompter& prompter,
                     std::string* newCode) {
    while (true) {
        const std::optional<std::string> answer =
            prompter.input("Edit Code", "Enter New Code", oldCode);
        if (!answer || answer->empty()) return Status::cancelled();
        Status s = changeAssetCode(entity, oldCode, *answer, prompter);
        if (s) {
            if (newCode) *newCode = *answer;
            return s;
        }
        // Other errors, and refusals already shown, end the loop; an unshown refusal is shown and
        // oldCode is proposed again.
        if (s.error != errors::refused || s.shown) return s;
        prompter.beep();
        prompter.message(MessageKind::Warning, s.message);
    }
}

} // namespace vardelin
