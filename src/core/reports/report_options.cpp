/*
 * Builds and reads report run options. It copies an entity's stored defaults into a fresh set and
 * resets the per-window options for one report. It converts asset bounds between their stored form
 * (the character 0 for FIRST, 255 for LAST) and box text, and centres the selection window's
 * report name. It also holds the per-asset cost-centre, classification and search filter the sweep
 * applies.
 */
#include "reports/report_options.h"

#include "foundation/text.h"

#include <algorithm>

namespace vardelin {

const char* sortOptionText(int sortOption) {
    switch (sortOption) {
    case kSortCostCentreClass:
        return "By Cost Centre by Classification";
    case kSortClassCostCentre:
        return "By Classification by Cost Centre";
    case kSortClassOnly:
        return "By Classification only";
    case kSortCostCentreOnly:
        return "By Cost Centre only";
    default:
        // Option 0 and any unknown value both show as no sorting.
        return "No Sorting [Prime Code Only]";
    }
}

ReportOptions ReportOptions::fromControlDefaults(const Control& control) {
    ReportOptions o;
    // Any stored letter but "B" means the tax book.
    o.reportBook = control.defaultBook == Book::BookValue ? Book::BookValue : Book::Tax;
    o.reportPrintReconciliation = control.printReconciliation;
    o.reportIncludeAssetCodes = control.includeAssetCodes;
    o.reportIncludeSubTotals = control.includeSubTotals;
    o.reportOnlyNewlyAdded = control.onlyNewlyAdded;
    o.reportOnlyNewlyDisposed = control.onlyNewlyDisposed;
    o.reportPrintZeroWdv = control.printZeroWdv;
    o.reportShowTodaysDate = control.showTodaysDate;
    o.reportNewPagePerCostCentre = control.newPagePerCostCentre;
    o.reportSortOption = control.defaultSortOption;
    o.periodStartDate = control.currentPeriodStart;
    o.periodEndDate = control.currentPeriodEnd;
    o.reportFromAsset = control.defaultFromAsset;
    o.reportToAsset = control.defaultToAsset;
    o.reportFromClass = control.defaultFromClass;
    o.reportToClass = control.defaultToClass;
    o.reportFromCostCentre = control.defaultFromCostCentre;
    o.reportToCostCentre = control.defaultToCostCentre;
    return o;
}

void ReportOptions::startSelectionWindow(ReportNo reportNo) {
    printDisposalAnalysis = reportNo == ReportNo::Movement;
    printAcquisitionDate = false;
    summaryListOnly = true;
    includeSoldAssets = false;
    otherDetailChoice = 0;
    // The entity range reopens at FIRST to LAST each time the window opens, whatever the last run
    // used.
    reportFromEntity = std::string(1, '\0');
    reportToEntity = std::string(1, '\xFF');
    // Journal entries are never sorted.
    if (reportNo == ReportNo::Journals) reportSortOption = kSortNone;
}

std::string assetBoundShown(const std::string& bound) {
    const std::string code = trim(bound);
    // A trimmed bound equal to the single FIRST or LAST character shows as an empty box, and so
    // does a bound that trims to nothing.
    if (code == std::string(1, '\0') || code == std::string(1, '\xFF')) return {};
    return code;
}

std::string assetBoundFromBox(std::string_view text, bool from) {
    const std::string code = trim(text);
    if (!code.empty()) return code;
    // An empty box gives the widest bound on its side.
    return std::string(1, from ? '\0' : '\xFF');
}

std::string selectionReportName(ReportNo reportNo) {
    std::string name = reportNo == ReportNo::CalculationAnalysis
                           ? std::string("Depreciation Calculation Analysis")
                           : std::string(screenLabel(reportNo));
    // 30 - length / 2 with halves going to the even column.
    const int twice = 60 - static_cast<int>(name.size());
    int column = twice / 2;
    if (twice % 2 != 0 && column % 2 != 0) ++column;
    // A name longer than 58 characters makes column - 1 negative, and max turns that into no
    // leading spaces.
    return padRight(std::string(static_cast<std::size_t>(std::max(column - 1, 0)), ' ') + name, 60);
}

bool assetRangeReversed(const ReportOptions& options) {
    // The codes are compared as plain text with no case folding, unlike the entity range check.
    return trim(options.reportToAsset) < trim(options.reportFromAsset);
}

bool groupsOrSearchSkipAsset(const Control& control, const ReportOptions& options,
                             const SearchParameters& search, const Asset& asset) {
    // The cost-centre range is applied only while cost centres are active, but the classification
    // range always applies. For example, under the default 1 to 20 an asset in classification 21
    // is skipped.
    if (control.costCentresActive == YesNo::Yes &&
        (asset.costCentreNo < options.reportFromCostCentre ||
         asset.costCentreNo > options.reportToCostCentre))
        return true;
    if (asset.classificationNo < options.reportFromClass ||
        asset.classificationNo > options.reportToClass)
        return true;
    // Search filtering applies only when searchEnabled is exactly 1.
    return control.searchEnabled == 1 && searchSkipsAsset(search, asset);
}

} // namespace vardelin
