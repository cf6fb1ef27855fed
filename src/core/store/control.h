#pragma once
// The control-file fields of an entity: everything about it but its assets.
// Texts are Windows-1252 bytes; dates are display texts.
#include "codes/book.h"
#include "codes/in_use_marker.h"
#include "codes/register_type.h"
#include "codes/yes_no.h"

#include <array>
#include <cstdint>
#include <string>

namespace vardelin {

struct Control {
    // Line 1
    InUseMarker inUseMarker = InUseMarker::InUse;
    std::string registerTitle = " ";
    std::string entityPassword;
    std::int32_t recordCount = 0;
    std::string taxFileNumber = " ";
    std::string commencementDate;
    std::string currentPeriodStart, currentPeriodEnd, yearStartDate, yearEndDate;
    // Line 2
    RegisterType registerType = RegisterType::TaxAndBook;
    std::int16_t searchEnabled = 0;
    YesNo optionalDataInput = YesNo::No;
    double entityLuxuryLimit = 0;
    YesNo roundingFlag = YesNo::Yes;
    YesNo costCentresActive = YesNo::No;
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
    YesNo newPagePerCostCentre = YesNo::No;
    YesNo showTodaysDate = YesNo::No;
    Book defaultBook = Book::Tax;
    YesNo printReconciliation = YesNo::No;
    YesNo includeAssetCodes = YesNo::No;
    YesNo includeSubTotals = YesNo::No;
    std::int16_t defaultSortOption = 0;
    YesNo spareOption = YesNo::No;
    std::int16_t abbreviatedReports = 0;
    // Lines 6-25 (index 0 is classification / cost centre 1)
    std::array<std::string, 20> classDescription, classGlCost, classGlDep;
    std::array<double, 20> classBookRate{}, classTaxRate{};
    std::array<std::string, 100> costCentreName; // 1-20 on lines 6-25, 21-100 on line 37
    // Lines 35, 36, 38, 45
    YesNo onlyNewlyDisposed = YesNo::No;
    YesNo onlyNewlyAdded = YesNo::No;
    std::array<std::string, 20> otherDetailLabel;
    YesNo printZeroWdv = YesNo::Yes;

    bool operator==(const Control&) const = default;
};

// The control fields of a newly created entity.
Control newEntityControl();
// The default other-detail captions 1 to 7 ("Serial Number", ...), 8 to 20 empty.
std::array<std::string, 20> defaultOtherDetailLabels();

} // namespace vardelin
