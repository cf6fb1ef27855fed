/*
 * Stores a run's report answers as the entity's default answers in its control record.
 * setDefaultAnswers copies each option into its control field. saveDefaultAnswers rereads the
 * control inside a write scope, applies the answers to a copy and checks it, and writes the
 * control only when the check passes.
 */
#include "reports/default_answers.h"

#include "foundation/text.h"
#include "reports/report_option_checks.h"
#include "store/transaction.h"

namespace vardelin {
namespace {

// The stored form of an asset bound: 8 characters wide, as a new entity has it.
std::string storedAssetBound(const std::string& code, char marker) {
    const std::string shown = assetBoundShown(code);
    // An empty bound is stored as the given marker followed by seven spaces, keeping the
    // 8-character width. The from bound passes the lowest char value and the to bound the highest.
    if (shown.empty()) return std::string(1, marker) + "       ";
    return quoteSafe(shown);
}

} // namespace

void setDefaultAnswers(Control& c, const ReportOptions& o) {
    c.defaultBook = o.reportBook;
    c.printReconciliation = o.reportPrintReconciliation;
    c.includeAssetCodes = o.reportIncludeAssetCodes;
    c.includeSubTotals = o.reportIncludeSubTotals;
    c.onlyNewlyAdded = o.reportOnlyNewlyAdded;
    c.onlyNewlyDisposed = o.reportOnlyNewlyDisposed;
    c.printZeroWdv = o.reportPrintZeroWdv;
    c.showTodaysDate = o.reportShowTodaysDate;
    c.newPagePerCostCentre = o.reportNewPagePerCostCentre;
    c.defaultSortOption = o.reportSortOption;
    c.currentPeriodStart = o.periodStartDate;
    c.currentPeriodEnd = o.periodEndDate;
    c.defaultFromAsset = storedAssetBound(o.reportFromAsset, '\0');
    c.defaultToAsset = storedAssetBound(o.reportToAsset, '\xFF');
    c.defaultFromClass = o.reportFromClass;
    c.defaultToClass = o.reportToClass;
    c.defaultFromCostCentre = o.reportFromCostCentre;
    c.defaultToCostCentre = o.reportToCostCentre;
}

Status saveDefaultAnswers(Entity& entity, const ReportOptions& answers) {
    WriteScope scope(entity);
    // The control is reread first, so the fields the answers do not touch keep their stored
    // values.
    if (Status s = entity.GetControl(); !s) return scope.finish(std::move(s));
    // The answers are applied to a copy, so a failed check leaves entity.control as it was.
    Control changed = entity.control;
    setDefaultAnswers(changed, answers);
    if (Status s = checkDefaultAnswers(changed, entity.settings().dates); !s)
        return scope.finish(std::move(s));
    entity.control = changed;
    Status written = scope.finish(entity.PutControl());
    // What failed to be written is not kept as if it had been.
    if (!written) (void)entity.GetControl();
    return written;
}

} // namespace vardelin
