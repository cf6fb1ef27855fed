#pragma once
// The journal entries (report 5): one depreciation journal for the period
// (expense by cost centre, accumulated depreciation by classification, the
// private-use share moved to the loan account), then one disposal journal per
// asset sold in the period. Written whole in a single body call.
#include "engine/depreciation.h"
#include "reports/asset_sweep.h"
#include "reports/page_buffer.h"
#include "reports/report_context.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace vardelin {

class JournalEntriesGenerator : public ReportGenerator {
public:
    explicit JournalEntriesGenerator(ReportContext& context);

    void setup(PageBuffer& buffer) override;
    void body(PageBuffer& buffer) override;

    // Cost centres 1 to 100 (an asset may sit in cost centre 100), entry 1
    // alone when cost centres are not active; classifications 1 to 20.
    static constexpr std::size_t kCostCentres = 100;
    static constexpr std::size_t kClasses = 20;
    using ByCostCentre = std::array<double, kCostCentres + 1>;
    using ByClass = std::array<double, kClasses + 1>;

    // The totals of the depreciation journal once the report is written.
    double totalDepreciation() const;
    const ByCostCentre& depreciationByCostCentre() const { return depByCostCentre_; }
    const ByClass& depreciationByClass() const { return depByClass_; }
    double totalPrivateUse() const { return privateUseTotal_; }
    int disposalJournals() const { return disposals_; }

private:
    enum class Side { None, Debit, Credit };

    void start(PageBuffer& buffer);
    void fillHeaders(PageBuffer& buffer) const;
    bool sweep(bool disposals);
    void totalAsset(Asset& asset);
    void writeDepreciationJournal();
    void disposalAsset(Asset& asset);
    void writeDisposalJournal(const Asset& asset);
    bool soldInPeriodByDates(const Asset& asset) const;
    int costCentreOf(const Asset& asset) const;

    void writeLine(std::string_view text);
    void writeEmpty();
    void writeHeading(std::string_view label, std::string_view account = {}, Side side = Side::None,
                      double amount = 0);
    void writeGroupLine(std::string_view name, std::string_view account, Side side, double amount);
    void writeSubtotal(Side side, double amount);
    void writeCostCentrePosting(std::string_view label, const std::string& code, const Asset& asset,
                                Side side, double amount);
    std::string amountText(double value) const;

    ReportContext& context_;
    ReportOptions sweepOptions_; // the run options, always unsorted
    PageBuffer* buffer_ = nullptr;
    DepreciationEngine engine_;
    std::unique_ptr<AssetSweep> sweep_;
    Book book_ = Book::Tax;
    bool tax_ = true;
    bool costCentres_ = false;
    bool roundDollars_ = true;
    int amountWidth_ = -10;

    ByCostCentre depByCostCentre_{}, privateByCostCentre_{};
    ByClass depByClass_{};
    double privateUseTotal_ = 0;
    int disposals_ = 0;
};

} // namespace vardelin
