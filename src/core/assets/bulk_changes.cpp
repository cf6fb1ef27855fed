/*
 * Runs bulk changes by walking the key index from the From code to the To code, reading each
 * record and passing it to a visitor that may rewrite it. walkAssetRange handles the walk,
 * progress and stop checks. walkBooksInRange adds the class and cost-centre filter and one pass
 * per kept book. repositionAssetCosts and changeAssetMethod build one DepreciationEngine and run
 * it per book on a copy of the asset; changeClassification only rewrites the class number. Records
 * are written one at a time, so a stop or failure leaves earlier records changed.
 */
#include "assets/bulk_changes.h"

#include "engine/depreciation.h"
#include "foundation/date_entry.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/index_node.h"
#include "store/key_index.h"

#include <cmath>

namespace vardelin {
namespace {

// The refusal is shown as a warning before it is returned.
Status warned(Prompter& prompter, Status refusal) {
    return showFailure(prompter, MessageKind::Warning, std::move(refusal));
}

// An empty code and a single NUL both mean FIRST, and the walk then starts from the empty key.
bool isFirst(const std::string& code) {
    return code.empty() || code == std::string(1, '\0');
}

void show(const ProgressText& progress, const std::string& text) {
    if (progress) progress(text);
}

} // namespace

bool AssetRange::holds(const Asset& asset) const {
    return asset.classificationNo >= fromClass && asset.classificationNo <= toClass &&
           asset.costCentreNo >= fromCostCentre && asset.costCentreNo <= toCostCentre;
}

AssetRange defaultAssetRange(const Control& control) {
    AssetRange r;
    r.fromClass = control.defaultFromClass;
    r.toClass = control.defaultToClass;
    r.fromCostCentre = control.defaultFromCostCentre;
    r.toCostCentre = control.defaultToCostCentre;
    return r;
}

Status walkAssetRange(Entity& entity, const std::string& fromAsset, const std::string& toAsset,
                      Prompter& prompter, const ProgressText& progress,
                      const std::function<Status(int recordNo, Asset& asset)>& visit,
                      const StopCheck& stop) {
    const std::size_t longest = static_cast<std::size_t>(kAssetCodeLength);
    for (const std::string* code : {&fromAsset, &toAsset})
        if (Status s = checkRangeCode(*code); !s) return warned(prompter, std::move(s));
    // std::string compares characters as unsigned, so the single 0xFF character ranks above any
    // code that starts with another byte and the walk runs to the index's end.
    const std::string last = toAsset.empty() ? std::string(1, '\xFF') : toAsset;

    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s) return s;
    IndexWalk walk = index.listIndex(isFirst(fromAsset) ? std::string() : fromAsset);
    std::string key;
    int recordNo = 0;
    while (walk.next(key, recordNo)) {
        // Keys are trimmed and cut to the code length before comparing; the first key above the To
        // code ends the walk, so the To code itself is included.
        if (trim(key).substr(0, longest) > last) break;
        // The stop check comes before a record is read, so each record already visited was written
        // in full.
        if (stop && stop()) return Status::cancelled();
        Asset asset;
        if (Status s = entity.GetRecord(recordNo, asset); !s) return s;
        show(progress, "ReCalculating - " + asset.assetCode);
        if (Status s = visit(recordNo, asset); !s) return s;
    }
    // A walk ended by a read error returns that error, and "Finished" is shown only after a clean
    // end.
    if (!walk.status().ok()) return walk.status();
    show(progress, "Finished");
    return Status::success();
}

namespace {

// Numbering starts at 1 and names are trimmed: a name "Plant" at index 2 becomes "3 Plant".
std::vector<std::string> numberedItems(const std::string* names, std::size_t count) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(std::to_string(i + 1) + " " + trim(names[i]));
    return items;
}

} // namespace

std::vector<std::string> classificationItems(const Control& control) {
    return numberedItems(control.classDescription.data(), control.classDescription.size());
}

std::vector<std::string> costCentreItems(const Control& control) {
    return numberedItems(control.costCentreName.data(), control.costCentreName.size());
}

