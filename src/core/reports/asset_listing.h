#pragma once
// The asset listings: List Assets (report 2), one line per asset or a detail
// block with the tax and book figures, and the Other Details Report (report
// 10), one line per asset with its acquisition date, cost and one chosen
// other detail. Grouped like the other reports, never subtotalled.
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_groups.h"

#include <memory>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr int kListAssetsReport = 2;
inline constexpr int kOtherDetailsReport = 10;

class AssetListingGenerator : public ReportGenerator, private GroupWriter {
public:
    // reportNo: kListAssetsReport or kOtherDetailsReport.
    AssetListingGenerator(ReportContext& context, int reportNo);

    void setup(PageBuffer& buffer) override;
    void body(PageBuffer& buffer) override;

private:
    void start(PageBuffer& buffer);
    void fillHeaders(PageBuffer& buffer) const;
    void processAsset(const Asset& asset);
    void listLine(const Asset& asset);
    void detailBlock(const Asset& asset);
    void otherDetailsLine(const Asset& asset);
    void showFileError(const Status& status);

    void writeLine(std::string_view text);
    // GroupWriter
    void writeGroupLine(std::string_view text) override { writeLine(text); }
    void writeGroupPageBreak() override;
    void closeGroup(GroupKind, int, bool) override {} // no subtotals in a listing

    ReportContext& context_;
    int reportNo_;
    PageBuffer* buffer_ = nullptr;
    std::unique_ptr<AssetSweep> sweep_;
    ReportGroups groups_;
    int linesThisCall_ = 0;
};

} // namespace vardelin
