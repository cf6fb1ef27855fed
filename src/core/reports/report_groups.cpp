/*
 * Tracks the cost-centre and classification groups of a sorted report as assets pass, and tells a
 * GroupWriter when to close a group and when to write a separator, page break or heading. start()
 * comes first in each report. Then every swept asset calls assetDelivered(), each shown asset
 * calls beforeAsset() and then assetShown(), and closeAll() ends the report. The current group
 * numbers and their counts are the shared state, and -1 means no group has begun.
 */
#include "reports/report_groups.h"

namespace vardelin {

// A sort option outside 1 to 4 gives None for both kinds, so the report counts as unsorted.
GroupKinds groupKindsOf(int sortOption) {
    switch (sortOption) {
    case kSortCostCentreClass:
        return {GroupKind::CostCentre, GroupKind::Classification};
    case kSortClassCostCentre:
        return {GroupKind::Classification, GroupKind::CostCentre};
    case kSortClassOnly:
        return {GroupKind::Classification, GroupKind::None};
    case kSortCostCentreOnly:
        return {GroupKind::CostCentre, GroupKind::None};
    default:
        return {};
    }
}

std::string groupHeading(GroupKind kind, GroupLevel level, int number, const Control& control) {
    std::string name;
    std::string heading;
    if (kind == GroupKind::CostCentre) {
        // A number outside the control's name table leaves the name empty, while the heading still
        // shows the number, for example "Cost centre [0] - ".
        if (number >= 1 && number <= static_cast<int>(control.costCentreName.size()))
            name = control.costCentreName[static_cast<std::size_t>(number - 1)];
        heading = "Cost centre [";
    } else if (kind == GroupKind::Classification) {
        if (number >= 1 && number <= static_cast<int>(control.classDescription.size()))
            name = control.classDescription[static_cast<std::size_t>(number - 1)];
        heading = "Classification [";
    } else {
        return {};
    }
    // An inner heading gets one leading space, for example " Classification [3] - " followed by
    // the name.
    if (level == GroupLevel::Inner) heading = " " + heading;
    return heading + std::to_string(number) + "] - " + name;
}

void ReportGroups::start(const Control& control, const ReportOptions& options, bool screenMode) {
    control_ = &control;
    kinds_ = groupKindsOf(options.reportSortOption);
    includeSubTotals_ = options.reportIncludeSubTotals == YesNo::Yes;
    newPagePerCostCentre_ = options.reportNewPagePerCostCentre == YesNo::Yes;
    screenMode_ = screenMode;
    outer_ = inner_ = -1;
    outerCount_ = innerCount_ = 0;
    delivered_ = 0;
}

int ReportGroups::numberOf(GroupKind kind, const Asset& asset) const {
    switch (kind) {
    case GroupKind::CostCentre:
        return asset.costCentreNo;
    case GroupKind::Classification:
        return asset.classificationNo;
    default:
        return -1;
    }
}

void ReportGroups::closeCurrent(bool inner, bool outer, GroupWriter& writer) {
    if (outer_ == -1) return; // no group has begun yet
    // The inner group closes before the outer one, so its subtotal block is written first.
    if (inner && kinds_.inner != GroupKind::None)
        writer.closeGroup(kinds_.inner, innerCount_, subtotalDue(innerCount_));
    if (outer) writer.closeGroup(kinds_.outer, outerCount_, subtotalDue(outerCount_));
}

void ReportGroups::beforeAsset(const Asset& asset, GroupWriter& writer) {
    if (!grouped()) return;
    const int outer = numberOf(kinds_.outer, asset);
    const int inner = numberOf(kinds_.inner, asset);
    // outer_ starts at -1, so the first shown asset begins an outer group unless its number is
    // also -1.
    const bool outerBegins = outer != outer_;
    // An inner group also ends when only the outer group changes.
    const bool innerBegins = kinds_.inner != GroupKind::None && (outerBegins || inner != inner_);
    if (!outerBegins && !innerBegins) return;

    closeCurrent(innerBegins, outerBegins, writer);

    // delivered_ also counts swept assets that were left out. For example, if the first delivered
    // asset is skipped and the second is shown, delivered_ is 2, so even the first heading gets a
    // separator.
    if (outerBegins && delivered_ > 1) {
        // A cost-centre outer group gets a separator only when a new page per cost centre is asked
        // for, while a classification outer group always gets an empty line.
        if (kinds_.outer == GroupKind::CostCentre) {
            if (newPagePerCostCentre_) {
                if (screenMode_)
                    writer.writeGroupLine(std::string(kScreenPageBreakWidth, '-'));
                else
                    writer.writeGroupPageBreak();
            }
        } else {
            writer.writeGroupLine("");
        }
    }
    if (outerBegins) {
        writer.writeGroupLine(groupHeading(kinds_.outer, GroupLevel::Outer, outer, *control_));
        // The counts are reset only after closeCurrent, so closeGroup received the counts of the
        // group that ended.
        outer_ = outer;
        outerCount_ = 0;
    }
    if (innerBegins) {
        writer.writeGroupLine(groupHeading(kinds_.inner, GroupLevel::Inner, inner, *control_));
        inner_ = inner;
        innerCount_ = 0;
    }
}

void ReportGroups::assetShown() {
    ++outerCount_;
    ++innerCount_;
}

void ReportGroups::closeAll(GroupWriter& writer) {
    if (!grouped()) return;
    closeCurrent(true, true, writer);
    // With outer_ back at -1, a second closeAll writes nothing.
    outer_ = inner_ = -1;
    outerCount_ = innerCount_ = 0;
}

} // namespace vardelin
