#pragma once
// A second, deliberately plain reading of the depreciation calculation, kept
// apart from the engine so that the two can be run against each other. It has
// its own day numbers (day-first texts only) and its own half-up rounding, so
// a fault in the shared date or rounding helpers shows up as a disagreement.
// No caching and no shortcuts: every step is written out in the order the
// calculation is defined.
#include "engine/depreciation.h"
#include "store/asset.h"
#include "store/control.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace vardelin::reference {

// Days from 1 January 1970 of a proleptic Gregorian date (Howard Hinnant's
// days_from_civil).
inline std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

inline bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Day number of a day-first "dd/mm/yyyy" text (one- or two-digit day and
// month, four-digit year, surrounding blanks ignored): days after 31/12/1911.
// Anything else, or a day that does not exist, gives 0.
inline std::int32_t dayNumber(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return 0;
    std::size_t e = text.find_last_not_of(' ');
    const std::string t = text.substr(b, e - b + 1);
    int part[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int k = 0;
    for (char c : t) {
        if (c == '/') {
            if (++k > 2) return 0;
        } else if (c >= '0' && c <= '9') {
            part[k] = part[k] * 10 + (c - '0');
            if (++digits[k] > 4) return 0;
        } else {
            return 0;
        }
    }
    if (k != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 ||
        digits[2] != 4)
        return 0;
    const int d = part[0], m = part[1], y = part[2];
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return 0;
    if (d > monthDays[m - 1] + (m == 2 && isLeapYear(y) ? 1 : 0)) return 0;
    return static_cast<std::int32_t>(daysFromCivil(y, m, d) - daysFromCivil(1911, 12, 31));
}

// Round half up to a multiple of unit: a whole quotient stays, otherwise the
// integer part goes up by one when the first two decimals of the fraction
// are 50 or more.
inline double roundHalfUp(double value, double unit) {
    if (!(unit > 0)) return value;
    double q = value / unit;
    if (q == std::floor(q)) return value;
    const double whole = std::floor(q);
    q = std::floor((q - whole) * 100) >= 50 ? whole + 1 : whole;
    return unit * q;
}

// The 28 leap days the calculation knows: 29 February 2020, 2016, ... 1912.
inline bool leapDayIn(std::int32_t after, std::int32_t upTo) {
    for (int j = 1; j <= 28; ++j) {
        const std::int32_t l = 40968 - 1461 * j;
        if (after < l && l <= upTo) return true;
    }
    return false;
}

inline int leapDaysIn(std::int32_t after, std::int32_t upTo) {
    int n = 0;
    for (int j = 1; j <= 28; ++j) {
        const std::int32_t l = 40968 - 1461 * j;
        if (after < l && l <= upTo) ++n;
    }
    return n;
}

// The book-dependent values that the window sums need.
struct Setup {
    double rateFactor = 0; // rate / 365, or rate * 0.01 for diminishing value
    double dvBase = 0;     // diminishing-value starting WDV
};

// Depreciation from depStartDay to endDay (before it, or through it).
inline double accumulated(const DepreciationResult& r, const Setup& s, std::int32_t endDay,
                          bool throughEnd, std::int32_t yearStart) {
    const std::int32_t dep = r.depStartDay;
    switch (r.methodInUse) {
    case Method::PrimeCost: {
        std::int32_t days = endDay - dep + (throughEnd ? 1 : 0);
        if (days < 0) days = 0;
        const int leap = leapDaysIn(dep, endDay);
        double amount = r.depreciableCost * s.rateFactor * static_cast<double>(days - leap) * 0.01;
        amount = roundHalfUp(amount, 0.01);
        if (amount > r.depreciableCost) amount = r.depreciableCost;
        return amount;
    }
    case Method::DiminishingValue: {
        const std::int32_t endPoint = throughEnd ? endDay + 1 : endDay;
        double w = s.dvBase;
        double total = 0;
        auto step = [&](std::int32_t d) {
            if (d < 0) d = 0;
            float fraction = static_cast<float>(static_cast<double>(d) / 365.0);
            if (fraction > 1.0f) fraction = 1.0f;
            const double amount = roundHalfUp(w * s.rateFactor * fraction, 0.01);
            w -= amount;
            total += amount;
        };
        auto previousStart = [](std::int32_t start) {
            return start - 365 - (leapDayIn(start - 365, start) ? 1 : 0);
        };
        if (dep >= yearStart) {
            step(endPoint - dep);
        } else {
            std::int32_t firstPart = 0;
            long wholeYears = 0;
            std::int32_t start = previousStart(yearStart);
            if (dep >= start) {
                firstPart = yearStart - dep;
            } else {
                for (;;) {
                    const std::int32_t before = previousStart(start);
                    ++wholeYears;
                    if (before <= dep) {
                        firstPart = start - dep;
                        break;
                    }
                    start = before;
                }
            }
            step(firstPart);
            for (long i = 0; i < wholeYears; ++i) step(365);
            step(endPoint - yearStart);
        }
        if (total > r.depreciableCost) total = r.depreciableCost;
        return total;
    }
    default:
        return 0;
    }
}

// The whole calculation for one asset, one book and one range. r holds the
// previous call's results on entry (they stay when the depreciation date is
// missing, and depStartDay is the caller's in mode 1).
inline void calculate(DepreciationResult& r, Book book, int mode, Asset& a, const Control& c,
                      const std::string& periodStartDate, const std::string& periodEndDate) {
    const bool tax = book == Book::Tax;

    // 1. Depreciation date.
    if (mode == kModeNormal) {
        r.depStartDay = dayNumber(tax ? a.taxDepreciationDate : a.bookDepreciationDate);
        r.noDepreciationDate = 0;
        if (r.depStartDay <= 0) {
            r.noDepreciationDate = 1;
            return;
        }
    }

    // 2. Day numbers and reset.
    r.acquisitionDay = dayNumber(a.acquisitionDate);
    r.commencementDay = dayNumber(c.commencementDate);
    r.periodStartDay = dayNumber(periodStartDate);
    r.periodEndDay = dayNumber(periodEndDate);
    const std::int32_t yearStartDay = dayNumber(c.yearStartDate);
    r.periodStatus = PeriodStatus::Held;
    r.accumDepToStart = r.accumDepToEnd = 0;
    r.wdvDifference = 0;
    r.saleDay = 0;
    if (a.saleFlag != SaleFlag::NotSold) r.saleDay = dayNumber(a.saleDate);

    // 3. Book set-up.
    Setup s;
    if (tax) {
        r.balancingChargeApplied = r.luxuryExcess = 0;
        r.openingWdv = a.taxCost;
        s.rateFactor = a.taxMethod == Method::DiminishingValue
                           ? static_cast<double>(a.taxRate) * 0.01
                           : static_cast<double>(a.taxRate) / 365;
        r.rateInUse = a.taxRate;
        r.depreciableCost = r.originalCost = a.taxCost;
        r.broughtForwardWdv = a.taxOriginalWdv;
        r.methodInUse = a.taxMethod;
        r.depDateInUse = a.taxDepreciationDate;
        if (a.luxuryFlag == YesNo::Yes && static_cast<float>(r.depreciableCost) > a.luxuryLimit) {
            r.luxuryExcess = r.depreciableCost - a.luxuryLimit;
            r.depreciableCost = r.openingWdv = a.luxuryLimit;
        }
        if (std::fabs(a.balancingCharge) > 0.001f) {
            r.depreciableCost = r.depreciableCost - a.balancingCharge;
            r.openingWdv = r.depreciableCost;
        }
    } else {
        r.openingWdv = a.bookCost;
        s.rateFactor = a.bookMethod == Method::DiminishingValue
                           ? static_cast<double>(a.bookRate) * 0.01
                           : static_cast<double>(a.bookRate) / 365;
        r.rateInUse = a.bookRate;
        r.depreciableCost = r.originalCost = a.bookCost;
        r.broughtForwardWdv = a.bookOriginalWdv;
        r.methodInUse = a.bookMethod;
        r.depDateInUse = a.bookDepreciationDate;
        if (a.leaseTransferFlag == YesNo::Yes) r.openingWdv = a.bookOriginalWdv;
    }
    const bool lease = !tax && a.leaseTransferFlag == YesNo::Yes;
    s.dvBase = r.depreciableCost;
    if (lease) s.dvBase = r.depreciableCost - (a.bookCost - a.bookOriginalWdv);

    // 4. Period status.
    bool soldBefore = false;
    if (r.saleDay > 0 && r.saleDay < r.periodStartDay) {
        r.periodStatus = PeriodStatus::SoldBefore;
        r.openingWdv = 0;
        soldBefore = true;
    } else if (r.periodStartDay <= r.saleDay && r.saleDay <= r.periodEndDay) {
        r.periodEndDay = r.saleDay;
        r.periodStatus = PeriodStatus::SoldInside;
    }

    if (!soldBefore) {
        // 5. Depreciation to the commencement date against the entered WDV.
        if (r.depStartDay < r.commencementDay) {
            const double a5 = accumulated(r, s, r.commencementDay, false, r.commencementDay);
            r.wdvDifference = static_cast<float>(a5 - (r.depreciableCost - r.broughtForwardWdv));
        }

        // 6. Additions and the opening WDV.
        if (r.acquisitionDay >= r.periodStartDay)
            r.periodStatus = r.periodStatus == PeriodStatus::SoldInside ? PeriodStatus::AddedAndSold
                                                                        : PeriodStatus::AddedInside;
        if (r.depStartDay < r.periodStartDay) {
            r.accumDepToStart = accumulated(r, s, r.periodStartDay, false, yearStartDay);
            r.openingWdv = r.depreciableCost - r.accumDepToStart + r.wdvDifference;
            if (lease) r.openingWdv = r.openingWdv - r.depreciableCost + a.bookOriginalWdv;
            if (r.openingWdv < 0) r.openingWdv = 0;
            if (r.periodStatus == PeriodStatus::AddedInside ||
                r.periodStatus == PeriodStatus::AddedAndSold)
                r.openingWdv = r.depreciableCost;
        }

        // 7. Depreciation to the end of the range.
        if (r.depStartDay > r.periodEndDay) {
            r.periodStatus = PeriodStatus::StartsAfter;
            r.openingWdv = 0;
        } else {
            r.accumDepToEnd = accumulated(r, s, r.periodEndDay, true, yearStartDay);
        }
    }

    // 9. Results for the range.
    const bool rounding = c.roundingFlag == YesNo::Yes;
    r.saleProfitOrLoss = r.capitalGain = r.adjustedProceeds = 0;
    r.periodDepreciation = r.accumDepToEnd - r.accumDepToStart;
    const double unroundedDepreciation = r.periodDepreciation;
    r.broughtForwardWdv = r.openingWdv;
    if (rounding) {
        r.periodDepreciation = roundHalfUp(r.periodDepreciation, 1);
        r.openingWdv = roundHalfUp(r.openingWdv, 1);
        r.wdvDifference = static_cast<float>(roundHalfUp(r.wdvDifference, 1));
    }
    r.closingWdv = r.broughtForwardWdv - unroundedDepreciation;
    if (rounding) r.closingWdv = roundHalfUp(r.closingWdv, 1);
    if (r.closingWdv < 0) {
        r.closingWdv = 0;
        r.periodDepreciation = r.openingWdv;
    }

    // 10. Written off in year 1.
    const bool writtenOff = r.methodInUse == Method::WrittenOff;
    if (writtenOff) {
        r.openingWdv = r.closingWdv = 0;
        r.wdvDifference = 0;
        r.periodDepreciation = r.periodStatus == PeriodStatus::AddedInside ||
                                       r.periodStatus == PeriodStatus::AddedAndSold
                                   ? r.originalCost
                                   : 0;
    }

    // 11. Residual difference written off with the last of the value.
    if (static_cast<float>(r.closingWdv) == r.wdvDifference && r.openingWdv > r.closingWdv) {
        r.periodDepreciation = r.periodDepreciation + r.wdvDifference;
        r.closingWdv = 0;
    }
    if (static_cast<float>(r.closingWdv) == r.wdvDifference && r.openingWdv == r.closingWdv)
        r.openingWdv = r.closingWdv = 0;

    // 12. Sale inside the range.
    if (r.periodStatus == PeriodStatus::SoldInside ||
        r.periodStatus == PeriodStatus::AddedAndSold) {
        if (rounding) {
            a.salePrice = static_cast<float>(roundHalfUp(a.salePrice, 1));
            r.originalCost = roundHalfUp(r.originalCost, 1);
            r.depreciableCost = roundHalfUp(r.depreciableCost, 1);
        }
        r.capitalGain = 0;
        if (a.salePrice > static_cast<float>(r.originalCost))
            r.capitalGain = a.salePrice - r.originalCost;
        double proceeds = a.salePrice - r.capitalGain;
        if (tax && a.luxuryFlag == YesNo::Yes && r.originalCost > 0) {
            const double ratio = a.luxuryLimit / r.originalCost;
            if (ratio < 1) {
                proceeds = a.salePrice * ratio;
                r.capitalGain = proceeds > r.originalCost ? proceeds - r.originalCost : 0;
                proceeds = proceeds - r.capitalGain;
            }
        }
        r.adjustedProceeds = roundHalfUp(proceeds, c.roundingFlag == YesNo::No ? 0.01 : 1);
        // A written-off asset bought and sold in the range has nothing left
        // at the sale day, so its result is the proceeds alone.
        if (writtenOff && r.periodStatus == PeriodStatus::AddedAndSold)
            r.saleProfitOrLoss = r.adjustedProceeds;
        else
            r.saleProfitOrLoss = r.adjustedProceeds - r.openingWdv + r.periodDepreciation;
        r.closingWdv = 0;
        if (tax && a.saleFlag == SaleFlag::SoldWithCharge && r.saleProfitOrLoss > 0) {
            r.balancingChargeApplied = r.saleProfitOrLoss;
            r.saleProfitOrLoss = 0;
        }
    }
}

} // namespace vardelin::reference
