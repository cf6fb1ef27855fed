#include "reports/report_factory.h"

#include "reports/depreciation_schedule.h"

namespace vardelin {

std::unique_ptr<ReportGenerator> makeReportGenerator(int reportNo, ReportContext& context) {
    switch (reportNo) {
    case 1:
        return std::make_unique<DepreciationScheduleGenerator>(context);
    default:
        return nullptr;
    }
}

} // namespace vardelin
