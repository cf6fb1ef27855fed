#pragma once
// What an asset's amounts may hold, whoever enters them (the asset and
// disposal windows, add-asset, edit-asset, sell, the import): costs,
// original WDVs and sale prices are never below 0, and a car that the limit
// applies to has a limit above 0. A car ticked without a limit gets the
// car limit of its year. The balancing charge keeps its sign.
#include "engine/car_limits.h"
#include "foundation/date_settings.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/control.h"

#include <string>
#include <vector>

namespace vardelin {

// The caption a message names an asset field by ("Tax Original Cost").
std::string assetFieldCaption(Field field);

// Every amount the asset may not hold, in the order of the window's fields:
// refusals (errors::refused, not shown) naming the field, with `field` set.
std::vector<Status> assetAmountProblems(const Asset& asset);
// The sale price's part of them: a price below 0 (the disposal window and
// sell check only this).
Status checkSalePrice(const Asset& asset);
// The first of them, or success.
Status checkAssetAmounts(const Asset& asset);

// A car ticked "S57AF Applies" with no limit (0) gets defaultCarLimit: the
// car limit of the income year it was acquired in, else the entity's.
// Returns whether it filled the limit.
bool fillCarLimit(Asset& asset, const Control& control, const DateSettings& dates,
                  const CarLimits& limits = installedCarLimits());

} // namespace vardelin
