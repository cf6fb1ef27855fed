#pragma once
// The control-file fields of an entity: everything about it but its assets.
// Texts are Windows-1252 bytes; dates are display texts.
#include <array>
#include <cstdint>
#include <string>

namespace vardelin {

struct Control {
    // Line 1
    std::string inUseMarker = "XGB"; // "XGB" open somewhere, "RGB" released
    std::string registerTitle = " ";
    std::string entityPassword;
    std::int32_t recordCount = 0;
    std::string taxFileNumber = " ";
    std::string commencementDate;
    std::string currentPeriodStart, currentPeriodEnd, yearStartDate, yearEndDate;
    // Line 2
    std::string registerType = "O"; // "T" tax, "B" book, "O" tax and book
    std::int16_t searchEnabled = 0;
    std::string optionalDataInput = "N";
    double entityLuxuryLimit = 0;
    std::string roundingFlag = "Y";
    std::string costCentresActive = "N";
    std::int16_t printMargin = 0;
    // Line 3
    std::string glDepreciation = " ", glProfitIncome = " ", glProfitCapital = " ";
    std::string glSpare1 = " ", glLossExpense = " ", glSpare2 = " ";
    // Line 4
    std::string defaultFromAsset = std::string(1, '\0') + "       ";
    std::string defaultToAsset = std::string(1, '\xFF') + "       ";
    std::int16_t defaultFromClass = 1, defaultToClass = 20;
    std::int16_t defaultFromCostCentre = 1, defaultToCostCentre = 100;
    // Line 5
    std::string newPagePerCostCentre = "N";
    std::string showTodaysDate = "N";
    std::string defaultBook = "T";
    std::string printReconciliation = "N";
    std::string includeAssetCodes = "N";
    std::string includeSubTotals = "N";
    std::int16_t defaultSortOption = 0;
    std::string spareOption = "N";
    std::int16_t abbreviatedReports = 0;
    // Lines 6-25 (index 0 is classification / cost centre 1)
    std::array<std::string, 20> classDescription, classGlCost, classGlDep;
    std::array<double, 20> classBookRate{}, classTaxRate{};
    std::array<std::string, 100> costCentreName; // 1-20 on lines 6-25, 21-100 on line 37
    // Lines 35, 36, 38, 45
    std::string onlyNewlyDisposed = "N";
    std::string onlyNewlyAdded = "N";
    std::array<std::string, 20> otherDetailLabel;
    std::string printZeroWdv = "Y";

    bool operator==(const Control&) const = default;
};

// The control fields of a newly created entity.
Control newEntityControl();
// The default other-detail captions 1 to 7 ("Serial Number", ...), 8 to 20 empty.
std::array<std::string, 20> defaultOtherDetailLabels();

} // namespace vardelin
