// The depreciation engine on small assets whose figures can be checked by hand.
#include "engine/day_cache.h"
#include "engine/depreciation.h"
#include "foundation/dates.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace vardelin {
namespace {

// Every test starts from one asset costing 1000 in both books at 10% prime cost from 01/07/2019,
// with rounding off. A whole year's depreciation is therefore 100 and a day's is 100/365, about
// 0.274.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        control.commencementDate = "01/07/2000";
        control.yearStartDate = "01/07/2019";
        control.roundingFlag = YesNo::No;
        asset.assetCode = "A1";
        asset.acquisitionDate = "01/07/2019";
        asset.taxDepreciationDate = asset.bookDepreciationDate = "01/07/2019";
        asset.taxCost = asset.bookCost = 1000;
        asset.taxRate = asset.bookRate = 10;
        asset.taxMethod = asset.bookMethod = Method::PrimeCost;
    }

    // Returns a reference to the engine's single result, which the next run overwrites, so a test
    // must read each result before running again.
    const DepreciationResult& run(const std::string& from, const std::string& to,
                                  Book book = Book::Tax, int mode = kModeNormal) {
        engine.periodStartDate = from;
        engine.periodEndDate = to;
        engine.calculateDepreciation(book, mode, asset, control);
        return engine.result;
    }
    // A range from 1 July of startYear to 30 June of the following year.
    const DepreciationResult& runYear(int startYear, Book book = Book::Tax) {
        return run("01/07/" + std::to_string(startYear), "30/06/" + std::to_string(startYear + 1),
                   book);
    }
    // Flag X is not sold and N is a sale without a balancing charge; Y, used further down, sells
    // with one.
    void sell(const std::string& date, float price, std::string_view flag = "N") {
        asset.saleFlag = codeFromText<SaleFlag>(flag);
        asset.saleDate = date;
        asset.salePrice = price;
    }
    std::int32_t day(const std::string& date) const { return dayNumber(dates, date); }

    DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    DepreciationEngine engine{dates};
    Control control;
    Asset asset;
};

// Every result field, for the calls that must leave results untouched.
auto allFields(const DepreciationResult& r) {
    return std::make_tuple(
        r.depStartDay, r.noDepreciationDate, r.acquisitionDay, r.commencementDay, r.periodStartDay,
        r.periodEndDay, r.saleDay, r.periodStatus, r.methodInUse, r.rateInUse, r.depDateInUse,
        r.originalCost, r.depreciableCost, r.luxuryExcess, r.wdvDifference, r.accumDepToStart,
        r.accumDepToEnd, r.openingWdv, r.closingWdv, r.periodDepreciation, r.broughtForwardWdv,
        r.capitalGain, r.adjustedProceeds, r.saleProfitOrLoss, r.balancingChargeApplied);
}

// ---- Prime cost -----------------------------------------------------------

struct PrimeCase {
    const char* what;
    const char* depDate;
    const char* from;
    const char* to;
    double accumToStart, accumToEnd;
};

