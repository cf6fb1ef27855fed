/*
 * Records and reverses an asset's disposal. sellAsset finds the asset by code, checks the sale
 * date against acquisition, and hands the record to acceptDisposal. acceptDisposal checks the
 * price, confirms a sale after the current period's end, brings the sale flag into line with the
 * date and writes the record. unsellAsset clears the sale after a confirmation.
 */
#include "assets/disposal.h"

#include "assets/asset_checks.h"
#include "assets/asset_lookup.h"
#include "foundation/date_entry.h"
#include "foundation/dates.h"
#include "foundation/text.h"

namespace vardelin {
namespace {

// Every refusal built here is shown as a warning and then returned.
Status warned(Prompter& prompter, const std::string& text) {
    return showFailure(prompter, MessageKind::Warning, Status::failure(errors::refused, text));
}

} // namespace

Status checkDisposalDate(const DateSettings& dates, const Asset& asset, const std::string& text,
                         Prompter& prompter, std::string& normalised) {
    // Cleared first, so a blank entry succeeds with an empty normalised date, which sellAsset
    // reads as no date.
    normalised.clear();
    if (isBlank(text)) return Status::success();
    const auto entered = enteredDate(dates, text);
    if (!entered) return warned(prompter, kInvalidDisposalDate);
    const std::string& date = *entered;
    // Only a date strictly before acquisition is refused; a sale on the acquisition day is
    // accepted.
    if (dayNumber(dates, date) < dayNumber(dates, asset.acquisitionDate))
        return warned(prompter, kSaleBeforeAcquisition);
    normalised = date;
    return Status::success();
}

Status sellAsset(Entity& entity, const std::string& code, const std::string& saleDate,
                 float salePrice, bool balancingCharge, Prompter& prompter) {
    int recordNo = 0;
    Asset asset;
    if (Status s = findAssetByCode(entity, code, prompter, recordNo, asset); !s) return s;
    std::string date;
    if (Status s = checkDisposalDate(entity.settings().dates, asset, saleDate, prompter, date); !s)
        return s;
    // A sale without a date would be stored as sold yet be ignored by every
    // calculation; a sale needs its date.
    if (date.empty()) return warned(prompter, kInvalidDisposalDate);
    asset.saleDate = date;
    asset.salePrice = salePrice;
    setBalancingCharge(asset, balancingCharge);
    return acceptDisposal(entity, recordNo, asset, prompter);
}

void setBalancingCharge(Asset& asset, bool applied) {
    asset.saleFlag = applied ? SaleFlag::SoldWithCharge : SaleFlag::Sold;
}

std::string saleAfterPeriodQuestion(const std::string& saleDate, const std::string& periodEnd) {
    return "The Disposal Date " + saleDate + " is after the end of the current period, " +
           periodEnd +
           ".\nThe reports of this period will show the asset as held.\n\nSave the sale?";
}

Status acceptDisposal(Entity& entity, int recordNo, Asset& asset, Prompter& prompter) {
    if (Status s = checkSalePrice(asset); !s) return s;
    const DateSettings& dates = entity.settings().dates;
    const Control& control = entity.control;
    // A blank current period end falls back to the year's end.
    const std::string& periodEnd =
        isBlank(control.currentPeriodEnd) ? control.yearEndDate : control.currentPeriodEnd;
    // The question needs both a sale date and a parsable period end; it defaults to Yes, and No
    // cancels without a write.
    if (!isBlank(asset.saleDate) && isValidDate(dates, periodEnd) &&
        dayNumber(dates, asset.saleDate) > dayNumber(dates, periodEnd) &&
        !prompter.askYesNo(MessageKind::Question,
                           saleAfterPeriodQuestion(asset.saleDate, periodEnd), true))
        return Status::cancelled();
    // A dated asset still marked not sold becomes Sold, and an existing SoldWithCharge is kept.
    if (!isBlank(asset.saleDate) && asset.saleFlag == SaleFlag::NotSold)
        asset.saleFlag = SaleFlag::Sold;
    return entity.PutRecord(recordNo, asset);
}

Status unsellAsset(Entity& entity, int recordNo, Asset& asset, Prompter& prompter) {
    // The default answer is Yes; date, price and flag are reset only after a Yes.
    if (!prompter.askYesNo(MessageKind::Warning, kUnsellQuestion, true)) return Status::cancelled();
    asset.saleDate = std::string(8, ' ');
    asset.salePrice = 0;
    asset.saleFlag = SaleFlag::NotSold;
    return entity.PutRecord(recordNo, asset);
}

Status unsellAsset(Entity& entity, const std::string& code, Prompter& prompter) {
    int recordNo = 0;
    Asset asset;
    if (Status s = findAssetByCode(entity, code, prompter, recordNo, asset); !s) return s;
    // An asset with no sale date is refused unshown, before any question.
    if (isBlank(asset.saleDate))
        return Status::failure(errors::refused, "Asset " + code + " is not sold");
    return unsellAsset(entity, recordNo, asset, prompter);
}

} // namespace vardelin
