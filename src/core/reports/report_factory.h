#pragma once
// The generator behind each report number.
#include "reports/page_buffer.h"
#include "reports/report_context.h"

#include <memory>

namespace vardelin {

// The generator of report reportNo over the context (which must outlive it),
// or nullptr for a number that has no report here.
std::unique_ptr<ReportGenerator> makeReportGenerator(ReportNo reportNo, ReportContext& context);

} // namespace vardelin