// Each counted day is worth about 0.274. 29/02/2020 is skipped unless it is the depreciation date,
// but 29/02/2024 is not skipped. So 2019/20 gives 365 days and 100.00, while 2023/24 gives 366
// days and 100.27. The figures 7.40 and 7.67 are 27 and 28 days. The last case runs 19 years,
// 1900, capped at the cost of 1000.
TEST_F(EngineTest, PrimeCostSkipsOnlyTheTableLeapDays) {
    const std::vector<PrimeCase> cases = {
        {"2019/20: 366 days less 29/02/2020", "01/07/2019", "01/07/2019", "30/06/2020", 0, 100.00},
        {"2023/24: 29/02/2024 is not a table day", "01/07/2023", "01/07/2023", "30/06/2024", 0,
         100.27},
        {"a 29 February on the depreciation date counts", "29/02/2020", "29/02/2020", "29/02/2020",
         0, 0.27},
        {"a 29 February on the end day is skipped", "28/02/2020", "28/02/2020", "29/02/2020", 0,
         0.27},
        {"before the end day still skips one on the end day", "01/02/2020", "29/02/2020",
         "29/02/2020", 7.40, 7.67},
        {"capped at the depreciable cost", "01/07/2000", "01/07/2019", "30/06/2020", 1000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asset.taxDepreciationDate = asset.acquisitionDate = c.depDate;
        // The acquisition date is placed before every depreciation date in the table.
        asset.acquisitionDate = "01/07/2000";
        const auto& r = run(c.from, c.to);
        // A 0 here means the depreciation date was accepted.
        EXPECT_EQ(r.noDepreciationDate, 0);
        EXPECT_NEAR(r.accumDepToStart, c.accumToStart, 1e-9);
        EXPECT_NEAR(r.accumDepToEnd, c.accumToEnd, 1e-9);
        EXPECT_NEAR(r.periodDepreciation, c.accumToEnd - c.accumToStart, 1e-9);
    }
}

TEST_F(EngineTest, AssetAddedInTheYearOpensAtCost) {
    const auto& r = runYear(2019);
    // Acquired on the range's first day, the asset opens at the full cost of 1000 and closes at
    // 900 after a year of 100.
    EXPECT_EQ(r.periodStatus, PeriodStatus::AddedInside);
    EXPECT_EQ(r.depStartDay, day("01/07/2019"));
    EXPECT_EQ(r.openingWdv, 1000);
    EXPECT_DOUBLE_EQ(r.closingWdv, 900);
    EXPECT_EQ(r.rateInUse, 10.0f);
    EXPECT_EQ(r.methodInUse, Method::PrimeCost);
    EXPECT_EQ(r.depDateInUse, "01/07/2019");
    EXPECT_EQ(r.broughtForwardWdv, 1000);
}

TEST_F(EngineTest, FullyDepreciatedAssetStaysAtZero) {
    // Nineteen years at 100 a year reach the cost by 2010, so by 2019 nothing is left.
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2000";
    const auto& r = runYear(2019);
    EXPECT_EQ(r.periodStatus, PeriodStatus::Held);
    EXPECT_EQ(r.openingWdv, 0);
    EXPECT_EQ(r.periodDepreciation, 0);
    EXPECT_EQ(r.closingWdv, 0);
}

// ---- Diminishing value ----------------------------------------------------

struct DvCase {
    const char* what;
    const char* depDate;
    const char* yearStart;
    int rangeYear;
    double accumToStart, accumToEnd;
};

// At 20% a whole year on 1000 is 200. In the third case the one day before 2 July 2023 gives 0.55,
// then a year on 999.45 gives 199.89, totalling 200.44. The earlier range gives 200 + 160 + 128 =
// 488 at both ends. In the last case, 01/10/2023 to 30/06/2024 is 274 days, giving 150.14.
TEST_F(EngineTest, DiminishingValueStepsBackFromTheYearStart) {
    const std::vector<DvCase> cases = {
        // 181 days of the part year; the current year counts whole although it has 366 days.
        {"part year then a whole current year", "01/01/2023", "01/07/2023", 2023, 99.18, 279.34},
        // The year before 1 July 2020 holds 29/02/2020, so it starts on 1 July 2019.
        {"a table leap day lengthens the year", "01/07/2019", "01/07/2020", 2020, 200.00, 360.00},
        // 29/02/2024 is not a table day, so the year before 1 July 2024 starts on 2 July 2023.
        {"29/02/2024 does not lengthen the year", "01/07/2023", "01/07/2024", 2024, 200.44, 360.35},
        // Whole years up to the current year start; the last step's negative count is 0.
        {"a range before the current year", "01/07/2020", "01/07/2023", 2021, 488.00, 488.00},
        {"depreciation date after the year start", "01/10/2023", "01/07/2023", 2023, 0, 150.14},
    };
    asset.taxMethod = Method::DiminishingValue;
    asset.taxRate = 20;
    asset.acquisitionDate = "01/07/2000";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asset.taxDepreciationDate = c.depDate;
        // The control's year start, not the range, decides where the whole years begin.
        control.yearStartDate = c.yearStart;
        const auto& r = runYear(c.rangeYear);
        EXPECT_NEAR(r.accumDepToStart, c.accumToStart, 1e-9);
        EXPECT_NEAR(r.accumDepToEnd, c.accumToEnd, 1e-9);
    }
}

