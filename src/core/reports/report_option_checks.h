#pragma once
// The checks of the Report Options window's "Return to Report" and of the
// Default Answers window's "Accept", in the order the windows run them.
#include "foundation/date_settings.h"
#include "foundation/status.h"
#include "reports/report_options.h"
#include "store/control.h"

#include <string>

namespace vardelin {

inline constexpr const char* kDatesOutOfRange = "Dates out of Range";
inline constexpr const char* kFromCodeBeforeToCode = "From Code before To Code";
inline constexpr const char* kAddedAndDisposedBoth =
    "You cannot have Only Print Added and Only Print Disposed selected simultaneously";

// Whether a range leaves the entity's financial year ("Dates out of Range"):
// figures are worked out within the year only.
bool datesOutOfRange(const std::string& fromDate, const std::string& toDate, const Control& control,
                     const DateSettings& dates);

// The run options: the period within the entity's year, the asset range in
// order, not both "only" options. A From Date after the To Date is not checked.
// A refusal (not shown; the window shows it with the warning icon) names the
// field the focus goes to: fromDate, fromAsset or onlyNewlyDisposed.
Status checkReportOptions(const ReportOptions& options, const Control& control,
                          const DateSettings& dates);

inline constexpr const char* kToBeforeFrom = "To Code Before From Code: Re-enter";

// The entity range of the ledger listing: the To entity may not sort before
// the From entity (codes compared in capitals, as entity files are named
// without regard to case). The refusal names toEntity.
Status checkEntityRange(const ReportOptions& options);

// The same checks on the stored defaults (current period and default asset range).
Status checkDefaultAnswers(const Control& control, const DateSettings& dates);

} // namespace vardelin
