// The plain second reading of the depreciation calculation (reference_engine.h)
// is checked first on worked figures, then run against DepreciationEngine on
// many generated assets and ranges: every result field must agree exactly.
#include "code_printing.h"
#include "engine/depreciation.h"
#include "reference_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vardelin {
namespace {

using reference::dayNumber;

// Day-first text of a day number (inverse of reference::dayNumber).
std::string dateText(std::int32_t day) {
    // The day number is moved onto daysFromCivil's scale by adding the day number of 31/12/1911,
    // then by a fixed offset onto a count whose years begin on 1 March, so each leap day is the
    // last day of its year.
    std::int64_t z = day + reference::daysFromCivil(1911, 12, 31) + 719468;
    // Splits the count into 400-year eras of 146097 days. For a negative count the subtraction
    // makes the integer division round down rather than toward zero, so days before an era start
    // land in the era before.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    // Day of the era, 0 to 146096.
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Year of the era, 0 to 399: the leap days of the four-, hundred- and four-hundred-year cycles
    // are taken out first so that a plain division by 365 gives the year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    // Day of the year counted from 1 March, 0 to 365.
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index from March (0 is March, 11 is February), found from the 153-day run of five
    // months that repeats through the March-based year.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Back to civil months 1 to 12.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February end a March-based year, so they belong to the next civil year.
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
    char buf[32];
    // Day first, as dayNumber reads it, so that the round trip in the helper test holds; for
    // example day 1 gives "01/01/1912".
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld", d, m, static_cast<long long>(y));
    return buf;
}

// Builds a Control with only the commencement date, the year start and the rounding flag set;
// every other field keeps its default. The flag goes through codeFromText, so texts other than "Y"
// and "N" reach it as the control file would give them.
Control entity(const std::string& commencement, const std::string& yearStart,
               const std::string& rounding = "N") {
    Control c;
    c.commencementDate = commencement;
    c.yearStartDate = yearStart;
    c.roundingFlag = codeFromText<YesNo>(rounding);
    return c;
}

// An asset with the same method, rate, cost and date in both books.
Asset plainAsset(int method, float rate, double cost, const std::string& depDate) {
    Asset a;
    // Every worked test uses this one code; only the calculation fields matter.
    a.assetCode = "A1";
    a.taxMethod = a.bookMethod = methodFromNumber(method);
    a.taxRate = a.bookRate = rate;
    a.taxCost = a.bookCost = cost;
    a.taxDepreciationDate = a.bookDepreciationDate = depDate;
    // Acquisition defaults to the depreciation date; several tests move it earlier so that it is
    // not the day the asset starts.
    a.acquisitionDate = depDate;
    return a;
}

// Sets the three sale fields together; the flag defaults to "N" and goes through codeFromText like
// the control's rounding flag.
void sell(Asset& a, const std::string& date, float price, const std::string& flag = "N") {
    a.saleDate = date;
    a.salePrice = price;
    a.saleFlag = codeFromText<SaleFlag>(flag);
}

// Runs the reference in normal mode on a fresh result, so nothing from an earlier call can show
// through; the tax book is the default.
DepreciationResult run(Asset& a, const Control& c, const std::string& from, const std::string& to,
                       Book book = Book::Tax) {
    DepreciationResult r;
    reference::calculate(r, book, kModeNormal, a, c, from, to);
    return r;
}

constexpr double kCent = 1e-9; // worked figures are compared to well inside a cent

// ---------------------------------------------------------------------------
// The reference's own helpers.

TEST(ReferenceHelpers, DayNumbersCountFromTheLastDayOf1911) {
    // Day 1 is 01/01/1912, and earlier days go negative.
    EXPECT_EQ(dayNumber("01/01/1912"), 1);
    EXPECT_EQ(dayNumber("31/12/1911"), 0);
    EXPECT_EQ(dayNumber("30/12/1911"), -1);
    // Blank or empty text gives 0, the same number as 31/12/1911 itself.
    EXPECT_EQ(dayNumber(""), 0);
    EXPECT_EQ(dayNumber("        "), 0);
    EXPECT_EQ(dayNumber("29/02/2024"), 40968); // the day the leap table counts back from
    // 1461 days is four years with one leap day, so each earlier leap day is a fixed step back.
    EXPECT_EQ(dayNumber("29/02/2020"), 40968 - 1461);
    // 28 steps of four years reach 1912, the first leap day after day 0.
    EXPECT_EQ(dayNumber("29/02/1912"), 40968 - 28 * 1461);
    EXPECT_EQ(dayNumber("01/03/2000") - dayNumber("28/02/2000"), 2); // 2000 is a leap year
    EXPECT_EQ(dayNumber("01/03/1900") - dayNumber("28/02/1900"), 1); // 1900 is not
    // An impossible day and a year-first text both give 0 rather than some other day.
    EXPECT_EQ(dayNumber("31/02/2023"), 0);
    EXPECT_EQ(dayNumber("2023/01/01"), 0);
    // Round trips cover a day before 1912, day 1, the tabled leap day and days well after it.
    for (std::int32_t d : {-5000, 1, 40968, 41000, 60000}) EXPECT_EQ(dayNumber(dateText(d)), d);
}

TEST(ReferenceHelpers, RoundingGoesHalfUpOnTheFirstTwoDecimals) {
    struct Row {
        double value, unit, expected;
    };
    // Pins the edges: a negative half goes up (-2.5 to -2, not -3), 0.4999 does not creep up
    // through 0.5, and a unit of 0 leaves the value as it is.
    const Row rows[] = {
        {12.125, 0.01, 12.13}, {2.3449, 0.01, 2.34}, {2.5, 1, 3},           {-2.5, 1, -2},
        {0.499, 1, 0},         {0.4999, 1, 0},       {123.456, 0, 123.456}, {7, 1, 7},
        {-1.005, 0.01, -1.0},  {99.178, 0.01, 99.18}};
    for (const Row& r : rows)
        EXPECT_NEAR(reference::roundHalfUp(r.value, r.unit), r.expected, kCent)
            << r.value << " to " << r.unit;
}

// ---------------------------------------------------------------------------
// Worked figures of the calculation.

TEST(ReferenceCalculation, PrimeCostSkipsOnlyTheTabledLeapDays) {
    // Year start and commencement on the same day, so the range is the first and current year.
    Control c = entity("01/07/2019", "01/07/2019");
    Asset a = plainAsset(1, 10, 1000, "01/07/2019");
    // 1000 at 10 % over 01/07/2019..30/06/2020 is 366 days, but 29/02/2020 is not counted: 365
    // days give exactly 100.00.
    auto r = run(a, c, "01/07/2019", "30/06/2020");
    EXPECT_NEAR(r.periodDepreciation, 100.00, kCent); // 366 days less 29/02/2020
    EXPECT_NEAR(r.closingWdv, 900.00, kCent);

    c = entity("01/07/2019", "01/07/2023");
    a = plainAsset(1, 10, 1000, "01/07/2023");
    r = run(a, c, "01/07/2023", "30/06/2024");
    // With the leap day untabled all 366 days count: 1000 x 0.1 x 366 / 365 = 100.2739, which
    // comes out as 100.27.
    EXPECT_NEAR(r.periodDepreciation, 100.27, kCent); // 29/02/2024 is not in the table
}

// Cost 1000 at 36.5 % prime cost is one dollar a counted day.
TEST(ReferenceCalculation, PrimeCostLeapDayOnTheStartOrTheEndOfTheWindow) {
    struct Row {
        const char *dep, *from, *to;
        double toStart, toEnd;
    };
    // toStart is the depreciation before the range start and toEnd that to the range end, both in
    // counted days at one dollar each.
    const Row rows[] = {
        {"29/02/2020", "29/02/2020", "29/02/2020", 0, 1}, // on the start day: counted
        {"28/02/2020", "28/02/2020", "29/02/2020", 0, 1}, // on the end day: subtracted
        {"28/02/2020", "28/02/2020", "01/03/2020", 0, 2},
        {"28/02/2024", "28/02/2024", "01/03/2024", 0, 3}, // 2024 is not tabled
        // Before the range start, a leap day on the start day itself is subtracted too.
        {"01/02/2020", "29/02/2020", "29/02/2020", 27, 28},
        {"01/07/2019", "01/07/2020", "30/06/2021", 366 - 1, 731 - 1},
    };
    // One control for every row; commencement lies far back so that no row's dates fall before it.
    Control c = entity("01/01/2000", "01/07/2020");
    for (const Row& row : rows) {
        Asset a = plainAsset(1, 36.5f, 1000, row.dep);
        // Acquisition is kept before every depreciation date so that each row only varies the
        // depreciation day and the window.
        a.acquisitionDate = "01/01/2000";
        // Each row starts from a fresh asset, so an earlier row's sale or result cannot affect the
        // next.
        auto r = run(a, c, row.from, row.to);
        EXPECT_NEAR(r.accumDepToStart, row.toStart, kCent) << row.dep << " " << row.from;
        EXPECT_NEAR(r.accumDepToEnd, row.toEnd, kCent) << row.dep << " " << row.to;
    }
}

TEST(ReferenceCalculation, DiminishingValueCompoundsOnlyAtYearBoundaries) {
    Control c = entity("01/07/2019", "01/07/2023");
    // Depreciation starts half a year before the current year start at 01/07/2023.
    Asset a = plainAsset(2, 20, 1000, "01/01/2023");
    auto r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.periodStatus, PeriodStatus::Held);
    // 01/01/2023..30/06/2023 is 181 days: 1000 x 0.2 x 181 / 365 = 99.178, so 99.18.
    EXPECT_NEAR(r.accumDepToStart, 99.18, kCent);
    EXPECT_NEAR(r.accumDepToEnd, 279.34, kCent);
    EXPECT_NEAR(r.openingWdv, 900.82, kCent);
    // A whole year is 20 % of the 900.82 left, 180.164, so 180.16, whatever the number of days in
    // that year.
    EXPECT_NEAR(r.periodDepreciation, 180.16, kCent);
    EXPECT_NEAR(r.closingWdv, 720.66, kCent);
}

