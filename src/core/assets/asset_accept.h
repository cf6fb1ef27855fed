#pragma once
// Accept of the asset window: the brought-forward WDV check with its offer
// to calculate the acquisition date, then the record saved. The command line
// changes assets through the same call.
#include "engine/back_calculation.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/entity.h"

namespace vardelin {

// Checks and saves `asset`. An amount it may not hold (checkAssetAmounts) is
// refused unshown, with the field set. The acquisition date must be a date (else the
// warning "Invalid Date" and nothing is saved). An asset held before the
// commencement date whose entered WDV disagrees with its depreciation date
// gets the question "Depreciation Date Inconsistent with Data ..."; Yes
// stores the calculated dates in `asset`, No saves it as entered. Then a new
// asset (recordNo 0) is added under its code and recordNo set to its record
// number; an existing one (recordNo 1 to the record count) is written in
// place. The control file is written either way. Refusals of a new code come
// back unshown (errors::refused, not shown); every other failure has been shown.
// Entity files must be open.
Status acceptAsset(Entity& entity, Asset& asset, int& recordNo, Prompter& prompter,
                   const ProgressText& progress = {});

} // namespace vardelin
