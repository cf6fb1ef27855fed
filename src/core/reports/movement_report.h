#pragma once
// The asset movement report (report 4): per asset the opening balance,
// additions, disposals, current depreciation and closing balance of the
// chosen book over the report period, with group subtotals and a grand
// total, and, as a second section, the disposal analysis of the assets sold
// in the period. Pulled by the page buffer a few lines at a time.
#include "engine/depreciation.h"
#include "reports/asset_sweep.h"
#include "reports/movement_columns.h"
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

    // Totals indexed by the columns' numbers: MovementColumn (1 to 10) in the
    // movement section, DisposalColumn (1 to 6) in the disposal analysis, and
    // 11 for the luxury excess.
    static constexpr std::size_t kLuxuryTotal = kMovementFields.size() + 1;
    static constexpr std::size_t kTotalCount = kLuxuryTotal + 1;
    using Totals = std::array<double, kTotalCount>;
    // The grand totals of the movement section, kept once the report is done.
    const Totals& movementGrandTotals() const { return movementGrand_; }

private:
    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void startSection();
    bool endSection();
    void processAsset(Asset& asset) override;
    bool selectionEnded(PageBuffer& buffer) override;
    void movementLines(const Asset& asset);
    void movementBalancingChargeLine(PeriodStatus status, double balancingCharge);
    void disposalLines(const Asset& asset);
    bool leftOut(const DepreciationResult& r) const;
    std::string descriptionField(const Asset& asset);
    void addToSlot(std::size_t slot, double value);
    void addToAll(MovementColumn column, double value);
    void addToAll(DisposalColumn column, double value);
    void writeTotalsBlock(std::string_view label, const Totals& totals);
    void luxurySurchargeLines(const Totals& totals);
    // Field widths: negative for whole dollars.
    int width(int withCents) const;
    int width(MovementColumn column) const;
    int width(DisposalColumn column) const;
    std::string amount(double value, MovementColumn column) const;
    std::string amount(double value, DisposalColumn column) const;
    // A disposal analysis amount at its column, plain or in brackets.
    void place(std::string& line, DisposalColumn column, double value) const;
    void placeInBrackets(std::string& line, DisposalColumn column, double value) const;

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