// The backward stepping always starts at the current year start, and a range
// end before it adds nothing for the current year.
TEST(ReferenceCalculation, DiminishingValueForAnEarlierYearCountsEveryYearToTheCurrentStart) {
    Control c = entity("01/07/2019", "01/07/2023");
    Asset a = plainAsset(2, 20, 1000, "01/07/2019");
    auto r = run(a, c, "01/07/2020", "30/06/2021");
    // Each year takes 20 % of what is left: 1000 to 800 to 640 to 512 to 409.60, a sum of 590.40
    // for 2019-20 to 2022-23.
    const double fourYears = 200 + 160 + 128 + 102.40;
    EXPECT_NEAR(r.accumDepToStart, fourYears, kCent);
    // The range ends before the current year start, so the figure to its end is the same as that
    // to its start.
    EXPECT_NEAR(r.accumDepToEnd, fourYears, kCent);
    EXPECT_NEAR(r.periodDepreciation, 0, kCent);
    EXPECT_NEAR(r.openingWdv, 1000 - fourYears, kCent);
}

TEST(ReferenceCalculation, AddedAndSoldInsideTheRange) {
    Control c = entity("01/07/2019", "01/07/2023");
    // Added on 01/08/2023 and sold on 31/10/2023, both inside the range.
    Asset a = plainAsset(1, 10, 1000, "01/08/2023");
    sell(a, "31/10/2023", 950);
    auto r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.periodStatus, PeriodStatus::AddedAndSold);
    // The period is cut short at the sale day.
    EXPECT_EQ(r.periodEndDay, dayNumber("31/10/2023"));
    EXPECT_NEAR(r.openingWdv, 1000, kCent);
    // 31 + 30 + 31 = 92 days: 1000 x 0.1 x 92 / 365 = 25.205, so 25.21.
    EXPECT_NEAR(r.periodDepreciation, 25.21, kCent); // 92 days, sale day included
    EXPECT_EQ(r.closingWdv, 0);
    EXPECT_NEAR(r.adjustedProceeds, 950, kCent);
    // The profit is proceeds less the value at the sale day: 950 - 974.79 = -24.79.
    EXPECT_NEAR(r.saleProfitOrLoss, 950 - 1000 + 25.21, kCent);
}

TEST(ReferenceCalculation, SaleAfterTheRangeAndDepreciationAfterTheSale) {
    Control c = entity("01/07/2019", "01/07/2023");
    Asset a = plainAsset(1, 10, 1000, "01/07/2022");
    // Sold on the day after the range ends, so the sale has no effect on this range.
    sell(a, "01/07/2024", 500);
    auto r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.periodStatus, PeriodStatus::Held);
    EXPECT_EQ(r.periodEndDay, dayNumber("30/06/2024"));
    // 2022-23 gives 100.00 and 2023-24 gives 100.27 (the untabled 29/02/2024 counts), so 799.73 is
    // left.
    EXPECT_NEAR(r.closingWdv, 1000 - 200.27, kCent);
    EXPECT_EQ(r.adjustedProceeds, 0);
    EXPECT_EQ(r.saleProfitOrLoss, 0);

    // Depreciation is set to begin the day after the sale, with acquisition years earlier.
    a = plainAsset(1, 10, 1000, "01/12/2023");
    a.acquisitionDate = "01/01/2020";
    sell(a, "30/11/2023", 500);
    r = run(a, c, "01/07/2023", "30/06/2024");
    // The depreciation date lies after the range start, so the asset counts as starting after it
    // and the sale inside the range produces no proceeds or profit.
    EXPECT_EQ(r.periodStatus, PeriodStatus::StartsAfter);
    EXPECT_EQ(r.openingWdv, 0);
    EXPECT_EQ(r.adjustedProceeds, 0);
    EXPECT_EQ(r.saleProfitOrLoss, 0);
}

