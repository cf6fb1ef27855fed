#pragma once
// The asset movement report (report 4): per asset the opening balance,
// additions, disposals, current depreciation and closing balance of the
// chosen book over the report period, with group subtotals and a grand
// total, and, as a second section, the disposal analysis of the assets sold
// in the period. Pulled by the page buffer a few lines at a time.
#include "engine/depreciation.h"
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_groups.h"
#include "reports/sweeping_generator.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

class MovementReportGenerator : public SweepingGenerator {
public:
    explicit MovementReportGenerator(ReportContext& context);

    void setup(PageBuffer& buffer) override;

    // Totals indexed 1 to 10 as the movement columns (the disposal analysis
    // uses 1 to 6) and 11 for the luxury excess.
    static constexpr std::size_t kTotalCount = 12;
    static constexpr std::size_t kLuxuryTotal = 11;
    using Totals = std::array<double, kTotalCount>;
    // The grand totals of the movement section, kept once the report is done.
    const Totals& movementGrandTotals() const { return movementGrand_; }

private:
    using Columns = std::array<std::optional<double>, kTotalCount>;

    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void startSection();
    bool endSection();
    void processAsset(Asset& asset) override;
    bool selectionEnded(PageBuffer& buffer) override;
    void movementLines(const Asset& asset);
    void disposalLines(const Asset& asset);
    bool leftOut(const DepreciationResult& r) const;
    std::string descriptionField(const Asset& asset);
    void addToAll(std::size_t column, double value);
    void writeTotalsBlock(std::string_view label, const Totals& totals);
    int width(std::size_t column) const;
    std::string amount(double value, std::size_t column) const;

    // GroupWriter
    void closeGroup(GroupKind kind, int shown, bool printSubtotal) override;

    DepreciationEngine engine_;
    ReportGroups groups_;
    int section_ = 1;
    bool tax_ = true;
    bool wholeDollars_ = true;
    bool withCodes_ = false;

    Totals grand_{}, classTotals_{}, costCentreTotals_{}, movementGrand_{};
    // The totals of the last group that printed its subtotal, to tell a
    // report of one group, whose grand total would repeat it.
    std::optional<Totals> lastSubtotal_;
    int disposals_ = 0;
};

} // namespace vardelin
