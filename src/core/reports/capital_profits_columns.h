#pragma once
// The amount columns of the capital profits schedule, with how wide each
// field is (with cents; whole dollars print in the same width). The amount
// line and the totals write them one after the other, the first before the
// sale date and the CPI figures, the others after them.
#include "reports/report_columns.h"

#include <array>

namespace vardelin {

enum class CapitalColumn {
    OriginalCost = 1,
    IndexedCost,
    SalePrice,
    TrueProfit,
    TaxFreeProfit,
    TaxableProfit,
    CpiProtected,
};

using CapitalField = FieldWidth<CapitalColumn>;

inline constexpr std::array<CapitalField, 7> kCapitalFields{{
    {CapitalColumn::OriginalCost, 12},
    {CapitalColumn::IndexedCost, 12},
    {CapitalColumn::SalePrice, 12},
    {CapitalColumn::TrueProfit, 12},
    {CapitalColumn::TaxFreeProfit, 12},
    {CapitalColumn::TaxableProfit, 12},
    {CapitalColumn::CpiProtected, 11},
}};
static_assert(inColumnOrder(kCapitalFields));

} // namespace vardelin