TEST(ReferenceCalculation, RoundingEachFigureSeparatelyCanLeaveADollarGap) {
    // Rounding flag "Y": the shown figures go to whole dollars.
    Control c = entity("01/07/2019", "01/07/2022", "Y");
    Asset a = plainAsset(1, 10, 100.40, "01/07/2022");
    a.acquisitionDate = "01/01/2020";
    // 100.40 x 0.1 x 22 / 365 = 0.6051, so 0.61 before the dollar rounding.
    auto r = run(a, c, "01/07/2022", "22/07/2022"); // 22 days: 0.61
    // 100.40 becomes 100 and 0.61 becomes 1.
    EXPECT_EQ(r.openingWdv, 100);
    EXPECT_EQ(r.periodDepreciation, 1);
    // The closing value is 100.40 - 0.61 = 99.79 rounded on its own, so it is 100 and not 100 - 1
    // = 99.
    EXPECT_EQ(r.closingWdv, 100); // 99.79 rounded, not 100 - 1
    // The brought-forward value stays unrounded.
    EXPECT_NEAR(r.broughtForwardWdv, 100.40, kCent);
}

TEST(ReferenceCalculation, LuxuryCarLimitCapsCostAndProratesProceeds) {
    Control c = entity("01/07/2019", "01/07/2023");
    // Cost 60000 at 25 %, already one year old at the range start.
    Asset a = plainAsset(1, 25, 60000, "01/07/2022");
    a.luxuryFlag = YesNo::Yes;
    a.luxuryLimit = 57009;
    sell(a, "31/12/2023", 30000);
    auto r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.periodStatus, PeriodStatus::SoldInside);
    // The tax cost is cut to the limit: 60000 - 57009 = 2991 over it.
    EXPECT_NEAR(r.luxuryExcess, 2991, kCent);
    EXPECT_NEAR(r.depreciableCost, 57009, kCent);
    EXPECT_NEAR(r.originalCost, 60000, kCent);
    // Proceeds are scaled by the same ratio: 30000 x 57009 / 60000 = 28504.50.
    EXPECT_NEAR(r.adjustedProceeds, 28504.50, kCent);
    // Sold below cost, so there is no capital gain.
    EXPECT_EQ(r.capitalGain, 0);

    // The book ignores the limit.
    a.salePrice = 30000;
    // The price is set again before the book run, since salePrice is one of the asset fields a
    // call may write (the generated tests compare it too).
    r = run(a, c, "01/07/2023", "30/06/2024", Book::BookValue);
    EXPECT_NEAR(r.depreciableCost, 60000, kCent);
    // Without the limit the book keeps the full cost and the whole price.
    EXPECT_NEAR(r.adjustedProceeds, 30000, kCent);
}

TEST(ReferenceCalculation, SaleFlagYMovesOnlyAProfitToTheBalancingCharge) {
    struct Row {
        float price;
        std::string flag;
        Book book;
        double profit, charge;
    };
    // WDV at the sale day: 1000 less 100.00 for 01/07/2019..30/06/2020.
    const Row rows[] = {{1000, "Y", Book::Tax, 0, 100},
                        {1000, "N", Book::Tax, 100, 0},
                        {800, "Y", Book::Tax, -100, 0},
                        {1000, "Y", Book::BookValue, 100, 0},
                        {1200, "Y", Book::Tax, 0, 100}};
    Control c = entity("01/07/2019", "01/07/2019");
    for (const Row& row : rows) {
        Asset a = plainAsset(1, 10, 1000, "01/07/2019");
        // Acquired before the range so the asset counts as held from its start until the sale on
        // the range's last day.
        a.acquisitionDate = "01/01/2019";
        sell(a, "30/06/2020", row.price, row.flag);
        auto r = run(a, c, "01/07/2019", "30/06/2020", row.book);
        EXPECT_NEAR(r.saleProfitOrLoss, row.profit, kCent) << row.price << row.flag << row.book;
        EXPECT_NEAR(r.balancingChargeApplied, row.charge, kCent) << row.price << row.flag;
        // In both books the capital gain is the part of the price above the 1000 cost.
        EXPECT_NEAR(r.capitalGain, row.price > 1000 ? row.price - 1000 : 0, kCent);
    }
}

TEST(ReferenceCalculation, MissingDepreciationDateLeavesThePreviousResults) {
    Control c = entity("01/07/2019", "01/07/2023");
    // Blank text, day 0, a day before 1912 and unreadable text must all count as no date.
    for (const char* date : {"", "31/12/1911", "15/06/1900", "not a date"}) {
        Asset a = plainAsset(1, 10, 1000, "01/07/2022");
        DepreciationResult r;
        reference::calculate(r, Book::Tax, kModeNormal, a, c, "01/07/2023", "30/06/2024");
        // The first call fills the result with figures for a real date.
        ASSERT_EQ(r.noDepreciationDate, 0);
        const DepreciationResult before = r;
        a.taxDepreciationDate = date;
        // Cost and range both change, so any recalculation would show up in the compared fields.
        a.taxCost = 5;
        reference::calculate(r, Book::Tax, kModeNormal, a, c, "01/07/2020", "30/06/2021");
        EXPECT_EQ(r.noDepreciationDate, 1) << date;
        // Only the start day and the flag change, and the start day is the date's own day number,
        // 0 or below.
        EXPECT_EQ(r.depStartDay, dayNumber(date));
        DepreciationResult rest = r;
        // The two changed fields are put back in a copy; the checks below then look at three of
        // the fields kept from the first call.
        rest.noDepreciationDate = before.noDepreciationDate;
        rest.depStartDay = before.depStartDay;
        EXPECT_EQ(rest.closingWdv, before.closingWdv);
        EXPECT_EQ(rest.periodStartDay, before.periodStartDay);
        EXPECT_EQ(rest.originalCost, before.originalCost);
    }
}

