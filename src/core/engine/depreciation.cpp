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

// Status: where the asset stands against the range, as far as its sale and
// acquisition tell. A sale inside the range ends the range at the sale day.
// (Whether depreciation starts after the range is settled with the
// accumulation, which needs the status as it is here.)
void placeStatus(DepreciationResult& r) {
    r.periodStatus = PeriodStatus::Held;
    if (r.saleDay > 0 && r.saleDay < r.periodStartDay) {
        r.periodStatus = PeriodStatus::SoldBefore;
        return;
    }
    // A sale after the range is ignored; an unsold asset (sale day 0) is
    // never sold inside, even over a range whose start did not convert.
    if (r.saleDay > 0 && r.periodStartDay <= r.saleDay && r.saleDay <= r.periodEndDay) {
        r.periodEndDay = r.saleDay;
        r.periodStatus = PeriodStatus::SoldInside;
    }
    if (r.acquisitionDay >= r.periodStartDay)
        r.periodStatus = r.periodStatus == PeriodStatus::SoldInside ? PeriodStatus::AddedAndSold
                                                                    : PeriodStatus::AddedInside;
}

// Accumulation: the depreciation to the range start and to its end, the
// opening WDV, and the difference between the depreciation to the
// commencement date and the one implied by the WDV entered for that date.
struct Accumulation {
    const BookInputs& in;
    std::int32_t yearStartDay = 0;
    bool leaseTransfer = false;
    double bookOriginalWdv = 0;
    YearsBeforeCache& yearsBefore;

    double to(const DepreciationResult& r, std::int32_t endDay, bool through,
              std::int32_t yearStart) const {
        DepreciationWindow w;
        w.method = r.methodInUse;
        w.depStartDay = r.depStartDay;
        w.endDay = endDay;
        w.throughEndDay = through;
        w.yearStartDay = yearStart;
        w.depreciableCost = r.depreciableCost;
        w.base = in.dvBase;
        w.rateFactor = in.rateFactor;
        return accumulatedDepreciation(w, &yearsBefore);
    }

    void operator()(DepreciationResult& r) const {
        r.accumDepToStart = r.accumDepToEnd = 0;
        r.wdvDifference = 0;
        if (r.periodStatus == PeriodStatus::SoldBefore) {
            r.openingWdv = 0;
            return;
        }
        if (r.depStartDay < r.commencementDay) {
            const double toCommencement = to(r, r.commencementDay, false, r.commencementDay);
            r.wdvDifference =
                static_cast<float>(toCommencement - (r.depreciableCost - r.broughtForwardWdv));
        }
        if (r.depStartDay < r.periodStartDay) {
            r.accumDepToStart = to(r, r.periodStartDay, false, yearStartDay);
            r.openingWdv = r.depreciableCost - r.accumDepToStart + r.wdvDifference;
            if (leaseTransfer) r.openingWdv = r.openingWdv - r.depreciableCost + bookOriginalWdv;
            if (r.openingWdv < 0) r.openingWdv = 0;
            if (isAddition(r.periodStatus)) r.openingWdv = r.depreciableCost;
        }
        if (r.depStartDay > r.periodEndDay) {
            r.periodStatus = PeriodStatus::StartsAfter;
            r.openingWdv = 0;
        } else {
            r.accumDepToEnd = to(r, r.periodEndDay, true, yearStartDay);
        }
    }
};

// Rounding: the range's depreciation and WDVs, to whole dollars when the
// entity rounds.
void roundRangeResults(const Control& control, DepreciationResult& r) {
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
}

// What is written off at once: an asset written off in its first year, and
// the leftover brought-forward difference of an asset fully depreciated in
// the range.
void writeOff(DepreciationResult& r) {
    if (r.methodInUse == Method::WrittenOff) {
        r.openingWdv = r.closingWdv = 0;
        r.wdvDifference = 0;
        r.periodDepreciation = isAddition(r.periodStatus) ? r.originalCost : 0;
    }
    if (static_cast<float>(r.closingWdv) == r.wdvDifference && r.openingWdv > r.closingWdv) {
        r.periodDepreciation += r.wdvDifference;
        r.closingWdv = 0;
    }
    if (static_cast<float>(r.closingWdv) == r.wdvDifference && r.openingWdv == r.closingWdv)
        r.openingWdv = r.closingWdv = 0;
}

// Sale: the result of an asset sold inside the range.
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

bool DepreciationEngine::placeDays(Book book, int mode, const Asset& asset,
                                   const Control& control) {
    DepreciationResult& r = result;
    const DateSettings& dates = *dates_;
    if (mode == kModeNormal) {
        r.depStartDay = fastDayNumber(dates, book != Book::BookValue ? asset.taxDepreciationDate
                                                                     : asset.bookDepreciationDate);
        r.noDepreciationDate = 0;
        if (r.depStartDay <= 0) {
            r.noDepreciationDate = 1; // everything else stays as the last call left it
            return false;
        }
    }
    r.acquisitionDay = fastDayNumber(dates, asset.acquisitionDate);
    r.commencementDay = commencementCache_.dayOf(dates, control.commencementDate);
    r.periodStartDay = periodStartCache_.dayOf(dates, periodStartDate);
    r.periodEndDay = periodEndCache_.dayOf(dates, periodEndDate);
    r.saleDay = asset.saleFlag != SaleFlag::NotSold ? fastDayNumber(dates, asset.saleDate) : 0;
    return true;
}

void DepreciationEngine::calculateDepreciation(Book book, int mode, Asset& asset,
                                               const Control& control) {
    if (!placeDays(book, mode, asset, control)) return;
    const bool tax = book != Book::BookValue;
    const BookInputs in = setUpBook(book, asset, result);
    placeStatus(result);
    const Accumulation accumulate{in, yearStartCache_.dayOf(*dates_, control.yearStartDate),
                                  !tax && asset.leaseTransferFlag == YesNo::Yes,
                                  asset.bookOriginalWdv, yearsBefore_};
    accumulate(result);
    roundRangeResults(control, result);
    writeOff(result);
    if (isSale(result.periodStatus)) settleSale(tax, asset, control, result);
}

} // namespace vardelin
