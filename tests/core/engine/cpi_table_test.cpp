#include "engine/cpi_table.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

TEST(CpiTable, FiguresAreEnteredUpTo320AndLookedUpByQuarter) {
    CpiTable t;
    EXPECT_TRUE(enterCpiFigure(t, 2005, 1, 320).ok());
    EXPECT_EQ(enterCpiFigure(t, 2005, 2, 320.01).message, kCpiTooLargeMessage);
    EXPECT_TRUE(enterCpiFigure(t, 2005, 2, 150.5).ok());
    EXPECT_EQ(t.rows[55][0], 32000.0f);
    auto dates = DateSettings::forOrder(DateOrder::DayFirst);
    EXPECT_DOUBLE_EQ(*cpiForDate(t, dates, "31/03/2005"), 320);   // March: the March quarter
    EXPECT_DOUBLE_EQ(*cpiForDate(t, dates, "01/04/2005"), 150.5); // 1 April: the June quarter
    EXPECT_EQ(cpiForDate(t, dates, "31/12/1949"), std::nullopt);
    EXPECT_EQ(cpiForDate(t, dates, "01/01/2050"), std::nullopt);
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(cpiQuarterOfMonth(month), (month - 1) / 3 + 1) << month;
}

TEST(CpiTable, FileRoundTripShortFilesAndMissingFile) {
    test::TempDir dir;
    const std::string path = dir.file("SHCON.DAT");

    // Missing: created empty, nothing changes.
    CpiTable t;
    t.rows[3][2] = 7;
    EXPECT_EQ(readCpiTable(path, t).error, 0);
    EXPECT_EQ(test::readFileBytes(path), "");
    EXPECT_EQ(t.rows[3][2], 7.0f);

    // A short file fills its rows and leaves the rest as they were.
    test::writeFileBytes(path, "100,200,300,400\r\n500,600,700,800\r\n");
    EXPECT_EQ(readCpiTable(path, t).error, 0);
    EXPECT_EQ(t.rows[1][3], 800.0f);
    EXPECT_EQ(t.rows[3][2], 7.0f);

    // Saving writes all 100 lines; reading them back gives the same table.
    ASSERT_TRUE(enterCpiFigure(t, 2049, 4, 123.45).ok());
    ASSERT_EQ(writeCpiTable(path, t).error, 0);
    std::string bytes = test::readFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 17), "100,200,300,400\r\n");
    CpiTable back;
    EXPECT_EQ(readCpiTable(path, back).error, 0);
    EXPECT_EQ(back.rows, t.rows);

    // A folder that does not exist: every row 0.
    EXPECT_EQ(readCpiTable(dir.file("no/such/SHCON.DAT"), t).error, 53);
    EXPECT_EQ(t.rows, CpiTable{}.rows);

    // Garbage gives an error, not a crash.
    test::writeFileBytes(path, "1,2,abc,4\r\n");
    EXPECT_NE(readCpiTable(path, back).error, 0);
}

} // namespace
} // namespace vardelin