TEST(ReferenceCalculation, BalancingChargeBelowATenthOfACentIsIgnored) {
    struct Row {
        float charge;
        double cost;
    };
    // A charge is taken off the tax cost, so -250 raises it to 1250 and 300 lowers it to 700;
    // 0.001 either way and 0.0005 leave 1000, while 0.0011 is taken off.
    const Row rows[] = {{0.001f, 1000},  {-0.001f, 1000},
                        {0.0005f, 1000}, {0.0011f, 1000.0 - 0.0011f},
                        {-250, 1250},    {300, 700}};
    Control c = entity("01/07/2019", "01/07/2023");
    for (const Row& row : rows) {
        // Rate 0, so the cost and the opening value stay the same through the range and the charge
        // alone moves them.
        Asset a = plainAsset(3, 0, 1000, "01/07/2023");
        a.balancingCharge = row.charge;
        auto r = run(a, c, "01/07/2023", "30/06/2024");
        EXPECT_EQ(r.depreciableCost, row.cost) << row.charge;
        EXPECT_EQ(r.openingWdv, row.cost) << row.charge;
        // The book run ignores the charge in every row.
        r = run(a, c, "01/07/2023", "30/06/2024", Book::BookValue);
        EXPECT_EQ(r.depreciableCost, 1000) << row.charge;
    }
}

TEST(ReferenceCalculation, LeaseTransferStartsTheBookFromItsOriginalWdv) {
    Control c = entity("01/07/2019", "01/07/2022");
    Asset a = plainAsset(2, 20, 1000, "01/07/2022");
    a.acquisitionDate = "01/01/2020";
    a.leaseTransferFlag = YesNo::Yes;
    // The value the book starts from when the lease transfer flag is set.
    a.bookOriginalWdv = 600;
    auto r = run(a, c, "01/07/2022", "30/06/2023", Book::BookValue);
    EXPECT_NEAR(r.openingWdv, 600, kCent);
    // 20 % of 600 is 120 for the first year, leaving 480.
    EXPECT_NEAR(r.periodDepreciation, 120, kCent);
    EXPECT_NEAR(r.closingWdv, 480, kCent);

    // A year later the running value is still based on 600, not on the cost.
    c = entity("01/07/2019", "01/07/2023");
    r = run(a, c, "01/07/2023", "30/06/2024", Book::BookValue);
    // The earlier year's 120 comes from 600, not from the 1000 cost.
    EXPECT_NEAR(r.accumDepToStart, 120, kCent);
    EXPECT_NEAR(r.openingWdv, 480, kCent);
    // 20 % of 480 is 96, leaving 384.
    EXPECT_NEAR(r.periodDepreciation, 96, kCent);
    EXPECT_NEAR(r.closingWdv, 384, kCent);

    // The tax book ignores the flag.
    r = run(a, c, "01/07/2023", "30/06/2024", Book::Tax);
    // The tax book ignores the flag: one year at 20 % of 1000 leaves 800.
    EXPECT_NEAR(r.openingWdv, 800, kCent);
}

// 29/02/2024 is not in the leap table, so stepping back from a year start of
// 01/07/2024 gives 02/07/2023: an asset from 01/07/2023 has a one-day first
// year before its first whole year.
TEST(ReferenceCalculation, DiminishingValueStepsBackPastAnUntabledLeapDayAsAPlainYear) {
    Control c = entity("01/07/2019", "01/07/2024");
    Asset a = plainAsset(2, 20, 1000, "01/07/2023");
    a.acquisitionDate = "01/01/2020";
    auto r = run(a, c, "01/07/2024", "30/06/2025");
    // 200 / 365 = 0.548, so 0.55; the first whole year is then 20 % of 999.45, which is 199.89.
    const double firstDay = 0.55; // 1000 x 0.2 x 1/365
    EXPECT_NEAR(r.accumDepToStart, firstDay + 199.89, kCent);
    EXPECT_NEAR(r.openingWdv, 1000 - firstDay - 199.89, kCent);
}

TEST(ReferenceCalculation, EnteredWdvDifferenceCarriesIntoTheOpeningAndIsWrittenOffAtTheEnd) {
    Asset a = plainAsset(1, 10, 1000, "01/07/2018");
    // 2018-19 and 2019-20 give 100.00 each (29/02/2020 is tabled), so the calculated value at
    // commencement is 800 and an entry of 790 makes the difference -10.
    a.taxOriginalWdv = 790; // the program finds 200.00 to 01/07/2020, the entry implies 210
    Control c = entity("01/07/2020", "01/07/2023");
    auto r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_FLOAT_EQ(r.wdvDifference, -10);
    // Five years of 100.00 from 01/07/2018 to the current year start, then the -10 difference.
    EXPECT_NEAR(r.openingWdv, 1000 - 500 - 10, kCent);
    // The difference does not change the period figure; 2023-24 is 366 counted days.
    EXPECT_NEAR(r.periodDepreciation, 100.27, kCent);

    // Entered 810: ten dollars more than calculated stay until the last year,
    // when the closing value equals the difference and goes with it.
    a.taxOriginalWdv = 810;
    // Nine years to 01/07/2027: eight of 100.00 and 2023-24's 100.27, so 900.27 is calculated and
    // 99.73 is left.
    c = entity("01/07/2020", "01/07/2027");
    r = run(a, c, "01/07/2027", "30/06/2028");
    EXPECT_FLOAT_EQ(r.wdvDifference, 10);
    // 99.73 calculated plus the 10 entered above it gives 109.73.
    EXPECT_NEAR(r.openingWdv, 109.73, kCent);
    // 2027-28 would be a full year, but it is capped at the value left, difference included, so
    // the whole 109.73 goes.
    EXPECT_NEAR(r.periodDepreciation, 109.73, kCent);
    EXPECT_EQ(r.closingWdv, 0);
}

