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

inline constexpr int kListAssetsReport = 2;
inline constexpr int kOtherDetailsReport = 10;

class AssetListingGenerator : public SweepingGenerator, private GroupWriter {
public:
    // reportNo: kListAssetsReport or kOtherDetailsReport.
    AssetListingGenerator(ReportContext& context, int reportNo);

    void setup(PageBuffer& buffer) override;

private:
    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void processAsset(Asset& asset) override;
    bool selectionEnded(PageBuffer& buffer) override;
    void listLine(const Asset& asset);
    void detailBlock(const Asset& asset);
    void otherDetailsLine(const Asset& asset);

    void writeLine(std::string_view text);
    // GroupWriter
    void writeGroupLine(std::string_view text) override { writeLine(text); }
    void writeGroupPageBreak() override;
    void closeGroup(GroupKind, int, bool) override {} // no subtotals in a listing

    int reportNo_;
    ReportGroups groups_;
};

} // namespace vardelin
