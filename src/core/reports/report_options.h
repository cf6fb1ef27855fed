#pragma once
// The run options of a report or an export: filled from the entity's stored
// defaults when a selection window opens, changed for one run only, read by
// the asset sweep and the report generators.
#include "codes/report_no.h"
#include "store/asset.h"
#include "store/control.h"
#include "store/search_match.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vardelin {

// Values of reportSortOption.
inline constexpr int kSortNone = 0;
inline constexpr int kSortCostCentreClass = 1;
inline constexpr int kSortClassCostCentre = 2;
inline constexpr int kSortClassOnly = 3;
inline constexpr int kSortCostCentreOnly = 4;

// The texts of the "Sort Options" list, in value order.
const char* sortOptionText(int sortOption);

struct ReportOptions {
    Book reportBook = Book::Tax;
    YesNo reportPrintReconciliation = YesNo::No;
    YesNo reportIncludeAssetCodes = YesNo::No;
    YesNo reportIncludeSubTotals = YesNo::No;
    YesNo reportOnlyNewlyAdded = YesNo::No;
    YesNo reportOnlyNewlyDisposed = YesNo::No;
    YesNo reportPrintZeroWdv = YesNo::Yes;
    YesNo reportShowTodaysDate = YesNo::No;
    YesNo reportNewPagePerCostCentre = YesNo::No;
    std::int16_t reportSortOption = kSortNone;
    std::string periodStartDate, periodEndDate; // the engine's range, display dates
    // The character 0 means FIRST, the character 255 LAST.
    std::string reportFromAsset = std::string(1, '\0');
    std::string reportToAsset = std::string(1, '\xFF');
    std::int16_t reportFromClass = 1, reportToClass = 20;
    std::int16_t reportFromCostCentre = 1, reportToCostCentre = 100;

    // Options of one selection window, set afresh each time it opens.
    bool printDisposalAnalysis = false;
    bool printAcquisitionDate = false;
    bool summaryListOnly = true; // false: the detail listing
    bool includeSoldAssets = false;
    int otherDetailChoice = 0; // 0 serial number ... 6 number of units
    std::string reportFromEntity = std::string(1, '\0');
    std::string reportToEntity = std::string(1, '\xFF');
    std::string analysisAssetCode; // the asset of the calculation analysis
    int keyListingCount = 0;       // records listed by the key listing
    // Capital gains: index to the September 1999 quarter at most, and only
    // what was acquired before 21 September 1999. Off: index to the sale.
    bool indexTo1999 = false;

    // The stored defaults of the entity; the window-only options keep their values.
    static ReportOptions fromControlDefaults(const Control& control);
    // The window-only options as a selection window of this report sets them.
    void startSelectionWindow(ReportNo reportNo);
};

// The book a run reports on: the only book of a one-book register, else the
// one the options chose.
inline Book reportBookFor(const Control& control, const ReportOptions& options) {
    return reportBook(control.registerType, options.reportBook);
}

// An asset bound as its box shows it: the trimmed code, or empty for FIRST
// and LAST (the character 0 or 255, or nothing).
std::string assetBoundShown(const std::string& bound);
// The bound a box's text gives: the trimmed text, or FIRST (the character 0)
// for an empty From box and LAST (the character 255) for an empty To box.
std::string assetBoundFromBox(std::string_view text, bool from);

// The name of a report as its selection window shows it ("Depreciation
// Calculation Analysis" for report 7), centred in 60 characters: it starts at
// column 30 - length / 2, rounded half to even.
std::string selectionReportName(ReportNo reportNo);

// The asset range of the options runs backwards (trimmed codes compared as text).
bool assetRangeReversed(const ReportOptions& options);

// True when the asset is left out by the cost-centre range (only while cost
// centres are active), the classification range or the search (only while
// searching is enabled). The asset-code range is the sweep's business.
bool groupsOrSearchSkipAsset(const Control& control, const ReportOptions& options,
                             const SearchParameters& search, const Asset& asset);

} // namespace vardelin
