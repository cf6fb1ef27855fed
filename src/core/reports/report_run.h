#pragma once
// What "Return to Report" does between the selection window and the report:
// the options of the run settled and checked, the number of keys of the key
// listing asked, and the sort work file built. The report windows and the
// command line's report both go through it.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "reports/report_options.h"
#include "store/entity.h"
#include "store/search_match.h"

namespace vardelin {

inline constexpr const char* kNoAssetsInRegister = "No Assets in Register";

// The reports whose menu commands need at least one asset in the register.
bool reportNeedsAssets(ReportNo reportNo);

// Prepares report reportNo over the entity (for reports 3 and 8, which need
// no entity, one that is not open) with the options of its selection:
//  - a number with no report is refused ("Report not available"), and so is
//    a report that needs assets on an empty register;
//  - the book becomes the only book of a one-book register, and journal
//    entries are never sorted;
//  - the run options are checked (checkReportOptions: the refusal names the
//    field, and is not shown);
//  - the key listing asks through the prompter how many records to list
//    (cancelled when the user gives up);
//  - a sorted run builds the sort work file, which the caller deletes with
//    deleteSortIndex when the report is done; a failure to build it comes
//    back not shown.
// On failure the options may be half settled and no sort file is left.
Status prepareReportRun(ReportNo reportNo, Entity& entity, ReportOptions& options,
                        const SearchParameters& search, Prompter& prompter);

} // namespace vardelin
