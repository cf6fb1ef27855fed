#pragma once
// The fields of one asset record, as the windows and reports work on them.
// Texts are Windows-1252 bytes; dates are display texts.
#include "codes/method.h"
#include "codes/sale_flag.h"
#include "codes/yes_no.h"

#include <cstdint>
#include <string>

namespace vardelin {

struct Asset {
    std::string assetCode;           // 1 to 8 characters, the index key
    YesNo luxuryFlag = YesNo::No;    // Yes: the luxury-car limit caps the tax cost
    YesNo cgtExemptFlag = YesNo::No; // Yes: left out of the capital profits schedule
    SaleFlag saleFlag = SaleFlag::NotSold;
    YesNo leaseTransferFlag = YesNo::No; // Yes: transferred from lease
    std::string serialNumber, location, supplier, insuranceDetails, otherDetails1, otherDetails2;
    std::string balancingTransferCode;
    std::string description;
    std::string acquisitionDate;
    std::string saleDate = "        "; // eight blanks when not disposed
    std::string taxDepreciationDate, bookDepreciationDate;
    std::int16_t classificationNo = 1;
    std::int16_t costCentreNo = 1;
    Method taxMethod = Method::PrimeCost, bookMethod = Method::PrimeCost;
    double taxCost = 0, bookCost = 0;
    double taxOriginalWdv = 0, bookOriginalWdv = 0;
    float taxRate = -9999, bookRate = -9999; // below 0: no rate entered
    float luxuryLimit = 0;
    float balancingCharge = 0;
    float numberOfUnits = 0;
    float salePrice = 0;
    float privateUsePercent = 0;

    bool operator==(const Asset&) const = default;
};

} // namespace vardelin
