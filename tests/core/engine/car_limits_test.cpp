// The car limits table: read from the file shipped with the program, looked
// up by the income year of a date, and what a car or a new entity gets when
// no limit was entered.
#include "engine/car_limits.h"

#include "foundation/dates.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

const DateSettings kDates = DateSettings::forOrder(DateOrder::DayFirst);

TEST(CarLimitsTest, TheShippedTableGivesEachIncomeYearItsLimit) {
    const CarLimits& limits = installedCarLimits();
    ASSERT_FALSE(limits.empty()) << "share/data/car-limits.md was not found from the program";
    struct Case {
        const char* date;
        std::optional<double> limit;
    } cases[] = {
        {"01/10/2025", 69674},                               // 2025-26
        {"30/06/2025", 69674},                               // the last day of 2024-25
        {"01/07/2023", 68108},                               // the first day of 2023-24
        {"30/06/2023", 64741},        {"15/03/2012", 57466}, // inside the range 2010-11 to 2015-16
        {"01/07/2016", 57581},                               // the first year of the next range
        {"01/07/1985", 26660},                               // the first year known
        {"30/06/1985", std::nullopt}, {"01/07/2026", std::nullopt}, // 2026-27: not in the table yet
        {"not a date", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(limits.forDate(kDates, c.date), c.limit) << c.date;
}

TEST(CarLimitsTest, RowsAreReadFromTheTableAndABadRowIsRefusedWithItsLine) {
    Result<CarLimits> read =
        CarLimits::parse("# Limits\n\nText | with a bar\n"
                         "| Income year | Car limit ($) |\n|---|---|\n"
                         "| 2001-02 to 2002-03 | 1,000 |\n| 2003-04 | 2,500 |\n");
    ASSERT_TRUE(read) << read.status().message;
    EXPECT_EQ(read->forIncomeYear(2000), std::nullopt);
    EXPECT_EQ(read->forIncomeYear(2002), 1000);
    EXPECT_EQ(read->forIncomeYear(2003), 2500);

    for (const char* bad : {"| 2003-04 | |\n", "| 2003-04 | 2.500 |\n", "| 2003-05 | 1 |\n",
                            "| 2004-05 to 2003-04 | 1 |\n"}) {
        Result<CarLimits> refused = CarLimits::parse(std::string("# x\n") + bad);
        EXPECT_FALSE(refused) << bad;
        if (!refused) EXPECT_NE(refused.status().message.find("line 2"), std::string::npos);
    }
}

TEST(CarLimitsTest, ACarWithoutALimitTakesItsYearsLimitElseTheEntitys) {
    const CarLimits limits = *CarLimits::parse("| 2025-26 | 69,674 |\n");
    Control control;
    control.entityLuxuryLimit = 70000;
    Asset car;
    car.acquisitionDate = "01/10/2025";
    EXPECT_EQ(defaultCarLimit(limits, car, control, kDates), 69674);
    car.acquisitionDate = "01/10/2026";
    EXPECT_EQ(defaultCarLimit(limits, car, control, kDates), 70000);

    control.yearStartDate = "01/07/2025";
    EXPECT_EQ(proposedEntityCarLimit(limits, control, kDates), 69674);
    control.yearStartDate = "01/07/2026";
    EXPECT_EQ(proposedEntityCarLimit(limits, control, kDates), std::nullopt);
}

} // namespace
} // namespace vardelin