// The 181 days to 30/06/2023 give 99.18, leaving 900.82. A whole year at 20% of that is 180.16,
// closing at 720.66.
TEST_F(EngineTest, DiminishingValueYearFigures) {
    asset.taxMethod = Method::DiminishingValue;
    asset.taxRate = 20;
    asset.acquisitionDate = asset.taxDepreciationDate = "01/01/2023";
    control.yearStartDate = "01/07/2023";
    const auto& r = runYear(2023);
    EXPECT_EQ(r.periodStatus, PeriodStatus::Held);
    EXPECT_NEAR(r.openingWdv, 900.82, 1e-9);
    EXPECT_NEAR(r.periodDepreciation, 180.16, 1e-9);
    EXPECT_NEAR(r.closingWdv, 720.66, 1e-9);
}

TEST_F(EngineTest, DiminishingValueOverFortyYearsStaysWithinCost) {
    asset.taxMethod = Method::DiminishingValue;
    asset.taxRate = 20;
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/1983";
    control.yearStartDate = "01/07/2023";
    control.commencementDate = "01/07/1980";
    const auto& r = runYear(2023);
    // 1000 * 0.8^40, with each year's depreciation rounded to cents.
    EXPECT_GT(r.openingWdv, 0);
    EXPECT_LT(r.openingWdv, 0.5);
    // Rounding each year must neither push the total past the cost nor take the WDV below zero.
    EXPECT_LE(r.accumDepToEnd, 1000);
    EXPECT_GE(r.closingWdv, 0);
}

// ---- Period status and sales ----------------------------------------------

TEST_F(EngineTest, BoughtAndSoldInsideTheRange) {
    // Bought and sold within one range, the asset opens at cost, loses 33.42 for the days held and
    // closes at 0. Proceeds of 500 are below cost, so there is no capital gain and the loss is 500
    // less 966.58.
    asset.acquisitionDate = asset.taxDepreciationDate = "01/09/2019";
    sell("31/12/2019", 500);
    const auto& r = runYear(2019);
    EXPECT_EQ(r.periodStatus, PeriodStatus::AddedAndSold);
    EXPECT_EQ(r.saleDay, day("31/12/2019"));
    EXPECT_EQ(r.periodEndDay, r.saleDay);
    EXPECT_EQ(r.openingWdv, 1000);
    EXPECT_NEAR(r.periodDepreciation, 33.42, 1e-9); // 122 days including the sale day
    EXPECT_EQ(r.closingWdv, 0);
    EXPECT_EQ(r.adjustedProceeds, 500);
    EXPECT_EQ(r.capitalGain, 0);
    EXPECT_NEAR(r.saleProfitOrLoss, 500 - (1000 - 33.42), 1e-9);
}

struct StatusCase {
    const char* what;
    const char* acquisition;
    const char* depDate;
    const char* saleFlag;
    const char* saleDate;
    PeriodStatus status;
    bool saleFigures;
    const char* endDay; // the range end, lowered to a sale day inside it
};

