#pragma once
// The cost-centre and classification groups of a sorted report: which groups
// end and begin before an asset, their headings and separators, and whether a
// closing group earns a subtotal. Written once for every generator that
// groups; the generator writes the lines and keeps its own group totals.
#include "reports/report_options.h"
#include "store/asset.h"
#include "store/control.h"

#include <string>
#include <string_view>

namespace vardelin {

enum class GroupKind { None, CostCentre, Classification };
enum class GroupLevel { Outer, Inner };

// The outer and inner group kinds of a sort option (None for option 0).
struct GroupKinds {
    GroupKind outer = GroupKind::None;
    GroupKind inner = GroupKind::None;
};
GroupKinds groupKindsOf(int sortOption);

// "Cost centre [n] - name", " Classification [n] - name" (inner),
// "Classification [n] - name", " Cost centre [n] - name" (inner).
std::string groupHeading(GroupKind kind, GroupLevel level, int number, const Control& control);

// The 78 "-" that stand in for a forced page break on screen.
inline constexpr int kScreenPageBreakWidth = 78;

// What the group machinery asks of the generator.
class GroupWriter {
public:
    virtual ~GroupWriter() = default;
    // A heading, an empty separator line or the on-screen page-break rule.
    virtual void writeGroupLine(std::string_view text) = 0;
    // A page-break record (printer and text file).
    virtual void writeGroupPageBreak() = 0;
    // A group ends after `shown` assets; the generator clears that group's
    // totals either way and writes its subtotal block when `printSubtotal`.
    virtual void closeGroup(GroupKind kind, int shown, bool printSubtotal) = 0;
};

class ReportGroups {
public:
    // Starts a report: no current groups (-1), nothing delivered yet.
    void start(const Control& control, const ReportOptions& options, bool screenMode);

    // Every asset the sweep delivers, before the generator decides whether to
    // leave it out: the first delivered asset never gets a separator.
    void assetDelivered() { ++delivered_; }
    // Before the lines of an asset that is shown: closes the groups that end
    // (inner first), writes the separator and the headings of the groups that
    // begin (outer first). Nothing happens in an unsorted report.
    void beforeAsset(const Asset& asset, GroupWriter& writer);
    // The asset just shown counts in its current groups.
    void assetShown();
    // At the end of the report: closes the open groups, inner first.
    void closeAll(GroupWriter& writer);

    bool grouped() const { return kinds_.outer != GroupKind::None; }
    const GroupKinds& kinds() const { return kinds_; }
    int outerGroup() const { return outer_; }
    int innerGroup() const { return inner_; }
    int outerCount() const { return outerCount_; }
    int innerCount() const { return innerCount_; }
    int delivered() const { return delivered_; }
    // Subtotals only when asked for and only for two or more assets.
    bool subtotalDue(int shown) const { return includeSubTotals_ && shown >= 2; }

private:
    int numberOf(GroupKind kind, const Asset& asset) const;
    void closeCurrent(bool inner, bool outer, GroupWriter& writer);

    const Control* control_ = nullptr;
    GroupKinds kinds_;
    bool includeSubTotals_ = false;
    bool newPagePerCostCentre_ = false;
    bool screenMode_ = false;
    int outer_ = -1, inner_ = -1;
    int outerCount_ = 0, innerCount_ = 0;
    int delivered_ = 0;
};

} // namespace vardelin
