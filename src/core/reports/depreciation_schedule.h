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

class DepreciationScheduleGenerator : public SweepingGenerator, private GroupWriter {
public:
    explicit DepreciationScheduleGenerator(ReportContext& context);

    void setup(PageBuffer& buffer) override;

    // The book the report is for (kTaxBook or kBookBook): a register of one
    // book uses it whatever the options say.
    static int reportBookOf(const Control& control, const ReportOptions& options);

    // Totals are indexed 1 to 21 as the schedule's columns and adjustments.
    static constexpr std::size_t kTotalCount = 22;
    using Totals = std::array<double, kTotalCount>;
    const Totals& grandTotals() const { return grand_; }

private:
    void start(PageBuffer& buffer) override;
    void fillHeaders(PageBuffer& buffer) const;
    void processAsset(Asset& asset) override;
    bool selectionEnded(PageBuffer& buffer) override;
    bool leftOut(const DepreciationResult& r) const;
    void writeAssetLines(Asset& asset, int method);
    void writeMemoLines(const Asset& asset, int method);
    void accumulate(const Asset& asset, int method);
    void addToAll(std::size_t index, double amount);
    void writeTotalsBlock(std::string_view label, Totals work, bool grand);
    void finishReport();
    void writeSummary();

    void writeLine(std::string_view text);
    std::string amount(double value, int column) const;
    std::string bracketedMemo(std::string_view label, double value, bool underAdditions) const;

    // GroupWriter
    void writeGroupLine(std::string_view text) override { writeLine(text); }
    void writeGroupPageBreak() override;
    void closeGroup(GroupKind kind, int shown, bool printSubtotal) override;

    DepreciationEngine engine_;
    ReportGroups groups_;
    const ScheduleLayout* layout_ = nullptr;
    int book_ = kTaxBook;
    bool tax_ = true;
    bool rounding_ = true; // whole-dollar columns
    bool roundPrivateUse_ = true;
    bool withCodes_ = false;

    Totals grand_{}, classTotals_{}, costCentreTotals_{};
    long linesWritten_ = 0;
    bool totalsJustWritten_ = false;
};

} // namespace vardelin
