#pragma once
// Changes to many assets in one run, each over the assets of a code range in
// key order: repositioning costs at a valuation date, a new rate and method
// with the depreciation dates searched again, and a new classification.
#include "engine/back_calculation.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/control.h"
#include "store/entity.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

inline constexpr const char* kCodeTooLongForRange = "Code is longer than 8 Characters. Re-Enter";

// The assets a bulk change works on. Empty codes (or the characters 0 and
// 255) mean FIRST and LAST; classification and cost-centre bounds are included.
struct AssetRange {
    std::string fromAsset, toAsset;
    int fromClass = 1, toClass = 20;
    int fromCostCentre = 1, toCostCentre = 100;

    bool holds(const Asset& asset) const;
};

// FIRST to LAST, with the entity's default classification and cost-centre ranges.
AssetRange defaultAssetRange(const Control& control);

// Walks the index from the From code until a code above the To code, reads
// each record and calls visit with it; progress shows "ReCalculating - "
// and the code, then "Finished". A code longer than 8 characters is refused
// with a warning before anything is read. Stops at the first failure, and
// with cancelled when `stop` says so before a record (the records visited so
// far are whole: a caller may keep them).
Status walkAssetRange(Entity& entity, const std::string& fromAsset, const std::string& toAsset,
                      Prompter& prompter, const ProgressText& progress,
                      const std::function<Status(int recordNo, Asset& asset)>& visit,
                      const StopCheck& stop = {});

// The choices of the classification and cost-centre lists: the number, a
// blank and the description ("3 Motor Vehicles"), numbers from 1.
std::vector<std::string> classificationItems(const Control& control);
std::vector<std::string> costCentreItems(const Control& control);

// What a window says when a bulk change stopped part way: how many assets
// were changed and kept.
std::string bulkStoppedText(int changedCount);

// A From or To Asset box's check on leaving it: a code longer than 8
// characters is refused (not shown).
Status checkRangeCode(const std::string& code);

// The Valuation Date field's check on leaving it: empty is left alone; an
// invalid date or one outside the financial year is refused (not shown).
// *normalised gets the date in display form.
Status checkValuationDateField(const DateSettings& dates, const Control& control,
                               const std::string& text, std::string* normalised = nullptr);

// The valuation date's check: a refusal (not shown) when it may not be used.
Status checkValuationDate(const DateSettings& dates, const Control& control,
                          const std::string& text);

// Makes each asset's WDV at the end of the day before the valuation date its
// new cost (original WDV 0), and the valuation date its acquisition date and
// the depreciation date of each book the register keeps. An empty date is
// the proposed year start, which is refused.
Status repositionAssetCosts(Entity& entity, const std::string& valuationDate,
                            const AssetRange& range, Prompter& prompter,
                            const ProgressText& progress, int* changedCount = nullptr,
                            const StopCheck& stop = {});

// Gives each asset of the range the rate and method (1 prime cost or
// 2 diminishing value) for each book the register keeps and searches its
// depreciation date again when the entered WDV then differs by 2 or more.
// The acquisition date is kept. `iteration` shows the search's progress.
Status changeAssetMethod(Entity& entity, float rate, Method method, const AssetRange& range,
                         Prompter& prompter, const ProgressText& progress,
                         const ProgressText& iteration = {}, int* changedCount = nullptr,
                         const StopCheck& stop = {});

// Moves every asset of the code range in the original classification to the
// new one (both 1 to 20).
Status changeClassification(Entity& entity, int originalClass, int newClass,
                            const std::string& fromAsset, const std::string& toAsset,
                            Prompter& prompter, const ProgressText& progress,
                            int* changedCount = nullptr, const StopCheck& stop = {});

} // namespace vardelin
