/*
 * Maps a report number to the object that generates that report, each one built over the caller's
 * context. The caller gets sole ownership through the unique_ptr, and a PageBuffer reaches the
 * generator only through setGenerator.
 */
#include "reports/report_factory.h"

#include "reports/asset_listing.h"
#include "reports/calculation_analysis.h"
#include "reports/capital_profits.h"
#include "reports/depreciation_schedule.h"
#include "reports/journal_entries.h"
#include "reports/ledger_listings.h"
#include "reports/movement_report.h"

namespace vardelin {

std::unique_ptr<ReportGenerator> makeReportGenerator(ReportNo reportNo, ReportContext& context) {
    switch (reportNo) {
    case ReportNo::DepreciationSchedule:
        return std::make_unique<DepreciationScheduleGenerator>(context);
    case ReportNo::ListAssets:
        // One generator class serves both the asset listing and the other-details report, and the
        // number passed in tells it which one to produce.
        return std::make_unique<AssetListingGenerator>(context, ReportNo::ListAssets);
    case ReportNo::ListEntities:
        return std::make_unique<EntityListingGenerator>(context);
    case ReportNo::Movement:
        return std::make_unique<MovementReportGenerator>(context);
    case ReportNo::Journals:
        return std::make_unique<JournalEntriesGenerator>(context);
    case ReportNo::CapitalProfits:
        return std::make_unique<CapitalProfitsGenerator>(context);
    case ReportNo::CalculationAnalysis:
        // The calculation analysis covers the single asset whose code the selection window put in
        // the options.
        return std::make_unique<CalculationAnalysisGenerator>(context,
                                                              context.options.analysisAssetCode);
    case ReportNo::Familiarisation:
        // Unlike the others, this generator receives only the settings and the prompter, not the
        // whole context.
        return std::make_unique<FamiliarisationGenerator>(context.settings, context.prompter);
    case ReportNo::KeyListing:
        return std::make_unique<KeyListingGenerator>(context, context.options.keyListingCount);
    case ReportNo::OtherDetails:
        return std::make_unique<AssetListingGenerator>(context, ReportNo::OtherDetails);
    // Any other number, ReportNo::None included, gives nullptr, so a caller must check the result
    // before handing it to a buffer.
    default:
        return nullptr;
    }
}

} // namespace vardelin
