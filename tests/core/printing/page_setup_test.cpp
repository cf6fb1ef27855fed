/*
 * Checks page-setup arithmetic and storage: conversion between twips and millimetres or inches,
 * parsing and key filtering for the margin boxes, and the rule that margins fit the page. It also
 * covers the report of printer strips that cannot be printed and the profile keys read and written
 * for a page setup. Values travel as twips, formatMargin and marginNumber carry them to and from
 * text, and unitToTwips brings them back. The profile tests write a file, read it, change the
 * setup and check the exact bytes written.
 */
#include "printing/page_setup.h"

#include "foundation/file_errors.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

// Short names for the two units, used throughout the cases.
constexpr auto mm = MeasureUnit::Millimetres;
constexpr auto inch = MeasureUnit::Inches;

// An A4 page (297 x 210 mm) with the given unprintable strips.
PageMeasure a4(Margins unprintable = {0, 0, 0, 0}) {
    // Length comes before width, and the margins passed in are the strips the printer cannot
    // reach.
    return {unitToTwips(297, mm), unitToTwips(210, mm), unprintable};
}

TEST(PageSetupUnits, MarginsShowInEitherUnitAndComeBackAsTheSameTwips) {
    struct Case {
        double twips;
        MeasureUnit unit;
        const char* shown;
    };
    // Each case pairs twips with the text shown. For example, 567 twips is 567 × 25.4 / 1440 ≈
    // 10.0016 mm, shown as "10.00", and 2835 twips ≈ 50.006 mm rounds up to "50.01".
    const Case cases[] = {{720, mm, "12.70"},  {720, inch, "0.50"},  {1440, inch, "1.00"},
                          {0, mm, "0.00"},     {567, mm, "10.00"},   {719.6, inch, "0.50"},
                          {2835, mm, "50.01"}, {28346, mm, "499.99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(formatMargin(c.twips, c.unit), c.shown);
        // What the box shows, taken back, is within half a shown hundredth.
        const double back = unitToTwips(*marginNumber(c.shown), c.unit);
        // The tolerance is half a hundredth of the unit, the most that rounding to two decimals
        // can move a value.
        EXPECT_NEAR(back, std::round(c.twips), twipsPerUnit(c.unit) / 200);
    }
    // 12.70 mm converts back to about 720 twips, which rounds to exactly 720.
    EXPECT_EQ(std::lround(unitToTwips(12.70, mm)), 720);
}

TEST(PageSetupChecks, MarginBoxNumbersAndTheQuarterOfThePage) {
    EXPECT_EQ(marginNumber("12.70"), 12.7);
    EXPECT_EQ(marginNumber(" 3 "), 3.0);
    // Empty and blank text, a lone point, two points, trailing letters, a doubled sign, hex, and
    // inf and nan are all rejected.
    for (const char* text : {"", " ", ".", "1.2.3", "12a", "--1", "0x10", "inf", "nan"})
        EXPECT_FALSE(marginNumber(text).has_value()) << text;

    const auto margins = [](double top, double bottom, double left, double right) {
        return Margins{unitToTwips(top, mm), unitToTwips(bottom, mm), unitToTwips(left, mm),
                       unitToTwips(right, mm)};
    };
    // 297 / 4 = 74.25 mm of length, 210 / 4 = 52.5 mm of width.
    EXPECT_FALSE(marginsFitPage(margins(60, 20, 10, 10), a4(), mm)); // 80 > 74.25
    // 54.25 + 20 equals the 74.25 mm quarter exactly, so a total equal to the quarter still fits.
    EXPECT_TRUE(marginsFitPage(margins(54.25, 20, 10, 10), a4(), mm));
    EXPECT_TRUE(marginsFitPage(margins(10, 10, 30, 22.5), a4(), mm));
    // 30 + 22.6 = 52.6 mm is over the 52.5 mm quarter of the width.
    EXPECT_FALSE(marginsFitPage(margins(10, 10, 30, 22.6), a4(), mm));
    // A negative margin is refused even when the totals are within a quarter.
    EXPECT_FALSE(marginsFitPage(margins(10, 10, -1, 10), a4(), mm));
    EXPECT_TRUE(marginsFitPage(margins(0, 0, 0, 0), a4(), inch));
}

TEST(PageSetupChecks, MarginKeysAreDigitsAndPointUpToSixCharacters) {
    EXPECT_TRUE(marginKeyAccepted('7', 0));
    EXPECT_TRUE(marginKeyAccepted('.', 5));
    // The second argument is the length already typed, so a seventh character is refused.
    EXPECT_FALSE(marginKeyAccepted('7', 6)); // a seventh character
    EXPECT_FALSE(marginKeyAccepted('-', 0));
    EXPECT_FALSE(marginKeyAccepted('a', 0));
    EXPECT_FALSE(marginKeyAccepted(',', 0));
    // Control characters pass at any length, so backspace still works in a full box.
    EXPECT_TRUE(marginKeyAccepted(8, 6)); // backspace and other control characters
}

TEST(PageSetupChecks, PrinterStripsWiderThanAMarginAreReportedInTheUnit) {
    // Margins are ordered top, bottom, left, right, so the printer's strips here are 5 mm at the
    // top and 6.35 mm on the left.
    const PageMeasure page = a4({unitToTwips(5, mm), 0, unitToTwips(6.35, mm), 0});
    EXPECT_FALSE(marginsInsideUnprintable(Margins{}, page));
    // A left margin of 300 twips is about 5.29 mm, narrower than the 6.35 mm strip.
    EXPECT_TRUE(marginsInsideUnprintable(Margins{720, 720, 300, 720}, page));
    EXPECT_EQ(printerMarginsMessage(page, mm),
              "Current printer cannot print outside these margins\n"
              "Left: \t6.35mm\t\tRight:  \t0.00mm\nTop:  \t5.00mm\t\tBottom: \t0.00mm");
    // 6.35 mm is 0.25" and 5 mm is about 0.197", shown as 0.20".
    EXPECT_EQ(printerMarginsMessage(page, inch),
              "Current printer cannot print outside these margins\n"
              "Left: \t0.25\"\t\tRight:  \t0.00\"\nTop:  \t0.20\"\t\tBottom: \t0.00\"");
}

TEST(PageSetupProfile, DefaultsAndTheKeysWrittenInOrder) {
    TempDir dir;
    const std::string path = dir.file("QENTOR.INI");
    // Only the unit under [intl] and the wide setting are given, so the other values come from
    // defaults: 720-twip margins and bold on.
    writeFileBytes(path, "[intl]\r\niMeasure=0\r\n[VARDELIN]\r\niautowide=1\r\n");
    Profile profile(path);
    PageSetup setup = readPageSetup(profile);
    EXPECT_EQ(setup.unit, mm);
    EXPECT_EQ(setup.margins.top, 720);
    EXPECT_EQ(setup.margins.right, 720);
    EXPECT_TRUE(setup.bold);
    EXPECT_EQ(setup.autoWide, 1);

    setup.unit = inch;
    // 1000.4 and 1000.5 check rounding when stored, to 1000 and 1001, and 12.7 mm is stored as
    // 720.
    setup.margins = {unitToTwips(0.5, inch), unitToTwips(12.7, mm), 1000.4, 1000.5};
    setup.bold = false;
    ASSERT_TRUE(writePageSetup(profile, setup));
    // New keys are added under the [VARDELIN] section in a fixed order, [intl] is left alone, and
    // bold off is written as prtbold=1.
    EXPECT_EQ(readFileBytes(path), "[intl]\r\niMeasure=0\r\n[VARDELIN]\r\niautowide=1\r\n"
                                   "iMeasure=1\r\nitmgn=720\r\nibmgn=720\r\nilmgn=1000\r\n"
                                   "irmgn=1001\r\nprtbold=1\r\n");
    const PageSetup back = readPageSetup(profile);
    // Inches come back even though [intl] still says 0, so the value in [VARDELIN] is read first.
    EXPECT_EQ(back.unit, inch);
    EXPECT_EQ(back.margins.left, 1000);
    EXPECT_FALSE(back.bold);
}

TEST(PageSetupTest, ProfileThatCannotBeWrittenFailsWithTheFileError) {
    TempDir dir;
    writeFileBytes(dir.file("plain"), "x");
    // The profile cannot be written because the folder in its path is a plain file.
    Profile blocked(dir.file("plain/QENTOR.INI")); // its folder is a file
    const Status s = writePageSetup(blocked, PageSetup{});
    EXPECT_FALSE(s);
    EXPECT_GT(s.error, 0);
    // The message is the general file-error text for the error number returned.
    EXPECT_EQ(s.message, fileErrorText(s.error));
}

} // namespace
} // namespace vardelin
