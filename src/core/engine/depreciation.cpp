#include "engine/depreciation.h"

#include "engine/accumulated_depreciation.h"
#include "foundation/amounts.h"

#include <cmath>

namespace vardelin {
namespace {

constexpr double kCents = 0.01;
constexpr double kDollars = 1;
constexpr float kSmallestBalancingCharge = 0.001f;

double rounded(double value, double unit) {
    roundToUnit(value, unit, RoundMode::Nearest);
    return value;
}

// The selected book's inputs, after the luxury limit and balancing charge.
struct BookInputs {
    bool tax = true;
    double rateFactor = 0;
    double dvBase = 0; // diminishing value: the WDV its first year starts from
};

BookInputs setUpBook(Book book, const Asset& asset, DepreciationResult& r) {
    BookInputs in;
    in.tax = book != Book::BookValue;
    const Method method = in.tax ? asset.taxMethod : asset.bookMethod;
    const float rate = in.tax ? asset.taxRate : asset.bookRate;
    const double cost = in.tax ? asset.taxCost : asset.bookCost;
    in.rateFactor = method == Method::DiminishingValue ? static_cast<double>(rate) * 0.01
                                                       : static_cast<double>(rate) / 365;
    r.rateInUse = rate;
    r.methodInUse = method;
    r.depreciableCost = r.originalCost = cost;
    r.openingWdv = cost;
    if (in.tax) {
        r.balancingChargeApplied = r.luxuryExcess = 0;
        r.broughtForwardWdv = asset.taxOriginalWdv;
        r.depDateInUse = asset.taxDepreciationDate;
        if (asset.luxuryFlag == YesNo::Yes &&
            static_cast<float>(r.depreciableCost) > asset.luxuryLimit) {
            r.luxuryExcess = r.depreciableCost - asset.luxuryLimit;
            r.depreciableCost = r.openingWdv = asset.luxuryLimit;
        }
        // A negative charge raises the cost.
        if (std::fabs(asset.balancingCharge) > kSmallestBalancingCharge) {
            r.depreciableCost -= asset.balancingCharge;
            r.openingWdv = r.depreciableCost;
        }
        in.dvBase = r.depreciableCost;
    } else {
        r.broughtForwardWdv = asset.bookOriginalWdv;
        r.depDateInUse = asset.bookDepreciationDate;
        in.dvBase = r.depreciableCost;
        if (asset.leaseTransferFlag == YesNo::Yes) {
            r.openingWdv = asset.bookOriginalWdv;
            in.dvBase -= asset.bookCost - asset.bookOriginalWdv;
        }
    }
    return in;
}

// Steps 12: the sale result of an asset sold inside the range.
void settleSale(bool tax, Asset& asset, const Control& control, DepreciationResult& r) {
    const bool roundDollars = control.roundingFlag == YesNo::Yes;
    if (roundDollars) {
        asset.salePrice = static_cast<float>(rounded(asset.salePrice, kDollars));
        r.originalCost = rounded(r.originalCost, kDollars);
        r.depreciableCost = rounded(r.depreciableCost, kDollars);
    }
    const double salePrice = asset.salePrice;
    r.capitalGain =
        asset.salePrice > static_cast<float>(r.originalCost) ? salePrice - r.originalCost : 0;
    double proceeds = salePrice - r.capitalGain;
    if (tax && asset.luxuryFlag == YesNo::Yes && r.originalCost > 0) {
        // Only the part of the proceeds the limit allowed as cost counts.
        const double ratio = asset.luxuryLimit / r.originalCost;
        if (ratio < 1) {
            proceeds = salePrice * ratio;
            r.capitalGain = proceeds > r.originalCost ? proceeds - r.originalCost : 0;
            proceeds -= r.capitalGain;
        }
    }
    // Cents only when rounding is plainly off; any other flag rounds to dollars.
    r.adjustedProceeds = rounded(proceeds, control.roundingFlag == YesNo::No ? kCents : kDollars);
    // The proceeds less the WDV at the sale day. A written-off asset has no
    // WDV left, even when it was added in the same range and its whole cost is
    // this range's depreciation, so its proceeds are all profit.
    r.saleProfitOrLoss = r.methodInUse == Method::WrittenOff
                             ? r.adjustedProceeds
                             : r.adjustedProceeds - r.openingWdv + r.periodDepreciation;
    r.closingWdv = 0;
    if (tax && asset.saleFlag == SaleFlag::SoldWithCharge && r.saleProfitOrLoss > 0) {
        r.balancingChargeApplied = r.saleProfitOrLoss;
        r.saleProfitOrLoss = 0;
    }
}

} // namespace

void DepreciationEngine::calculateDepreciation(Book book, int mode, Asset& asset,
                                               const Control& control) {
    DepreciationResult& r = result;
    const DateSettings& dates = *dates_;
    const bool tax = book != Book::BookValue;

    if (mode == kModeNormal) {
        r.depStartDay =
            fastDayNumber(dates, tax ? asset.taxDepreciationDate : asset.bookDepreciationDate);
        r.noDepreciationDate = 0;
        if (r.depStartDay <= 0) {
            r.noDepreciationDate = 1; // everything else stays as the last call left it
            return;
        }
    }

    r.acquisitionDay = fastDayNumber(dates, asset.acquisitionDate);
    r.commencementDay = commencementCache_.dayOf(dates, control.commencementDate);
    r.periodStartDay = periodStartCache_.dayOf(dates, periodStartDate);
    r.periodEndDay = periodEndCache_.dayOf(dates, periodEndDate);
    const std::int32_t yearStartDay = yearStartCache_.dayOf(dates, control.yearStartDate);
    r.periodStatus = PeriodStatus::Held;
    r.accumDepToStart = r.accumDepToEnd = 0;
    r.wdvDifference = 0;
    r.saleDay = asset.saleFlag != SaleFlag::NotSold ? fastDayNumber(dates, asset.saleDate) : 0;

    const BookInputs in = setUpBook(book, asset, r);
    const bool leaseTransfer = !tax && asset.leaseTransferFlag == YesNo::Yes;
    auto accumulated = [&](std::int32_t endDay, bool through, std::int32_t yearStart) {
        DepreciationWindow w;
        w.method = r.methodInUse;
        w.depStartDay = r.depStartDay;
        w.endDay = endDay;
        w.throughEndDay = through;
        w.yearStartDay = yearStart;
        w.depreciableCost = r.depreciableCost;
        w.base = in.dvBase;
        w.rateFactor = in.rateFactor;
        return accumulatedDepreciation(w, &yearsBefore_);
    };

    if (r.saleDay > 0 && r.saleDay < r.periodStartDay) {
        r.periodStatus = PeriodStatus::SoldBefore;
        r.openingWdv = 0;
    } else {
        // A sale after the range is ignored; an unsold asset (sale day 0) is
        // never sold inside, even over a range whose start did not convert.
        if (r.saleDay > 0 && r.periodStartDay <= r.saleDay && r.saleDay <= r.periodEndDay) {
            r.periodEndDay = r.saleDay;
            r.periodStatus = PeriodStatus::SoldInside;
        }

        // The depreciation calculated to the commencement date against the
        // one implied by the WDV the user entered for that date.
        if (r.depStartDay < r.commencementDay) {
            const double toCommencement = accumulated(r.commencementDay, false, r.commencementDay);
            r.wdvDifference =
                static_cast<float>(toCommencement - (r.depreciableCost - r.broughtForwardWdv));
        }

        if (r.acquisitionDay >= r.periodStartDay)
            r.periodStatus = r.periodStatus == PeriodStatus::SoldInside ? PeriodStatus::AddedAndSold
                                                                        : PeriodStatus::AddedInside;
        if (r.depStartDay < r.periodStartDay) {
            r.accumDepToStart = accumulated(r.periodStartDay, false, yearStartDay);
            r.openingWdv = r.depreciableCost - r.accumDepToStart + r.wdvDifference;
            if (leaseTransfer)
                r.openingWdv = r.openingWdv - r.depreciableCost + asset.bookOriginalWdv;
            if (r.openingWdv < 0) r.openingWdv = 0;
            if (isAddition(r.periodStatus)) r.openingWdv = r.depreciableCost;
        }

        if (r.depStartDay > r.periodEndDay) {
            r.periodStatus = PeriodStatus::StartsAfter;
            r.openingWdv = 0;
        } else {
            r.accumDepToEnd = accumulated(r.periodEndDay, true, yearStartDay);
        }
    }

    // Results for the range.
    const bool roundDollars = control.roundingFlag == YesNo::Yes;
    r.saleProfitOrLoss = r.capitalGain = r.adjustedProceeds = 0;
    const double unroundedDepreciation = r.accumDepToEnd - r.accumDepToStart;
    r.periodDepreciation = unroundedDepreciation;
    r.broughtForwardWdv = r.openingWdv;
    if (roundDollars) {
        r.periodDepreciation = rounded(r.periodDepreciation, kDollars);
        r.openingWdv = rounded(r.openingWdv, kDollars);
        r.wdvDifference = static_cast<float>(rounded(r.wdvDifference, kDollars));
    }
    // Rounded from the unrounded figures, so with rounding on opening less
    // depreciation may differ from closing by a dollar.
    r.closingWdv = r.broughtForwardWdv - unroundedDepreciation;
    if (roundDollars) r.closingWdv = rounded(r.closingWdv, kDollars);
    if (r.closingWdv < 0) {
        r.closingWdv = 0;
        r.periodDepreciation = r.openingWdv;
    }

    if (r.methodInUse == Method::WrittenOff) {
        r.openingWdv = r.closingWdv = 0;
        r.wdvDifference = 0;
        r.periodDepreciation = isAddition(r.periodStatus) ? r.originalCost : 0;
    }

    // Fully depreciated in the range: the leftover brought-forward difference
    // is written off with it.
    if (static_cast<float>(r.closingWdv) == r.wdvDifference && r.openingWdv > r.closingWdv) {
        r.periodDepreciation += r.wdvDifference;
        r.closingWdv = 0;
    }
    if (static_cast<float>(r.closingWdv) == r.wdvDifference && r.openingWdv == r.closingWdv)
        r.openingWdv = r.closingWdv = 0;

    if (isSale(r.periodStatus)) settleSale(tax, asset, control, r);
}

} // namespace vardelin
