#pragma once
// One asset over the report period, as the generators that print its figures
// read it: its depreciation in the report's book, and whether the period and
// the run options leave it out.
#include "engine/depreciation.h"
#include "reports/report_options.h"

namespace vardelin {

// Calculates `asset` in `book` over the engine's period, clearing first the
// results the engine sets only for some assets. False when the asset has no
// depreciation date: the engine then leaves the previous asset's results,
// status included, so no rule that reads them can apply.
bool calculateAssetPeriod(DepreciationEngine& engine, Book book, Asset& asset,
                          const Control& control);

// Sold before the period, starting after it, or not the additions or
// disposals the options ask for.
bool leftOutOfPeriod(const ReportOptions& options, PeriodStatus status);
// As leftOutOfPeriod, and also an asset with nothing written down at either
// end of the period when zero balances are not printed.
bool leftOutOfListing(const ReportOptions& options, const DepreciationResult& r);

} // namespace vardelin
