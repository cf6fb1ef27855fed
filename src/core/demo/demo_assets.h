#pragma once
// The assets of the demonstration register, placed around a financial year.
#include "foundation/date_settings.h"
#include "store/asset.h"

#include <vector>

namespace vardelin {

// About forty assets for the year 1 July `yearStart` to 30 June the year
// after, whose commencement date is 1 July five years earlier. Dates are in
// the display form of `dates`. Two amounts depend on the engine and are left
// for the caller: the original WDVs of brought-forward assets, and the
// balancing charge of an asset whose transfer code names a sold asset.
std::vector<Asset> demoAssets(const DateSettings& dates, int yearStart);

} // namespace vardelin