// Decided for this program: nothing is left of a written-off asset at its
// sale day, so bought and sold in one range its result is the proceeds.
TEST(ReferenceCalculation, WrittenOffAssetBoughtAndSoldInTheRange) {
    Control c = entity("01/07/2019", "01/07/2023");
    // Rate 0, cost 500, depreciation date inside the range.
    Asset a = plainAsset(4, 0, 500, "01/08/2023");
    sell(a, "01/09/2023", 120);
    auto r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.periodStatus, PeriodStatus::AddedAndSold);
    // The whole cost is written off in the range, and an asset added in the range has no opening
    // value.
    EXPECT_NEAR(r.periodDepreciation, 500, kCent);
    EXPECT_EQ(r.openingWdv, 0);
    // Nothing is left at the sale day, so the whole 120 is profit.
    EXPECT_NEAR(r.saleProfitOrLoss, 120, kCent);

    // The same sale with "Y": the 120 profit is below the 500 cost, so all of it becomes the
    // balancing charge.
    sell(a, "01/09/2023", 120, "Y");
    r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.saleProfitOrLoss, 0);
    EXPECT_NEAR(r.balancingChargeApplied, 120, kCent);

    // Written off in an earlier range and sold in this one: no depreciation now.
    a.acquisitionDate = "01/08/2021";
    a.taxDepreciationDate = "01/08/2021";
    // sell resets the flag to its default "N" here.
    sell(a, "01/09/2023", 120);
    r = run(a, c, "01/07/2023", "30/06/2024");
    EXPECT_EQ(r.periodStatus, PeriodStatus::SoldInside);
    // The cost was written off in 2021, so this range has nothing more to write off.
    EXPECT_EQ(r.periodDepreciation, 0);
    EXPECT_NEAR(r.saleProfitOrLoss, 120, kCent);
}

// Only the proceeds follow "not N means whole dollars"; everything else is
// rounded only for "Y".
TEST(ReferenceCalculation, RoundingFlagNeitherYNorNRoundsOnlyTheProceeds) {
    // Both texts are neither "Y" nor "N" when the flag is read.
    for (const char* flag : {"", "y"}) {
        Control c = entity("01/07/2022", "01/07/2023", flag);
        Asset a = plainAsset(1, 10, 1000, "01/07/2022");
        sell(a, "31/12/2023", 500.40f);
        auto r = run(a, c, "01/07/2023", "30/06/2024");
        // 1000 x 0.1 x 184 / 365 = 50.41, kept in cents and not rounded to a dollar.
        EXPECT_NEAR(r.periodDepreciation, 50.41, kCent) << flag; // 184 days
        // Only the proceeds go to whole dollars: 500.40 becomes 500.
        EXPECT_EQ(r.adjustedProceeds, 500) << flag;
        // The rounding is applied to the result, not written back to the asset's price.
        EXPECT_EQ(a.salePrice, 500.40f) << flag;
        // The value at 01/07/2023 is 900 after 2022-23, so the profit is 500 - (900 - 50.41).
        EXPECT_NEAR(r.saleProfitOrLoss, 500 - 900 + 50.41, kCent) << flag;
    }
}

// Mode 1 takes the start day the caller placed and leaves the flag alone.
TEST(ReferenceCalculation, GivenStartDayIsUsedAsPlaced) {
    Control c = entity("01/07/2019", "01/07/2019");
    // An empty depreciation date: mode 1 does not need one.
    Asset a = plainAsset(1, 10, 1000, "");
    DepreciationResult r;
    // Set before the call as a caller would: the result already holds the flag and the start day.
    r.noDepreciationDate = 1;
    r.depStartDay = dayNumber("01/07/2019");
    reference::calculate(r, Book::Tax, kModeGivenStartDay, a, c, "01/07/2019", "30/06/2020");
    EXPECT_EQ(r.noDepreciationDate, 1);
    EXPECT_EQ(r.depStartDay, dayNumber("01/07/2019"));
    // A full year from the placed day gives 100 on cost 1000 at 10 %, 29/02/2020 being tabled.
    EXPECT_NEAR(r.periodDepreciation, 100, kCent);
}

// ---------------------------------------------------------------------------
// Generated assets: the engine against the reference.

struct Case {
    Asset asset;
    Control control;
    std::string from, to;
    Book book = Book::Tax;
};

// Makes random but repeatable cases from a seed: every pick draws from one mt19937_64, so the same
// seed and the same order of calls give the same cases, and any extra draw shifts every later
// case.
class CaseMaker {
public:
    explicit CaseMaker(std::uint64_t seed) : rng_(seed) {}

    // Both ends are included.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    // The day number dayNumber would give for d/m/y, found as a difference of daysFromCivil
    // values; the arguments are day first, unlike daysFromCivil.
    std::int32_t dateOf(int d, int m, int y) {
        return static_cast<std::int32_t>(reference::daysFromCivil(y, m, d) -
                                         reference::daysFromCivil(1911, 12, 31));
    }
    // A whole number of cents from 0 to maxCents, returned in dollars.
    double cents(long long maxCents) {
        return static_cast<double>(std::uniform_int_distribution<long long>(0, maxCents)(rng_)) /
               100;
    }
    float rate() {
        static const float usual[] = {0,  5,  7.5f,   10,    12.5f, 15, 20,     22.5f,
                                      25, 30, 33.33f, 37.5f, 40,    50, 66.67f, 100};
        // 55 % common rates, about 41 % any rate to 100 in hundredths, and about 4 % rates from
        // 100.01 to 200.
        if (chance(55)) return usual[pick(0, 15)];
        if (chance(92)) return static_cast<float>(pick(0, 10000)) / 100;
        return static_cast<float>(pick(10001, 20000)) / 100;
    }
    int method() {
        int p = pick(0, 99);
        // Methods 1 and 2 at 40 % each, methods 3 and 4 at 10 % each.
        return p < 40 ? 1 : p < 80 ? 2 : p < 90 ? 3 : 4;
    }
    std::string depDate(std::int32_t near, std::int32_t from, std::int32_t to) {
        int p = pick(0, 99);
        // 3 % empty and 1 % day 0, both of which count as no date.
        if (p < 3) return "";
        if (p < 4) return "31/12/1911";
        // 3 % within a day of a 29 February of 2012, 2016, 2020 or 2024, so that both tabled and
        // untabled leap days are hit.
        if (p < 7) return dateText(dateOf(29, 2, 2012 + 4 * pick(0, 3)) + pick(-1, 1));
        // Then 13 % on the range start, 5 % on the range end or the day after it, 5 % on the day
        // passed as near, and the rest anywhere from twelve years before the range to a year after
        // it.
        if (p < 20) return dateText(from);
        if (p < 25) return dateText(to + pick(0, 1));
        if (p < 30) return dateText(near);
        return dateText(pick(from - 12 * 365, to + 365));
    }

