/*
 * Provides the control fields a newly created entity starts from and the default captions for its
 * twenty other-detail fields.
 */
#include "store/control.h"

namespace vardelin {

// The seven listed captions fill entries 0 to 6; std::array aggregate initialisation leaves the
// other thirteen as empty strings.
std::array<std::string, 20> defaultOtherDetailLabels() {
    return {"Serial Number",     "Number of Units",   "Location of Asset", "Supplier",
            "Insurance Details", "Other Details (1)", "Other Details (2)"};
}

// Sets every field explicitly. Beyond Control's member defaults, it gives the class texts and all
// 100 cost-centre names a single space, and gives the captions their default wording.
Control newEntityControl() {
    Control c;
    c.inUseMarker = InUseMarker::InUse;
    c.registerTitle = " ";
    c.entityPassword.clear();
    c.recordCount = 0;
    c.taxFileNumber = " ";
    c.commencementDate.clear();
    c.currentPeriodStart.clear();
    c.currentPeriodEnd.clear();
    c.yearStartDate.clear();
    c.yearEndDate.clear();

    c.registerType = RegisterType::TaxAndBook;
    c.searchEnabled = 0;
    c.optionalDataInput = YesNo::No;
    c.entityLuxuryLimit = 0;
    c.roundingFlag = YesNo::Yes;
    c.costCentresActive = YesNo::No;
    c.printMargin = 0;

    c.glDepreciation = c.glProfitIncome = c.glProfitCapital = " ";
    c.glSpare1 = c.glLossExpense = c.glSpare2 = " ";

    c.defaultFromAsset = std::string(1, '\0') + "       ";
    c.defaultToAsset = std::string(1, '\xFF') + "       ";
    c.defaultFromClass = 1;
    c.defaultToClass = 20;
    c.defaultFromCostCentre = 1;
    c.defaultToCostCentre = 100;

    c.newPagePerCostCentre = YesNo::No;
    c.showTodaysDate = YesNo::No;
    c.defaultBook = Book::Tax;
    c.printReconciliation = YesNo::No;
    c.includeAssetCodes = YesNo::No;
    c.includeSubTotals = YesNo::No;
    c.defaultSortOption = 0;
    c.spareOption = YesNo::No;
    c.abbreviatedReports = 0;

    // Covers the 20 classifications; cost centres 21 to 100 get their space from the fill below.
    for (int i = 0; i < 20; ++i) {
        c.classDescription[i] = c.classGlCost[i] = c.classGlDep[i] = " ";
        c.classBookRate[i] = c.classTaxRate[i] = 0;
    }
    c.costCentreName.fill(" ");
    c.otherDetailLabel = defaultOtherDetailLabels();
    c.onlyNewlyDisposed = YesNo::No;
    c.onlyNewlyAdded = YesNo::No;
    c.printZeroWdv = YesNo::Yes;
    return c;
}

} // namespace vardelin