std::string bulkStoppedText(int changedCount) {
    return "Stopped - " + std::to_string(changedCount) +
           " asset(s) changed; the rest are as they were";
}

Status checkRangeCode(const std::string& code) {
    if (code.size() > static_cast<std::size_t>(kAssetCodeLength))
        return Status::failure(errors::refused, kCodeTooLongForRange);
    return Status::success();
}

Status checkValuationDateField(const DateSettings& dates, const Control& control,
                               const std::string& text, std::string* normalised) {
    // A blank passes and leaves *normalised unchanged; both ends of the year are allowed.
    if (isBlank(text)) return Status::success();
    const auto date = enteredDate(dates, text);
    if (!date) return Status::failure(errors::refused, "Invalid Date");
    const std::int32_t day = dayNumber(dates, *date);
    if (day < dayNumber(dates, control.yearStartDate) ||
        day > dayNumber(dates, control.yearEndDate))
        return Status::failure(errors::refused, "Date Must be in Nominated Financial Year");
    if (normalised) *normalised = *date;
    return Status::success();
}

Status checkValuationDate(const DateSettings& dates, const Control& control,
                          const std::string& text) {
    if (isBlank(text)) return Status::failure(errors::refused, "Invalid Date");
    if (Status s = checkValuationDateField(dates, control, text); !s) return s;
    // The field check above has already shown the text parses. The year start itself is refused,
    // so the earliest valuation date is the day after it.
    if (dayNumber(dates, *enteredDate(dates, text)) <= dayNumber(dates, control.yearStartDate))
        return Status::failure(errors::refused, "Date Must be later than Year Start Date");
    return Status::success();
}

namespace {

// The walk of reposition and change of method: every asset of the range that
// passes its filters gets one pass for each book the register keeps.
Status walkBooksInRange(Entity& entity, const AssetRange& range, Prompter& prompter,
                        const ProgressText& progress,
                        const std::function<Status(Book book, int recordNo, Asset& asset)>& pass,
                        int* changedCount, const StopCheck& stop) {
    const Control& control = entity.control;
    return walkAssetRange(
        entity, range.fromAsset, range.toAsset, prompter, progress,
        [&](int recordNo, Asset& asset) -> Status {
            // Assets outside the class or cost-centre bounds are neither written nor counted.
            if (!range.holds(asset)) return Status::success();
            if (keepsTax(control.registerType))
                if (Status s = pass(Book::Tax, recordNo, asset); !s) return s;
            if (keepsBook(control.registerType))
                if (Status s = pass(Book::BookValue, recordNo, asset); !s) return s;
            // Assets are counted, not passes, and only after every kept book's pass succeeded.
            if (changedCount) ++*changedCount;
            return Status::success();
        },
        stop);
}

} // namespace

Status repositionAssetCosts(Entity& entity, const std::string& valuationDate,
                            const AssetRange& range, Prompter& prompter,
                            const ProgressText& progress, int* changedCount,
                            const StopCheck& stop) {
    if (changedCount) *changedCount = 0;
    const DateSettings& dates = entity.settings().dates;
    const Control& control = entity.control;
    // A blank date becomes the year start, which checkValuationDate refuses as not later than that
    // start, so a blank entry is warned with that message.
    const std::string text = isBlank(valuationDate) ? control.yearStartDate : valuationDate;
    if (Status s = checkValuationDate(dates, control, text); !s)
        return warned(prompter, std::move(s));
    const std::string valuation = *enteredDate(dates, text);

    DepreciationEngine engine(dates);
    engine.periodStartDate = control.yearStartDate;
    // Valuation on day number 200 ends the period on day 199, and that day's closing WDV becomes
    // the new cost.
    engine.periodEndDate = dateFromDayNumber(dates, dayNumber(dates, valuation) - 1);

    // Each book's pass writes the record with the valuation date as the
    // acquisition date; the book pass still sees the former acquisition date.
    auto pass = [&](Book book, int recordNo, Asset& asset) -> Status {
        Asset scratch = asset; // the engine may round the sale price in place
        engine.calculateDepreciation(book, kModeNormal, scratch, control);
        // Without a depreciation date the engine keeps the previous asset's
        // figures; this book is left as it is.
        if (engine.result.noDepreciationDate != 0) return Status::success();
        const double wdv = engine.result.closingWdv;
        if (book == Book::Tax) {
            asset.taxDepreciationDate = valuation;
            // Clearing the original WDV leaves the new cost alone to carry the value from the
            // valuation date.
            asset.taxOriginalWdv = 0;
            asset.taxCost = wdv;
        } else {
            asset.bookDepreciationDate = valuation;
            asset.bookOriginalWdv = 0;
            asset.bookCost = wdv;
        }
        const std::string former = asset.acquisitionDate;
        asset.acquisitionDate = valuation;
        // After the tax pass, the record already holds the new tax cost, so a failing book pass
        // leaves the tax change written on its own.
        Status s = entity.PutRecord(recordNo, asset);
        asset.acquisitionDate = former;
        return s;
    };

    return walkBooksInRange(entity, range, prompter, progress, pass, changedCount, stop);
}