    Case make() {
        Case k;
        Asset& a = k.asset;
        Control& c = k.control;
        a.assetCode = "R";

        const int year = pick(2000, 2026);
        const int p = pick(0, 99);
        // Year starts on 1 July (75 %), 1 January (15 %) or 1 April (10 %).
        const int fyMonth = p < 75 ? 7 : p < 90 ? 1 : 4;
        const std::int32_t yearStart = dateOf(1, fyMonth, year);
        c.yearStartDate = dateText(yearStart);
        // The year end is the day before the next year start, so it follows leap years.
        c.yearEndDate = dateText(dateOf(1, fyMonth, year + 1) - 1);
        static const char* registers[] = {"T", "B", "O"};
        c.registerType = codeFromText<RegisterType>(registers[pick(0, 2)]);
        c.roundingFlag = chance(50) ? YesNo::Yes : YesNo::No;
        // Commencement is usually a year start up to twelve years back, sometimes any day in the
        // fifteen years before, and 3 % of the time blank.
        std::int32_t commencement = dateOf(1, fyMonth, year - pick(0, 12));
        if (chance(10)) commencement = pick(yearStart - 15 * 365, yearStart);
        c.commencementDate = chance(3) ? "" : dateText(commencement);

        std::int32_t from = yearStart, to = dateOf(1, fyMonth, year + 1) - 1;
        const int kind = pick(0, 99);
        // Ranges: 40 % the current year, 20 % part of it, 25 % a year one to eight back, 10 % any
        // span of up to 801 days near it, 5 % the next year.
        if (kind < 40) {
            // the current year
        } else if (kind < 60) { // a period of it
            from = pick(yearStart, to);
            to = pick(from, to);
        } else if (kind < 85) { // an earlier year
            const int back = pick(1, 8);
            from = dateOf(1, fyMonth, year - back);
            to = dateOf(1, fyMonth, year - back + 1) - 1;
        } else if (kind < 95) {
            from = pick(yearStart - 10 * 365, yearStart + 2 * 365);
            to = from + pick(0, 800);
        } else { // the next year
            from = dateOf(1, fyMonth, year + 1);
            to = dateOf(1, fyMonth, year + 2) - 1;
        }
        k.from = dateText(from);
        k.to = dateText(to);

        a.taxMethod = methodFromNumber(method());
        a.bookMethod = chance(50) ? a.taxMethod : methodFromNumber(method());
        a.taxRate = rate();
        a.bookRate = chance(50) ? a.taxRate : rate();
        // The commencement day is the date passed as near.
        a.taxDepreciationDate = depDate(commencement, from, to);
        a.bookDepreciationDate =
            chance(60) ? a.taxDepreciationDate : depDate(commencement, from, to);
        // A missing tax date gives day 0 or less; the floor keeps acquisition and sale days drawn
        // around it within about eight years of the range.
        const std::int32_t dep = std::max(dayNumber(a.taxDepreciationDate), from - 3000);
        const int acq = pick(0, 99);
        // Acquisition is the tax date 65 % of the time, up to 400 days before it 20 %, around the
        // range 10 % and blank 5 %.
        a.acquisitionDate = acq < 65   ? a.taxDepreciationDate
                            : acq < 85 ? dateText(dep - pick(0, 400))
                            : acq < 95 ? dateText(pick(from - 400, to + 30))
                                       : "";

        // Sizes in cents: up to one million dollars 20 % of the time, up to ten thousand 40 %, up
        // to a hundred 40 %.
        const long long size = chance(20) ? 100000000 : chance(50) ? 1000000 : 10000;
        a.taxCost = chance(4) ? 0 : cents(size);
        if (chance(5)) a.taxCost = std::floor(a.taxCost);
        a.bookCost = chance(70) ? a.taxCost : cents(size);
        // An entered value of zero 40 % of the time, any value up to the cost 40 %, or exactly the
        // cost 20 %.
        auto originalWdv = [&](double cost) {
            int q = pick(0, 99);
            return q < 40 ? 0.0 : q < 80 ? cents(static_cast<long long>(cost * 100)) : cost;
        };
        a.taxOriginalWdv = originalWdv(a.taxCost);
        a.bookOriginalWdv = originalWdv(a.bookCost);

        if (chance(30)) {
            a.luxuryFlag = YesNo::Yes;
            int q = pick(0, 99);
            // Limits below the cost (30 to 99 % of it), above it, equal to it, or 57009.
            a.luxuryLimit = q < 45   ? static_cast<float>(a.taxCost * pick(30, 99) / 100.0)
                            : q < 75 ? static_cast<float>(a.taxCost + cents(500000))
                            : q < 90 ? static_cast<float>(a.taxCost)
                                     : 57009;
        }
        const int bc = pick(0, 99);
        static const float tiny[] = {0.001f, -0.001f, 0.0005f, 0.00101f, -0.0011f, 0.002f};
        // 15 % positive charges and 10 % negative ones up to half the size; 15 % tiny charges near
        // 0.001; the other 60 % keep the asset's default charge.
        if (bc >= 60 && bc < 75) a.balancingCharge = static_cast<float>(cents(size / 2));
        if (bc >= 75 && bc < 85) a.balancingCharge = -static_cast<float>(cents(size / 2));
        if (bc >= 85) a.balancingCharge = tiny[pick(0, 5)];
        a.leaseTransferFlag = chance(15) ? YesNo::Yes : YesNo::No;

        const int sf = pick(0, 99);
        a.saleFlag = sf < 40   ? SaleFlag::NotSold
                     : sf < 70 ? SaleFlag::Sold
                               : SaleFlag::SoldWithCharge;
        const int sd = pick(0, 99);
        std::int32_t sale = 0;
        // Sale days: 15 % before the range, 5 % on its start, 5 % on its end, 25 % inside, 15 %
        // after, 10 % within a year of the depreciation day, and 25 % none.
        if (sd < 15)
            sale = pick(from - 2000, from - 1);
        else if (sd < 20)
            sale = from;
        else if (sd < 25)
            sale = to;
        else if (sd < 50)
            sale = pick(from, to);
        else if (sd < 65)
            sale = pick(to + 1, to + 2000);
        else if (sd < 75)
            sale = pick(dep - 365, dep + 365);
        // No sale is a blank date of eight spaces with a price of 0.
        a.saleDate = sale == 0 ? "        " : dateText(sale);
        a.salePrice = sale == 0 ? 0 : static_cast<float>(cents(size * 2));
        if (chance(5)) a.salePrice = std::floor(a.salePrice);

        k.book = chance(50) ? Book::Tax : Book::BookValue;
        // Sold at cost: the capital gain test is made in single precision.
        if (sale != 0 && chance(5))
            a.salePrice = static_cast<float>(k.book == Book::Tax ? a.taxCost : a.bookCost);

        // An entered WDV a little off the calculated one, so that the
        // difference is small and an asset that runs out in the range leaves
        // exactly it as its closing value.
        if (chance(25)) {
            // The reference runs on a copy so that the case's own asset keeps its sale price.
            DepreciationResult r;
            Asset copy = a;
            reference::calculate(r, k.book, kModeNormal, copy, c, k.from, k.to);
            static const double deltas[] = {0, 0, 0.01, -0.01, 1, -1, 10, -10};
            // Simplifies to the entered value less the difference, that is the value the
            // calculation found: in the worked test an entry of 790 with a difference of -10 gives
            // 800.
            const double calculated =
                r.depreciableCost - (r.wdvDifference + r.depreciableCost -
                                     (k.book == Book::Tax ? a.taxOriginalWdv : a.bookOriginalWdv));
            // Two of the eight deltas are zero, so an exact match comes up a quarter of the time;
            // the others are one cent, one dollar and ten dollars either way.
            const double entered = calculated + deltas[pick(0, 7)];
            (k.book == Book::Tax ? a.taxOriginalWdv : a.bookOriginalWdv) = entered;
        }
        // The rounding option as the control file may hold it besides "Y" and "N".
        if (chance(2)) c.roundingFlag = codeFromText<YesNo>(chance(50) ? "" : "y");
        return k;
    }

private:
    std::mt19937_64 rng_;
};

