#pragma once
// Recording the sale of an asset and taking it back. Only the sale date,
// price and treatment flag are stored; every figure of the sale is computed
// by the depreciation engine when a report runs.
#include "foundation/date_settings.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

inline constexpr const char* kInvalidDisposalDate = "Invalid Date Date";
inline constexpr const char* kSaleBeforeAcquisition = "Sale Date before Acquisition Date";
inline constexpr const char* kUnsellQuestion = "Are you sure that you want to Unsell this Asset?";

// The disposal-date field's check: an invalid date, or one before the
// asset's acquisition date, is shown as a warning and refused; otherwise
// *normalised gets the date in display form. An empty text is "left alone"
// by the window: it is returned as success with *normalised empty.
Status checkDisposalDate(const DateSettings& dates, const Asset& asset, const std::string& text,
                         Prompter& prompter, std::string& normalised);

// The "&Balancing Charge" box, ticked or cleared: the flag becomes "Y" (the
// charge is applied against other assets) or "N" at once.
void setBalancingCharge(Asset& asset, bool applied);

// The question before a sale dated after the current period's end: the
// period's reports would still show the asset as held.
std::string saleAfterPeriodQuestion(const std::string& saleDate, const std::string& periodEnd);

// Accepts the sale as edited. A sale price below 0 is refused (not shown,
// Field::salePrice). A sale dated after the current period's end (the year's
// end when the period has none) is saved only when the user says Yes to
// saleAfterPeriodQuestion (No preselected); No comes back as cancelled. Then
// a dated asset still marked not sold ("X") becomes sold ("N"); every other
// flag stays as the box left it. The record is written.
Status acceptDisposal(Entity& entity, int recordNo, Asset& asset, Prompter& prompter);

// Sells the asset: date (required), price, and flag "Y" when the balancing
// charge is applied, else "N". A sold asset may be sold again to correct
// its sale. The record is written.
Status sellAsset(Entity& entity, const std::string& code, const std::string& saleDate,
                 float salePrice, bool balancingCharge, Prompter& prompter);

// Takes the sale of the asset read from recordNo back after the question
// (No preselected): blank date, price 0, flag "X", and the record is written
// in the same step.
Status unsellAsset(Entity& entity, int recordNo, Asset& asset, Prompter& prompter);

// The same for the asset of a code. An asset without a sale date is refused
// (the window offers no Unsell).
Status unsellAsset(Entity& entity, const std::string& code, Prompter& prompter);

} // namespace vardelin
