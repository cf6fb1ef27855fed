#pragma once
// The asset listings: List Assets (report 2), one line per asset or a detail
// block with the tax and book figures, and the Other Details Report (report
// 10), one line per asset with its acquisition date, cost and one chosen
// other detail. Grouped like the other reports, never subtotalled.
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_groups.h"
#include "reports/sweeping_generator.h"

#include <memory>
#include <string>
#include <string_view>

namespace vardelin {

class AssetListingGenerator : public SweepingGenerator {
public:
    // reportNo: ListAssets or OtherDetails.
    AssetListingGenerator(ReportContext& context, ReportNo reportNo);

    void setup(PageBuffer& buffer) override;

private:
    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void processAsset(Asset& asset) override;
    void listLine(const Asset& asset);
    void detailBlock(const Asset& asset);
    void otherDetailsLine(const Asset& asset);

    // GroupWriter
    void closeGroup(GroupKind, int, bool) override {} // no subtotals in a listing

    ReportNo reportNo_;
    ReportGroups groups_;
};

} // namespace vardelin
