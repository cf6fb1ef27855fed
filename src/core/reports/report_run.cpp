/*
 * Settles a report run before generation. Refusals come first, then the book and sort option are
 * adjusted and checked, then the key-listing count is asked. The sort work file is built last, so
 * any earlier failure or cancellation leaves no sort file behind.
 */
#include "reports/report_run.h"

#include "reports/report_option_checks.h"
#include "reports/sort_index.h"
#include "reports/text_report_writer.h"
#include "store/system_check.h"

namespace vardelin {

// A fixed list of seven reports; any other number, including one with no report, needs no assets.
bool reportNeedsAssets(ReportNo reportNo) {
    using enum ReportNo;
    for (ReportNo n : {DepreciationSchedule, ListAssets, Movement, Journals, CapitalProfits,
                       CalculationAnalysis, OtherDetails})
        if (n == reportNo) return true;
    return false;
}

Status prepareReportRun(ReportNo reportNo, Entity& entity, ReportOptions& options,
                        const SearchParameters& search, Prompter& prompter) {
    if (!findRow(codeTable(reportNo), reportNo))
        return Status::failure(errors::refused, kReportNotAvailable);
    const Control& control = entity.control;
    if (reportNeedsAssets(reportNo) && control.recordCount == 0)
        return Status::failure(errors::refused, kNoAssetsInRegister);

    options.reportBook = reportBookFor(control, options);
    // Forcing no sort happens before the option check and the sort test below, so journals never
    // build a sort file.
    if (reportNo == ReportNo::Journals) options.reportSortOption = kSortNone;
    if (Status s = checkReportOptions(options, control, entity.settings().dates); !s) return s;

    if (reportNo == ReportNo::KeyListing) {
        const std::optional<int> count = askKeyListingCount(entity, prompter);
        if (!count) return Status::cancelled();
        options.keyListingCount = *count;
    }
    if (options.reportSortOption > kSortNone) {
        if (Status s = BuildSortIndex(entity, options, search, prompter); !s) return s;
    }
    return Status::success();
}

} // namespace vardelin
