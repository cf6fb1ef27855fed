#pragma once
// The depreciation schedule (report 1): one line per asset of the chosen book
// with its memo lines, group subtotals, the grand total with the tax
// private-use adjustments, and the depreciation reconciliation summary as a
// second section. Pulled by the page buffer a few lines at a time.
#include "engine/depreciation.h"
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_groups.h"
#include "reports/schedule_layout.h"
#include "reports/sweeping_generator.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace vardelin {

// The sums the schedule keeps for a group or the whole report: its columns,
// and the adjustments its totals block and reconciliation summary subtract.
struct ScheduleTotals {
    double cost = 0; // cost of the assets held from before the period
    double openingWdv = 0;
    double consideration = 0;    // sale prices
    double profit = 0;           // profits on disposal, balancing charges, capital gains
    double loss = 0;             // losses on disposal
    double additions = 0;        // cost of the additions
    double valueDepreciated = 0; // the value the depreciation is worked on
    double luxuryDisposal = 0;   // luxury-item adjustment to disposals
    double primeCost = 0;        // depreciation, prime cost (and none, written off)
    double diminishing = 0;      // depreciation, diminishing value
    double closingWdv = 0;
    double capitalGains = 0;
    double leaseAdditions = 0;         // accumulated depreciation of leased additions
    double balancingChargeApplied = 0; // balancing charges of sales
    double privateProfit = 0;          // private-use share of profits
    double privateLoss = 0;            // private-use share of losses
    double privatePrimeCost = 0;       // private-use share of prime-cost depreciation
    double privateDiminishing = 0;     // private-use share of diminishing-value depreciation
    double luxuryAdditions = 0;        // luxury excess of the additions
    double chargesOnAdditions = 0;     // balancing charges carried to the additions

    // The total printed in an amount column of the schedule (kColCost ...).
    double column(int scheduleColumn) const;
    bool operator==(const ScheduleTotals&) const = default;
};

class DepreciationScheduleGenerator : public SweepingGenerator {
public:
    explicit DepreciationScheduleGenerator(ReportContext& context);

    void setup(PageBuffer& buffer) override;

    using Totals = ScheduleTotals;
    const Totals& grandTotals() const { return grand_; }

private:
    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void processAsset(Asset& asset) override;
    void writeMemoLines(const Asset& asset);
    void accumulate(const Asset& asset);
    void addToAll(double ScheduleTotals::*total, double amount);
    // A totals block: the totals line, then (tax book) the private-use and
    // balancing-charge memos, the capital gains memo, the net adjustment and,
    // under the grand total, the depreciation claimed.
    void writeTotalsBlock(std::string_view label, Totals work, bool grand);
    void writeTotalsLine(std::string_view label, const Totals& t);
    void writePrivateUseAndCharges(const Totals& t);
    // The profit, loss and depreciation columns less their private-use
    // shares, the balancing charges and the capital gains; the abbreviated
    // layout nets profit with loss and keeps one depreciation column.
    struct NetAdjustment {
        double profit = 0, loss = 0, primeCost = 0, diminishing = 0;
    };
    NetAdjustment netAdjustment(const Totals& t) const;
    void writeNetAdjustment(const NetAdjustment& n);
    void writeDepreciationClaimed(const NetAdjustment& n, const Totals& t);
    static double privateUseTotal(const Totals& t);
    void finishReport() override;
    void writeSummary();

    std::string amount(double value, int column) const;
    std::string bracketedMemo(std::string_view label, double value, bool underAdditions) const;

    // GroupWriter
    void closeGroup(GroupKind kind, int shown, bool printSubtotal) override;

    DepreciationEngine engine_;
    ReportGroups groups_;
    const ScheduleLayout* layout_ = nullptr;
    Book book_ = Book::Tax;
    bool tax_ = true;
    bool rounding_ = true; // whole-dollar columns
    bool roundPrivateUse_ = true;
    bool withCodes_ = false;

    Totals grand_{}, classTotals_{}, costCentreTotals_{};
};

} // namespace vardelin
