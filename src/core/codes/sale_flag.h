#pragma once
// Whether an asset is disposed of, and whether its sale made a balancing
// charge that was carried to a replacement asset.
#include "codes/code_table.h"

namespace vardelin {

enum class SaleFlag : char { NotSold = 'X', Sold = 'N', SoldWithCharge = 'Y' };

inline constexpr CodeRow<SaleFlag> kSaleFlagCodes[] = {
    {SaleFlag::NotSold, "X", "Not sold"},
    {SaleFlag::Sold, "N", "Sold"},
    {SaleFlag::SoldWithCharge, "Y", "Sold, balancing charge transferred"},
};
inline constexpr const auto& codeTable(SaleFlag) {
    return kSaleFlagCodes;
}

} // namespace vardelin
