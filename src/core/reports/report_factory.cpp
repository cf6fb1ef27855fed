#include "reports/report_factory.h"

#include "reports/asset_listing.h"
#include "reports/calculation_analysis.h"
#include "reports/capital_profits.h"
#include "reports/depreciation_schedule.h"
#include "reports/journal_entries.h"
#include "reports/ledger_listings.h"
#include "reports/movement_report.h"

namespace vardelin {

std::unique_ptr<ReportGenerator> makeReportGenerator(int reportNo, ReportContext& context) {
    switch (reportNo) {
    case 1:
        return std::make_unique<DepreciationScheduleGenerator>(context);
    case 2:
        return std::make_unique<AssetListingGenerator>(context, kListAssetsReport);
    case 3:
        return std::make_unique<EntityListingGenerator>(context);
    case 4:
        return std::make_unique<MovementReportGenerator>(context);
    case 5:
        return std::make_unique<JournalEntriesGenerator>(context);
    case 6:
        return std::make_unique<CapitalProfitsGenerator>(context);
    case 7:
        return std::make_unique<CalculationAnalysisGenerator>(context,
                                                              context.options.analysisAssetCode);
    case 8:
        return std::make_unique<FamiliarisationGenerator>(context.settings, context.prompter);
    case 9:
        return std::make_unique<KeyListingGenerator>(context, context.options.keyListingCount);
    case 10:
        return std::make_unique<AssetListingGenerator>(context, kOtherDetailsReport);
    default:
        return nullptr;
    }
}

} // namespace vardelin
