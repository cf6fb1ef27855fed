#pragma once
// The amount columns of the asset movement report: the ten of the movement
// section and the six of the disposal analysis, with how wide each field is
// (with cents; whole dollars print in the same width) and where the disposal
// analysis places its fields.
#include "reports/report_columns.h"

#include <array>

namespace vardelin {

enum class MovementColumn {
    OpeningCost = 1,
    OpeningDepreciation,
    AddedCost,
    AddedDepreciation, // the depreciation a lease transfer brings
    DisposedCost,
    DisposedDepreciation,
    CurrentDepreciation,
    ClosingCost,
    ClosingDepreciation,
    ClosingWdv,
};

// The movement section writes its fields one after the other from column 25.
using MovementField = FieldWidth<MovementColumn>;

inline constexpr std::array<MovementField, 10> kMovementFields{{
    {MovementColumn::OpeningCost, 11},
    {MovementColumn::OpeningDepreciation, 11},
    {MovementColumn::AddedCost, 11},
    {MovementColumn::AddedDepreciation, 11},
    {MovementColumn::DisposedCost, 11},
    {MovementColumn::DisposedDepreciation, 11},
    {MovementColumn::CurrentDepreciation, 11},
    {MovementColumn::ClosingCost, 11},
    {MovementColumn::ClosingDepreciation, 11},
    {MovementColumn::ClosingWdv, 11},
}};
static_assert(inColumnOrder(kMovementFields));

enum class DisposalColumn {
    Cost = 1,
    Consideration,
    WrittenBack, // accumulated depreciation written back
    Loss,
    Profit,
    BalancingCharge,
};

struct DisposalField {
    DisposalColumn column;
    int start; // 1-based
    int width;
};

inline constexpr std::array<DisposalField, 6> kDisposalFields{{
    {DisposalColumn::Cost, 25, 11},
    {DisposalColumn::Consideration, 36, 11},
    {DisposalColumn::WrittenBack, 47, 11},
    {DisposalColumn::Loss, 58, 11},
    {DisposalColumn::Profit, 69, 12},
    {DisposalColumn::BalancingCharge, 82, 11},
}};
static_assert(inColumnOrder(kDisposalFields));

} // namespace vardelin