Status changeAssetMethod(Entity& entity, float rate, Method method, const AssetRange& range,
                         Prompter& prompter, const ProgressText& progress,
                         const ProgressText& iteration, int* changedCount, const StopCheck& stop) {
    if (changedCount) *changedCount = 0;
    // The method is checked before any record is read, and the refusal is not shown.
    if (method != Method::PrimeCost && method != Method::DiminishingValue)
        return Status::failure(errors::refused, "The depreciation type must be 1 (prime cost) or 2 "
                                                "(diminishing value)");
    const DateSettings& dates = entity.settings().dates;
    const Control& control = entity.control;
    DepreciationEngine engine(dates);
    setYearRange(engine, control);

    // The new rate and method are set before the engine runs, so the calculation and the WDV
    // comparison both use them.
    auto pass = [&](Book book, int recordNo, Asset& asset) -> Status {
        const bool tax = book == Book::Tax;
        (tax ? asset.taxRate : asset.bookRate) = rate;
        (tax ? asset.taxMethod : asset.bookMethod) = method;
        Asset scratch = asset; // the engine may round the sale price in place
        engine.calculateDepreciation(book, kModeNormal, scratch, control);
        // Without a depreciation date there is nothing to search from, and
        // the engine's start day is the previous asset's.
        if (engine.result.noDepreciationDate == 0) {
            // A smaller difference keeps the start day the engine found with the new method.
            if (std::fabs(engine.result.wdvDifference) >= kWdvTolerance)
                searchStartDayBulk(engine, book, scratch, control, dates, iteration);
            (tax ? asset.taxDepreciationDate : asset.bookDepreciationDate) =
                dateFromDayNumber(dates, engine.result.depStartDay);
        }
        // An asset without a depreciation date is still written, with only its rate and method
        // changed.
        return entity.PutRecord(recordNo, asset);
    };

    return walkBooksInRange(entity, range, prompter, progress, pass, changedCount, stop);
}

Status changeClassification(Entity& entity, int originalClass, int newClass,
                            const std::string& fromAsset, const std::string& toAsset,
                            Prompter& prompter, const ProgressText& progress, int* changedCount,
                            const StopCheck& stop) {
    if (changedCount) *changedCount = 0;
    if (originalClass < 1 || originalClass > 20 || newClass < 1 || newClass > 20)
        return Status::failure(errors::refused, "Classifications are numbered 1 to 20");
    return walkAssetRange(
        entity, fromAsset, toAsset, prompter, progress,
        [&](int recordNo, Asset& asset) -> Status {
            // Only the From and To codes bound this walk; the class and cost-centre bounds of
            // AssetRange play no part.
            if (asset.classificationNo != originalClass) return Status::success();
            asset.classificationNo = static_cast<std::int16_t>(newClass);
            if (changedCount) ++*changedCount;
            return entity.PutRecord(recordNo, asset);
        },
        stop);
}

} // namespace vardelin