// 17 significant digits show every double distinctly, so a gap of one unit in the last place can
// be seen in a failure.
std::string number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The inputs of one call as text for a failure message; the placed start day only means something
// in mode 1.
std::string describe(const Case& k, int mode, std::int32_t placedStartDay) {
    const Asset& a = k.asset;
    std::ostringstream s;
    s << "  book " << k.book << " mode " << mode;
    // Printed only in mode 1, where the placed day is an input.
    if (mode == kModeGivenStartDay) s << " placed depStartDay " << placedStartDay;
    s << "  range " << k.from << ".." << k.to << "  yearStart " << k.control.yearStartDate
      << "  commencement '" << k.control.commencementDate << "'  rounding "
      << k.control.roundingFlag << "\n";
    s << "  tax:  method " << a.taxMethod << " rate " << number(a.taxRate) << " cost "
      << number(a.taxCost) << " originalWdv " << number(a.taxOriginalWdv) << " depDate '"
      << a.taxDepreciationDate << "'\n";
    s << "  book: method " << a.bookMethod << " rate " << number(a.bookRate) << " cost "
      << number(a.bookCost) << " originalWdv " << number(a.bookOriginalWdv) << " depDate '"
      << a.bookDepreciationDate << "'\n";
    s << "  acquired '" << a.acquisitionDate << "' sale '" << a.saleDate << "' flag " << a.saleFlag
      << " price " << number(a.salePrice) << "  luxury " << a.luxuryFlag << " limit "
      << number(a.luxuryLimit) << "  balancingCharge " << number(a.balancingCharge) << "  lease "
      << a.leaseTransferFlag << "\n";
    return s.str();
}

// One disagreeing field, with both values already as text.
struct Difference {
    std::string field, engine, reference;
};

// Exact equality, with NaN taken as equal to NaN, since NaN compares unequal to itself.
bool sameNumber(double x, double y) {
    return x == y || (std::isnan(x) && std::isnan(y));
}

// Compares every result field and the asset's sale price; whole-number and coded fields are
// compared as doubles through the same check, and the date text as strings.
std::vector<Difference> differences(const DepreciationResult& e, const DepreciationResult& r,
                                    const Asset& ea, const Asset& ra) {
    std::vector<Difference> out;
    auto num = [&](const char* name, double x, double y) {
        if (!sameNumber(x, y)) out.push_back({name, number(x), number(y)});
    };
    num("depStartDay", e.depStartDay, r.depStartDay);
    num("noDepreciationDate", e.noDepreciationDate, r.noDepreciationDate);
    num("acquisitionDay", e.acquisitionDay, r.acquisitionDay);
    num("commencementDay", e.commencementDay, r.commencementDay);
    num("periodStartDay", e.periodStartDay, r.periodStartDay);
    num("periodEndDay", e.periodEndDay, r.periodEndDay);
    num("saleDay", e.saleDay, r.saleDay);
    num("periodStatus", statusNumber(e.periodStatus), statusNumber(r.periodStatus));
    num("methodInUse", methodNumber(e.methodInUse), methodNumber(r.methodInUse));
    num("rateInUse", e.rateInUse, r.rateInUse);
    if (e.depDateInUse != r.depDateInUse)
        out.push_back({"depDateInUse", e.depDateInUse, r.depDateInUse});
    num("originalCost", e.originalCost, r.originalCost);
    num("depreciableCost", e.depreciableCost, r.depreciableCost);
    num("luxuryExcess", e.luxuryExcess, r.luxuryExcess);
    num("wdvDifference", e.wdvDifference, r.wdvDifference);
    num("accumDepToStart", e.accumDepToStart, r.accumDepToStart);
    num("accumDepToEnd", e.accumDepToEnd, r.accumDepToEnd);
    num("openingWdv", e.openingWdv, r.openingWdv);
    num("closingWdv", e.closingWdv, r.closingWdv);
    num("periodDepreciation", e.periodDepreciation, r.periodDepreciation);
    num("broughtForwardWdv", e.broughtForwardWdv, r.broughtForwardWdv);
    num("capitalGain", e.capitalGain, r.capitalGain);
    num("adjustedProceeds", e.adjustedProceeds, r.adjustedProceeds);
    num("saleProfitOrLoss", e.saleProfitOrLoss, r.saleProfitOrLoss);
    num("balancingChargeApplied", e.balancingChargeApplied, r.balancingChargeApplied);
    // The asset copies are compared too, since a call may write to salePrice.
    num("asset.salePrice", ea.salePrice, ra.salePrice);
    return out;
}

// Collects disagreements: every field's count, and the first few cases in full.
class Tally {
public:
    // Counts every call; a call that disagrees counts once in failed_ and once in each field it
    // gets wrong, and only the first kShown are written out in full.
    void check(const std::string& label, const Case& k, int mode, std::int32_t placed,
               const DepreciationResult& e, const DepreciationResult& r, const Asset& ea,
               const Asset& ra) {
        ++cases_;
        auto diff = differences(e, r, ea, ra);
        if (diff.empty()) return;
        ++failed_;
        for (const auto& d : diff) ++byField_[d.field];
        if (shown_ >= kShown) return;
        ++shown_;
        std::ostringstream s;
        s << label << "\n" << describe(k, mode, placed);
        for (const auto& d : diff)
            s << "    " << d.field << ": engine " << d.engine << "  reference " << d.reference
              << "\n";
        // ADD_FAILURE marks the test failed but lets the loop go on, so the counts cover every
        // case.
        ADD_FAILURE() << s.str();
    }
    // The per-field counts show which figure drifts when many calls fail; a clean run only prints
    // the count.
    void report() const {
        std::ostringstream s;
        s << failed_ << " of " << cases_ << " calls disagree";
        for (const auto& [field, n] : byField_) s << "\n  " << field << ": " << n;
        if (failed_ > 0)
            ADD_FAILURE() << s.str();
        else
            std::printf("%s\n", s.str().c_str());
    }

private:
    // The limit on full failure messages for each test.
    static constexpr int kShown = 15;
    long cases_ = 0, failed_ = 0;
    int shown_ = 0;
    std::map<std::string, long> byField_;
};