// Each row sets the acquisition, the depreciation date and the sale, then checks the status over
// 2019/20 and whether sale figures were worked out. It also checks the range end, which a sale
// inside the range lowers to the sale day.
TEST_F(EngineTest, PeriodStatus) {
    const std::vector<StatusCase> cases = {
        {"held", "01/07/2018", "01/07/2018", "X", "        ", PeriodStatus::Held, false,
         "30/06/2020"},
        {"sold before", "01/07/2018", "01/07/2018", "N", "30/06/2019", PeriodStatus::SoldBefore,
         false, "30/06/2020"},
        {"sold inside", "01/07/2018", "01/07/2018", "N", "01/07/2019", PeriodStatus::SoldInside,
         true, "01/07/2019"},
        {"sold on the last day", "01/07/2018", "01/07/2018", "N", "30/06/2020",
         PeriodStatus::SoldInside, true, "30/06/2020"},
        {"sold after the range", "01/07/2018", "01/07/2018", "N", "01/07/2020", PeriodStatus::Held,
         false, "30/06/2020"},
        {"added, sold after", "01/08/2019", "01/08/2019", "N", "01/07/2020",
         PeriodStatus::AddedInside, false, "30/06/2020"},
        {"sale date ignored when not sold", "01/07/2018", "01/07/2018", "X", "30/06/2019",
         PeriodStatus::Held, false, "30/06/2020"},
        {"depreciation starts after the sale", "01/08/2019", "01/03/2020", "N", "31/12/2019",
         PeriodStatus::StartsAfter, false, "31/12/2019"},
        {"depreciation starts after the range", "01/08/2019", "01/07/2020", "X", "        ",
         PeriodStatus::StartsAfter, false, "30/06/2020"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asset.acquisitionDate = c.acquisition;
        asset.taxDepreciationDate = c.depDate;
        sell(c.saleDate, 300, c.saleFlag);
        const auto& r = runYear(2019);
        EXPECT_EQ(r.periodStatus, c.status);
        EXPECT_EQ(r.adjustedProceeds != 0, c.saleFigures);
        // An asset sold before the range, or not yet depreciating, has no values in it.
        if (c.status == PeriodStatus::SoldBefore || c.status == PeriodStatus::StartsAfter) {
            EXPECT_EQ(r.openingWdv, 0);
            EXPECT_EQ(r.periodDepreciation, 0);
            EXPECT_EQ(r.closingWdv, 0);
        }
        EXPECT_EQ(r.periodEndDay, day(c.endDay));
    }
}

TEST_F(EngineTest, UnsoldAssetIsNeverSoldInsideARangeWithoutStart) {
    // The range start does not convert (day 0); the unsold asset's sale day is
    // 0 too, but it must not count as a sale on day 0.
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2018";
    // An empty start text converts to day 0.
    const auto& r = run("", "30/06/2020");
    EXPECT_EQ(r.periodStartDay, 0);
    EXPECT_NE(r.periodStatus, PeriodStatus::SoldInside);
    EXPECT_NE(r.periodStatus, PeriodStatus::AddedAndSold);
    EXPECT_EQ(r.periodEndDay, day("30/06/2020"));
    EXPECT_EQ(r.adjustedProceeds, 0);
}

// The 250 above the cost of 1000 is a capital gain, and the proceeds are cut to the cost. After
// two years of 100 the WDV is 800, so the profit is 200.
TEST_F(EngineTest, SaleAboveCostIsACapitalGain) {
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2018";
    sell("30/06/2020", 1250);
    const auto& r = runYear(2019);
    EXPECT_EQ(r.capitalGain, 250);
    EXPECT_EQ(r.adjustedProceeds, 1000);
    EXPECT_NEAR(r.saleProfitOrLoss, 1000 - (1000 - 200), 1e-9); // proceeds less WDV 800
}

// The depreciable cost is held to the limit, and the 2991 above it is the luxury excess. Proceeds
// are scaled by 57009/60000, so 30000 becomes 28504.50. Two years at 10% of the limit leave a WDV
// of 57009 less 11401.80.
TEST_F(EngineTest, LuxuryCarLimitAndProRatedProceeds) {
    asset.luxuryFlag = YesNo::Yes;
    asset.luxuryLimit = 57009;
    asset.taxCost = 60000;
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2018";
    sell("30/06/2020", 30000);
    const auto& r = runYear(2019);
    EXPECT_EQ(r.originalCost, 60000);
    EXPECT_EQ(r.depreciableCost, 57009);
    EXPECT_EQ(r.luxuryExcess, 2991);
    EXPECT_NEAR(r.adjustedProceeds, 28504.50, 1e-9);
    EXPECT_EQ(r.capitalGain, 0);
    EXPECT_NEAR(r.saleProfitOrLoss, 28504.50 - (57009 - 2 * 5700.90), 1e-6);
}

// With flag Y a tax profit becomes the balancing charge applied, and the sale profit is 0.
TEST_F(EngineTest, BalancingChargeAppliedTakesTheProfitOnlyForTax) {
    asset.acquisitionDate = asset.taxDepreciationDate = asset.bookDepreciationDate = "01/07/2018";
    sell("30/06/2020", 900, "Y"); // WDV 800 at the sale day: profit 100
    const auto& tax = runYear(2019, Book::Tax);
    EXPECT_NEAR(tax.balancingChargeApplied, 100, 1e-9);
    EXPECT_EQ(tax.saleProfitOrLoss, 0);

    // The book run keeps the sale profit of 100, while balancingChargeApplied still holds the tax
    // run's value.
    const auto& book = runYear(2019, Book::BookValue); // leaves the tax-only fields alone
    EXPECT_NEAR(book.saleProfitOrLoss, 100, 1e-9);
    EXPECT_NEAR(book.balancingChargeApplied, 100, 1e-9);

    // A loss of 100 gives no balancing charge and stays as the sale loss.
    sell("30/06/2020", 700, "Y");
    const auto& loss = runYear(2019, Book::Tax);
    EXPECT_EQ(loss.balancingChargeApplied, 0);
    EXPECT_NEAR(loss.saleProfitOrLoss, -100, 1e-9);
}

// The tax run's luxury excess of 1000 less 800, that is 200, survives the book run, which
// depreciates the full cost.
TEST_F(EngineTest, BookCallLeavesLuxuryExcessAlone) {
    asset.luxuryFlag = YesNo::Yes;
    asset.luxuryLimit = 800;
    runYear(2019, Book::Tax);
    EXPECT_EQ(engine.result.luxuryExcess, 200);
    const auto& book = runYear(2019, Book::BookValue);
    EXPECT_EQ(book.luxuryExcess, 200);
    EXPECT_EQ(book.depreciableCost, 1000); // no luxury limit on the book
}

// ---- Rounding -------------------------------------------------------------

TEST_F(EngineTest, RoundedOpeningAndDepreciationMayMissTheClosingByOne) {
    control.roundingFlag = YesNo::Yes;
    asset.acquisitionDate = asset.taxDepreciationDate = "29/06/2019";
    // With rounding on, the two days to 30 June 2019 leave an unrounded 999.45, which opens as
    // 999. The 91 days to 29 September give 24.93, shown as 25. The closing 974.52 rounds to 975,
    // not 999 less 25, which is 974.
    const auto& r = run("01/07/2019", "29/09/2019");
    EXPECT_NEAR(r.broughtForwardWdv, 999.45, 1e-9); // unrounded
    EXPECT_EQ(r.openingWdv, 999);
    EXPECT_EQ(r.periodDepreciation, 25); // 24.93
    EXPECT_EQ(r.closingWdv, 975);        // 974.52
}

// Flag No leaves the proceeds in cents. A flag that is neither Yes nor No rounds the proceeds to
// whole dollars without touching the price. Yes also writes the rounded 501 back into the asset's
// sale price.
TEST_F(EngineTest, RoundingOnRoundsTheSalePriceInPlace) {
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2018";
    sell("30/06/2020", 500.5f);
    control.roundingFlag = YesNo::No;
    EXPECT_NEAR(runYear(2019).adjustedProceeds, 500.5, 1e-9);
    EXPECT_EQ(asset.salePrice, 500.5f);
    control.roundingFlag =
        codeFromText<YesNo>(""); // neither: proceeds in dollars, the price left alone
    EXPECT_EQ(runYear(2019).adjustedProceeds, 501);
    EXPECT_EQ(asset.salePrice, 500.5f);
    control.roundingFlag = YesNo::Yes;
    EXPECT_EQ(runYear(2019).adjustedProceeds, 501);
    EXPECT_EQ(asset.salePrice, 501.0f);
}

// ---- Depreciation date ----------------------------------------------------

TEST_F(EngineTest, MissingDepreciationDateLeavesThePreviousResults) {
    asset.luxuryFlag = YesNo::Yes;
    asset.luxuryLimit = 800;
    sell("31/12/2019", 300);
    const auto before = allFields(runYear(2019));
    for (const char* date : {"", "31/12/1911", "15/06/1905", "32/01/2019", "garbage"}) {
        SCOPED_TRACE(date);
        asset.taxDepreciationDate = date;
        const auto& r = run("01/07/2025", "30/06/2026");
        EXPECT_EQ(r.noDepreciationDate, 1);
        EXPECT_LE(r.depStartDay, 0);
        // Only the first two tuple fields, the start day and the flag, may differ.
        auto expected = before;
        std::get<0>(expected) = r.depStartDay;
        std::get<1>(expected) = 1;
        EXPECT_TRUE(expected == allFields(r));
    }
    EXPECT_EQ(asset.salePrice, 300.0f);
}

// In the given-start-day mode the engine takes depStartDay from its result as the caller set it.
// An asset without a depreciation date still gets a full year of 100, and the earlier flag is not
// reset.
TEST_F(EngineTest, ModeOneUsesTheCallersStartDay) {
    asset.taxDepreciationDate = "";
    runYear(2019);
    ASSERT_EQ(engine.result.noDepreciationDate, 1);
    engine.result.depStartDay = day("01/07/2019");
    const auto& r = run("01/07/2019", "30/06/2020", Book::Tax, kModeGivenStartDay);
    EXPECT_EQ(r.noDepreciationDate, 1); // not touched in this mode
    EXPECT_EQ(r.depStartDay, day("01/07/2019"));
    EXPECT_NEAR(r.periodDepreciation, 100, 1e-9);
}

// ---- Brought-forward check -------------------------------------------------

TEST_F(EngineTest, EnteredOriginalWdvShowsAsWdvDifference) {
    // Two years at 100 before the 2021 commencement give 200 calculated, while the 850 entered
    // means 150. The 50 between them is the WDV difference, and the year opens from the entered
    // 850.
    control.commencementDate = "01/07/2021";
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2019";
    asset.taxOriginalWdv = 850; // 150 entered, 200 calculated
    const auto& r = runYear(2021);
    EXPECT_EQ(r.commencementDay, day("01/07/2021"));
    EXPECT_FLOAT_EQ(r.wdvDifference, 50);
    EXPECT_NEAR(r.openingWdv, 850, 1e-9);
    EXPECT_NEAR(r.closingWdv, 750, 1e-9);
}

TEST_F(EngineTest, LeftoverWdvDifferenceIsWrittenOffWhenFullyDepreciated) {
    control.commencementDate = "01/07/2021";
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2019";
    asset.taxOriginalWdv = 850;
    // By the 2028 year the calculated accumulation reaches the cost, so the remaining entered WDV
    // of 149.45 is written off in that year.
    const auto& r = runYear(2028);
    EXPECT_NEAR(r.openingWdv, 149.45, 1e-9);
    EXPECT_EQ(r.accumDepToEnd, 1000);
    EXPECT_NEAR(r.periodDepreciation, 149.45, 1e-6);
    EXPECT_EQ(r.closingWdv, 0);

    const auto& after = runYear(2029); // nothing left: opening and closing both 0
    EXPECT_EQ(after.openingWdv, 0);
    EXPECT_EQ(after.closingWdv, 0);
}

// The check stops the calculated part at the commencement day, 01/07/2021, not at the 2023 year
// start.
TEST_F(EngineTest, DiminishingValueCheckUsesTheCommencementDayAsYearStart) {
    control.commencementDate = "01/07/2021";
    control.yearStartDate = "01/07/2023";
    asset.taxMethod = Method::DiminishingValue;
    asset.taxRate = 20;
    asset.acquisitionDate = asset.taxDepreciationDate = "01/01/2020";
    asset.taxOriginalWdv = 700;
    // 182 days to 1 July 2020 (99.73), then a whole year (180.05): 279.78 against 300 entered.
    const auto& r = runYear(2023);
    EXPECT_FLOAT_EQ(r.wdvDifference, static_cast<float>(279.78 - 300));
}

// ---- Book set-up -----------------------------------------------------------

TEST_F(EngineTest, BalancingChargeAdjustsTheTaxCost) {
    // A negative balancing charge raises the tax cost and a positive one lowers it: -200 gives
    // 1200 and 120 a year, while 200 gives 800 and 80. A charge of 0.0005 changes the cost by less
    // than 0.001.
    const std::vector<std::tuple<float, double, double>> cases = {
        {-200, 1200, 120}, {200, 800, 80}, {0.0005f, 1000, 100}};
    for (const auto& [charge, cost, depreciation] : cases) {
        SCOPED_TRACE(charge);
        asset.balancingCharge = charge;
        const auto& r = runYear(2019);
        EXPECT_EQ(r.originalCost, 1000);
        EXPECT_NEAR(r.depreciableCost, cost, 1e-3);
        EXPECT_NEAR(r.openingWdv, cost, 1e-3);
        EXPECT_NEAR(r.periodDepreciation, depreciation, 1e-3);
    }
}

TEST_F(EngineTest, LeaseTransferOpensAtTheBookOriginalWdv) {
    // With a lease transfer the book starts from the book original WDV of 600 instead of the cost.
    asset.leaseTransferFlag = YesNo::Yes;
    asset.bookOriginalWdv = 600;
    asset.bookMethod = Method::DiminishingValue;
    asset.bookRate = 20;
    control.yearStartDate = "01/07/2023";

    asset.acquisitionDate = "01/07/2000";
    asset.bookDepreciationDate = "01/07/2023";
    const auto& first = runYear(2023, Book::BookValue);
    EXPECT_EQ(first.openingWdv, 600);
    EXPECT_NEAR(first.periodDepreciation, 120, 1e-9);

    // One year earlier, 600 less 120 opens at 480, and 20% of that, 96, closes the year at 384.
    asset.bookDepreciationDate = "01/07/2022"; // a year of 120 on 600 before the range
    const auto& later = runYear(2023, Book::BookValue);
    EXPECT_NEAR(later.accumDepToStart, 120, 1e-9);
    EXPECT_NEAR(later.openingWdv, 480, 1e-9);
    EXPECT_NEAR(later.periodDepreciation, 96, 1e-9);
    EXPECT_NEAR(later.closingWdv, 384, 1e-9);

    const auto& tax = runYear(2023, Book::Tax); // the tax book ignores the lease
    EXPECT_EQ(tax.depreciableCost, 1000);
}

// ---- Methods 3 and 4 -------------------------------------------------------

TEST_F(EngineTest, NoDepreciationMethod) {
    // Method None keeps the asset at cost.
    asset.taxMethod = Method::None;
    asset.acquisitionDate = asset.taxDepreciationDate = "01/07/2018";
    const auto& r = runYear(2019);
    EXPECT_EQ(r.openingWdv, 1000);
    EXPECT_EQ(r.periodDepreciation, 0);
    EXPECT_EQ(r.closingWdv, 1000);
}

TEST_F(EngineTest, WrittenOffInYearOne) {
    // Written off takes the whole cost in the range the asset is added and leaves nothing for
    // later years.
    asset.taxMethod = Method::WrittenOff;
    const auto& added = runYear(2019);
    EXPECT_EQ(added.periodStatus, PeriodStatus::AddedInside);
    EXPECT_EQ(added.periodDepreciation, 1000);
    EXPECT_EQ(added.openingWdv, 0);
    EXPECT_EQ(added.closingWdv, 0);

    const auto& held = runYear(2020);
    EXPECT_EQ(held.periodDepreciation, 0);
    EXPECT_EQ(held.openingWdv, 0);
    EXPECT_EQ(held.closingWdv, 0);
}

TEST_F(EngineTest, WrittenOffAssetSoldInItsFirstRangeGainsOnlyTheProceeds) {
    asset.taxMethod = Method::WrittenOff;
    sell("31/12/2019", 300);
    // With nothing left at the sale, the whole 300 is profit, or with the charge flag it becomes
    // the balancing charge applied.
    const auto& r = runYear(2019);
    EXPECT_EQ(r.periodStatus, PeriodStatus::AddedAndSold);
    EXPECT_EQ(r.periodDepreciation, 1000);
    EXPECT_EQ(r.adjustedProceeds, 300);
    EXPECT_EQ(r.saleProfitOrLoss, 300); // the WDV at the sale day is 0

    asset.saleFlag = SaleFlag::SoldWithCharge;
    const auto& charged = runYear(2019);
    EXPECT_EQ(charged.balancingChargeApplied, 300);
    EXPECT_EQ(charged.saleProfitOrLoss, 0);
}

// ---- Day numbers and the date cache ----------------------------------------

TEST(EngineDays, FastDayNumberAgreesWithDayNumber) {
    // Valid, impossible and badly formed texts are tried in all three date orders, including extra
    // digits, spaces, other separators and dates in other orders. fastDayNumber must match
    // dayNumber on every one.
    const std::vector<std::string> texts = {
        "01/07/2019",  "1/7/2019",   "29/02/2020", "29/02/2023", "31/04/2020",
        "00/01/2020",  "01/13/2020", "01-07-2019", "01/07/19",   "01/07/0000",
        "31/12/9999",  "01/01/1912", "31/12/1911", "01/01/1800", " 01/07/2019",
        "01/07/2019 ", "",           "        ",   "2019/07/01", "001/07/2019",
        "01/07/20190", "1//2019",    "a1/07/2019", "12/31/2019", "07/01/2019"};
    for (int order : {0, 1, 2}) {
        const DateSettings s = DateSettings::forOrder(dateOrderFromNumber(order));
        for (const auto& t : texts) {
            SCOPED_TRACE(std::to_string(order) + " \"" + t + "\"");
            EXPECT_EQ(fastDayNumber(s, t), dayNumber(s, t));
        }
    }
}

TEST_F(EngineTest, ChangedRangeAndEntityDatesAreConvertedAgain) {
    // A changed range end and commencement date must be converted again. 01/07 to 31/12/2019 is
    // 184 days, 50.41, and the commencement day follows the control's new date.
    EXPECT_NEAR(runYear(2019).periodDepreciation, 100, 1e-9);
    EXPECT_NEAR(run("01/07/2019", "31/12/2019").periodDepreciation, 50.41, 1e-9); // 184 days
    EXPECT_EQ(engine.result.periodEndDay, day("31/12/2019"));
    control.commencementDate = "01/07/2021";
    runYear(2021);
    EXPECT_EQ(engine.result.commencementDay, day("01/07/2021"));
}

} // namespace
} // namespace vardelin
