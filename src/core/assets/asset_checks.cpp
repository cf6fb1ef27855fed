/*
 * Holds the per-field captions and the amount rules for an asset. assetAmountProblems gathers
 * every breach, and checkAssetAmounts keeps only the first. fillCarLimit sets a default luxury
 * limit where none was entered.
 */
#include "assets/asset_checks.h"

#include <utility>

namespace vardelin {

// Captions used in refusal messages; any field not listed gets an empty caption.
std::string assetFieldCaption(Field field) {
    switch (field) {
    case Field::taxCost:
        return "Tax Original Cost";
    case Field::taxOriginalWdv:
        return "Tax Original WDV";
    case Field::bookCost:
        return "Book Original Cost";
    case Field::bookOriginalWdv:
        return "Book Original WDV";
    case Field::luxuryLimit:
        return "S57AF Amount ($)";
    case Field::salePrice:
        return "Sale Price";
    case Field::saleDate:
        return "Disposal Date";
    default:
        return {};
    }
}

Status checkSalePrice(const Asset& asset) {
    if (asset.salePrice >= 0) return Status::success();
    return Status::failure(errors::refused,
                           assetFieldCaption(Field::salePrice) + " cannot be below 0",
                           Field::salePrice);
}

// Problems are gathered in a fixed order: the four costs and WDVs, then the luxury limit, then the
// sale price. Zero passes for the amounts, but luxuryLimit must be above zero while luxuryFlag is
// Yes. With taxCost -1 and salePrice -5, two statuses come back, taxCost's first.
std::vector<Status> assetAmountProblems(const Asset& asset) {
    std::vector<Status> problems;
    const std::pair<Field, double> amounts[] = {{Field::taxCost, asset.taxCost},
                                                {Field::taxOriginalWdv, asset.taxOriginalWdv},
                                                {Field::bookCost, asset.bookCost},
                                                {Field::bookOriginalWdv, asset.bookOriginalWdv}};
    for (const auto& [field, value] : amounts)
        if (value < 0)
            problems.push_back(Status::failure(
                errors::refused, assetFieldCaption(field) + " cannot be below 0", field));
    if (asset.luxuryFlag == YesNo::Yes && asset.luxuryLimit <= 0)
        problems.push_back(Status::failure(errors::refused,
                                           assetFieldCaption(Field::luxuryLimit) +
                                               " must be above 0 while S57AF Applies is ticked",
                                           Field::luxuryLimit));
    if (Status s = checkSalePrice(asset); !s) problems.push_back(std::move(s));
    return problems;
}

// Returns only the first problem, so in the example above the taxCost refusal is reported.
Status checkAssetAmounts(const Asset& asset) {
    std::vector<Status> problems = assetAmountProblems(asset);
    return problems.empty() ? Status::success() : std::move(problems.front());
}

// Acts only when luxuryFlag is Yes and no limit was entered (exactly 0). It returns true only when
// a nonzero default was stored; a default of 0 leaves the limit at 0 and returns false.
bool fillCarLimit(Asset& asset, const Control& control, const DateSettings& dates,
                  const CarLimits& limits) {
    if (asset.luxuryFlag != YesNo::Yes || asset.luxuryLimit != 0) return false;
    asset.luxuryLimit = static_cast<float>(defaultCarLimit(limits, asset, control, dates));
    return asset.luxuryLimit != 0;
}

} // namespace vardelin