TEST(EngineAgainstReference, GeneratedAssetsAgreeInEveryField) {
    // Day-first dates, matching dateText.
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    DepreciationEngine engine(dates);
    Tally tally;
    // Four seeds of 5000 cases each: 20000 calls.
    for (std::uint64_t seed : {11u, 2024u, 777u, 31337u}) {
        CaseMaker maker(seed);
        for (int i = 0; i < 5000; ++i) {
            Case k = maker.make();
            Asset ea = k.asset, ra = k.asset;
            // Cleared before each call, so every case stands alone, as run does for the reference.
            engine.result = DepreciationResult{};
            // The engine takes the range through its fields, the reference as arguments.
            engine.periodStartDate = k.from;
            engine.periodEndDate = k.to;
            // Each side gets its own copy of the asset, since both may write to it and the copies
            // are compared afterwards.
            engine.calculateDepreciation(k.book, kModeNormal, ea, k.control);
            DepreciationResult r;
            reference::calculate(r, k.book, kModeNormal, ra, k.control, k.from, k.to);
            tally.check("seed " + std::to_string(seed) + " case " + std::to_string(i), k,
                        kModeNormal, 0, engine.result, r, ea, ra);
        }
    }
    tally.report();
}

// One engine object over a run of calls, as a report sweep and the
// back-calculation use it: results left by one call are what the next call
// sees when it stops early, and mode 1 takes the start day it is given.
TEST(EngineAgainstReference, OneEngineOverASequenceOfCalls) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    DepreciationEngine engine(dates);
    // One reference result kept across calls, matching the engine's own result.
    DepreciationResult r;
    Tally tally;
    CaseMaker maker(4242);
    for (int i = 0; i < 4000; ++i) {
        Case k = maker.make();
        const int step = maker.pick(0, 99);
        int mode = kModeNormal;
        std::int32_t placed = 0;
        if (step < 25) {
            // Mode 1 with a start day placed near the range.
            mode = kModeGivenStartDay;
            // A placed day from about eight years before the range start to just over a year after
            // it.
            placed = dayNumber(k.from) + maker.pick(-3000, 400);
            // Written into both results before the call, because mode 1 reads the start day from
            // there.
            engine.result.depStartDay = r.depStartDay = placed;
        } else if (step < 35) {
            // No depreciation date: everything stays from the call before.
            k.asset.taxDepreciationDate = k.asset.bookDepreciationDate = "";
        }
        Asset ea = k.asset, ra = k.asset;
        engine.periodStartDate = k.from;
        engine.periodEndDate = k.to;
        engine.calculateDepreciation(k.book, mode, ea, k.control);
        reference::calculate(r, k.book, mode, ra, k.control, k.from, k.to);
        tally.check("sequence call " + std::to_string(i), k, mode, placed, engine.result, r, ea,
                    ra);
        // Keep going from the reference's state, so that one disagreement
        // does not turn every later call into one too.
        engine.result = r;
    }
    tally.report();
}

// The same asset called again and again with one thing changed each time, as
// the editor, the back-calculation's search, bulk changes and year changes
// do: nothing from an earlier call may leak into a later one.
TEST(EngineAgainstReference, OneAssetWithOneThingChangedBetweenCalls) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    DepreciationEngine engine(dates);
    // As in the sequence test, one reference result follows the engine's through every call.
    DepreciationResult r;
    Tally tally;
    CaseMaker maker(90210);
    for (int i = 0; i < 1500; ++i) {
        Case k = maker.make();
        // Eight calls on each asset, each changing at most one thing.
        for (int call = 0; call < 8; ++call) {
            int mode = kModeNormal;
            std::int32_t placed = 0;
            Asset& a = k.asset;
            switch (maker.pick(0, 9)) {
            case 0:
                k.book = k.book == Book::Tax ? Book::BookValue : Book::Tax;
                break;
            case 1: // the search of the back-calculation
                mode = kModeGivenStartDay;
                placed = dayNumber(k.from) + maker.pick(-4000, 200);
                // The placed day goes into both results before the call, as in the sequence test.
                engine.result.depStartDay = r.depStartDay = placed;
                break;
            case 2:
                a.taxRate = a.bookRate = maker.rate();
                break;
            case 3:
                a.taxMethod = a.bookMethod = methodFromNumber(maker.method());
                break;
            case 4:
                a.taxCost = a.bookCost = maker.cents(1000000);
                break;
            case 5: {
                // A whole case is made only for its dates; this also moves the generator on.
                const Case other = maker.make();
                a.taxDepreciationDate = other.asset.taxDepreciationDate;
                a.bookDepreciationDate = other.asset.bookDepreciationDate;
                break;
            }
            case 6: { // another range of the same entity
                // A new range from 800 days before to 400 days after the old start, up to 401 days
                // long.
                const std::int32_t from = dayNumber(k.from) + maker.pick(-800, 400);
                k.from = dateText(from);
                k.to = dateText(from + maker.pick(0, 400));
                break;
            }
            case 7: { // a year change
                // Exactly 365 days on, so after a leap February the start is a day earlier:
                // 01/07/2023 moves to 30/06/2024.
                const std::int32_t start = dayNumber(k.control.yearStartDate) + 365;
                k.control.yearStartDate = dateText(start);
                k.from = dateText(start);
                k.to = dateText(start + 364);
                break;
            }
            case 8:
                a.taxOriginalWdv = a.bookOriginalWdv = maker.cents(500000);
                break;
            default:
                break; // the same call again
            }
            // Fresh copies for this call, taken from the asset as it now stands.
            Asset ea = a, ra = a;
            engine.periodStartDate = k.from;
            engine.periodEndDate = k.to;
            engine.calculateDepreciation(k.book, mode, ea, k.control);
            reference::calculate(r, k.book, mode, ra, k.control, k.from, k.to);
            tally.check("asset " + std::to_string(i) + " call " + std::to_string(call), k, mode,
                        placed, engine.result, r, ea, ra);
            engine.result = r;
            // The next call starts from the sale price this call left in the reference's copy, so
            // that both sides see the same asset.
            a.salePrice = ra.salePrice;
        }
    }
    tally.report();
}

} // namespace
} // namespace vardelin
