#pragma once
// The capital profits schedule (report 6): every asset sold in the period for
// more than its cost, with its cost indexed by the CPI between the quarters of
// purchase and sale when it was held for twelve months, and the profit split
// into a taxable part and a part protected by indexation. Pulled by the page
// buffer a few lines at a time.
#include "engine/cpi_table.h"
#include "engine/depreciation.h"
#include "foundation/dates.h"
#include "reports/asset_sweep.h"
#include "reports/capital_profits_columns.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"
#include "reports/report_groups.h"
#include "reports/sweeping_generator.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr int kCapitalProfitsLineWidth = 132;
inline constexpr int kCapitalProfitsFrozenWidth = 42;

// The figures of one sold asset, as its amount line shows them.
struct CapitalProfitFigures {
    double cpiAtPurchase = 0, cpiAtSale = 0; // 0 when the table has no figure
    bool heldTwelveMonths = false;
    double originalCost = 0, indexedCost = 0, salePrice = 0;
    double trueProfit = 0, taxFreeProfit = 0, taxableProfit = 0, cpiProtected = 0;
};

// Indexation frozen by law: sales after the September 1999 quarter are indexed
// only to that quarter, and nothing bought on or after 21 September 1999 is
// indexed at all.
inline constexpr int kFrozenCpiYear = 1999;
inline constexpr int kFrozenCpiQuarter = 3;
inline constexpr CivilDate kFirstUnindexedPurchase{1999, 9, 21};

// Held for twelve months: a sale on the first anniversary counts.
bool heldTwelveMonths(const CivilDate& acquired, const CivilDate& sold);
// The CPI of a year and quarter; 0 for a year the table has no row for.
double cpiFigure(const CpiTable& table, int year, int quarter);
// The indexed cost and the profit split of an asset bought for `cost` and
// sold for `salePrice`; `frozenAt1999` indexes as the law has since 1999.
CapitalProfitFigures capitalProfitFigures(const CpiTable& table, const CivilDate& acquired,
                                          const CivilDate& sold, double cost, double salePrice,
                                          bool exempt, bool frozenAt1999 = false);
// The heading line that names the frozen indexation, with the table's figure
// of the September 1999 quarter and the cut-off date in `dates`' order.
std::string frozenIndexationHeading(const CpiTable& table, const DateSettings& dates);

class CapitalProfitsGenerator : public SweepingGenerator {
public:
    explicit CapitalProfitsGenerator(ReportContext& context);

    void setup(PageBuffer& buffer) override;

    // Totals are indexed by the columns' numbers (CapitalColumn, 1 to 7).
    static constexpr std::size_t kTotalCount = kCapitalFields.size() + 1;
    using Totals = std::array<double, kTotalCount>;
    const Totals& grandTotals() const { return grand_; }

private:
    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void processAsset(Asset& asset) override;
    void addFigures(const CapitalProfitFigures& figures);
    void addToAll(CapitalColumn column, double amount);
    void writeTotalsBlock(std::string_view label, const Totals& totals);
    void finishReport() override;

    std::string amount(double value, CapitalColumn column) const;

    // GroupWriter
    void closeGroup(GroupKind kind, int shown, bool printSubtotal) override;

    DepreciationEngine engine_;
    CpiTable cpi_;
    ReportGroups groups_;
    Book book_ = Book::Tax;
    bool rounding_ = true; // whole-dollar columns
    bool withCodes_ = false;

    Totals grand_{}, classTotals_{}, costCentreTotals_{};
    Totals lastClosed_{};
    bool lastClosedPrinted_ = false;
};

} // namespace vardelin
