#pragma once
// The CPI figures that come with the demonstration work directory.
#include "engine/cpi_table.h"

namespace vardelin {

// Quarters that hold an index figure start with the March quarter of this year.
inline constexpr int kDemoCpiFirstYear = 1985;
// The published span: March 1985 to December 2024; the quarters after it are
// estimates (see the comment in demo_cpi.cpp and share/demo/README).
inline constexpr int kDemoCpiFirstPublishedYear = 1985;
inline constexpr int kDemoCpiLastPublishedYear = 2024;

// Figures from 1985 to lastYear (at most 2049), all quarters filled, each at
// most the table's largest figure. Earlier rows stay 0.
CpiTable demoCpiTable(int lastYear);

} // namespace vardelin
