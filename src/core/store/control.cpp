#include "store/control.h"

namespace vardelin {

std::array<std::string, 20> defaultOtherDetailLabels() {
    return {"Serial Number",     "Number of Units",   "Location of Asset", "Supplier",
            "Insurance Details", "Other Details (1)", "Other Details (2)"};
}

Control newEntityControl() {
    Control c;
    c.inUseMarker = "XGB";
    c.registerTitle = " ";
    c.entityPassword.clear();
    c.recordCount = 0;
    c.taxFileNumber = " ";
    c.commencementDate.clear();
    c.currentPeriodStart.clear();
    c.currentPeriodEnd.clear();
    c.yearStartDate.clear();
    c.yearEndDate.clear();

    c.registerType = "O";
    c.searchEnabled = 0;
    c.optionalDataInput = "N";
    c.entityLuxuryLimit = 0;
    c.roundingFlag = "Y";
    c.costCentresActive = "N";
    c.printMargin = 0;

    c.glDepreciation = c.glProfitIncome = c.glProfitCapital = " ";
    c.glSpare1 = c.glLossExpense = c.glSpare2 = " ";

    c.defaultFromAsset = std::string(1, '\0') + "       ";
    c.defaultToAsset = std::string(1, '\xFF') + "       ";
    c.defaultFromClass = 1;
    c.defaultToClass = 20;
    c.defaultFromCostCentre = 1;
    c.defaultToCostCentre = 100;

    c.newPagePerCostCentre = "N";
    c.showTodaysDate = "N";
    c.defaultBook = "T";
    c.printReconciliation = "N";
    c.includeAssetCodes = "N";
    c.includeSubTotals = "N";
    c.defaultSortOption = 0;
    c.spareOption = "N";
    c.abbreviatedReports = 0;

    for (int i = 0; i < 20; ++i) {
        c.classDescription[i] = c.classGlCost[i] = c.classGlDep[i] = " ";
        c.classBookRate[i] = c.classTaxRate[i] = 0;
    }
    c.costCentreName.fill(" ");
    c.otherDetailLabel = defaultOtherDetailLabels();
    c.onlyNewlyDisposed = "N";
    c.onlyNewlyAdded = "N";
    c.printZeroWdv = "Y";
    return c;
}

} // namespace vardelin
