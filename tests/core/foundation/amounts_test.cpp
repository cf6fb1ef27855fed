/*
 * Checks the amount helpers: rounding a value to a unit in three modes, fixed-width amount
 * columns, pattern-driven number formatting, splicing a formatted number into a line, and reading
 * and printing typed amounts. Most tests run a table of rows through one function and stream the
 * row's inputs into the failure message, so a failing row names itself.
 */
#include "foundation/amounts.h"

#include <gtest/gtest.h>
#include <limits>

namespace vardelin {
namespace {

// One row: value is rounded in place to a multiple of unit under mode, and the result must then
// equal expected.
struct RoundCase {
    double value, unit;
    RoundMode mode;
    double expected;
};

TEST(RoundToUnit, FollowsTheFloorRule) {
    const RoundCase cases[] = {
        {12.125, 0.01, RoundMode::Nearest, 12.13},
        {2.3449, 0.01, RoundMode::Nearest, 2.34},
        {2.5, 1, RoundMode::Nearest, 3},
        {-2.5, 1, RoundMode::Nearest, -2}, // halves go up, even below zero
        {-2.51, 1, RoundMode::Nearest, -3},
        {2.4999, 1, RoundMode::Nearest, 2}, // only two decimals of the fraction count
        {2.499, 1, RoundMode::Nearest, 2},
        {7.01, 1, RoundMode::Up, 8},
        {7.99, 1, RoundMode::Down, 7},
        {-7.01, 1, RoundMode::Down, -8},
        {-7.99, 1, RoundMode::Up, -7},
        {7, 1, RoundMode::Up, 7}, // a whole quotient is left alone in every mode
        {-0.005, 0.01, RoundMode::Nearest, 0},
        {-0.0051, 0.01, RoundMode::Nearest, -0.01},
        {-1234567.125, 0.01, RoundMode::Nearest, -1234567.12},
        {-3e15, 0.01, RoundMode::Down, -3e15},
        {1e300, 0.01, RoundMode::Nearest, 1e300}, // beyond any integer type
        {1234.5678, 0, RoundMode::Nearest, 1234.5678},
        {1234.5678, -1, RoundMode::Up, 1234.5678},
    };
    for (const auto& c : cases) {
        double v = c.value;
        // roundToUnit changes its argument, so the row is copied first to keep the table constant.
        roundToUnit(v, c.unit, c.mode);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, because results such as 12.13
        // have no exact binary form.
        EXPECT_DOUBLE_EQ(v, c.expected)
            << c.value << " unit " << c.unit << " mode " << static_cast<int>(c.mode);
    }
}

// In every row, expected has exactly as many characters as the absolute value of width. That
// covers the dash for zero and the '#' fill for values that do not fit.
struct FormatCase {
    double value;
    int width;
    double unit;
    const char* expected;
};

// The value is rounded to the unit before it is laid out: 0.004 becomes 0 and prints a dash, and
// 12.999 becomes 13.00. The unit sets the number of decimals, so 0.001 gives three. Text that
// cannot fit fills the whole column with '#': 1234567.89 needs 10 characters, so a width of 9
// fails.
TEST(FormatAmount, ColumnsOfExactWidth) {
    const FormatCase cases[] = {
        {0, 12, 0.01, "         -  "}, // the dash stands under the last integer digit
        {0, 6, 1, "     -"},
        {0.004, 8, 0.01, "     -  "}, // rounds to zero first
        {-1234.5, 10, 0.01, "  -1234.50"},
        {1234.4, 3, 1, "###"},
        {1234.4, -6, 0.01, "  1234"}, // a negative width prints whole dollars
        {1234.5, -6, 0.01, "  1235"},
        {-1234.5, 7, 1, "  -1234"}, // -1234.5 rounds up to -1234
        {12.125, 8, 0.01, "   12.13"},
        {0.05, 6, 0.01, "  0.05"},
        {-0.05, 6, 0.01, " -0.05"},
        {1234567.89, 12, 0.01, "  1234567.89"}, // no thousands separators
        {1234567.89, 9, 0.01, "#########"},
        {12.999, 8, 0.01, "   13.00"},
        {3.14159, 8, 0.001, "   3.142"},
        {7.5, 6, 0, "  7.50"}, // no unit in decimal mode: cents
        {1e300, 5, 0.01, "#####"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAmount(c.value, c.width, c.unit), c.expected)
            << c.value << " width " << c.width << " unit " << c.unit;
}

// Infinity and NaN take the overflow path, filling the absolute width with '#': six characters for
// width 6 and four for width -4.
TEST(FormatAmount, NonFiniteValuesDoNotFit) {
    EXPECT_EQ(formatAmount(std::numeric_limits<double>::infinity(), 6, 0.01), "######");
    EXPECT_EQ(formatAmount(std::numeric_limits<double>::quiet_NaN(), -4, 1), "####");
}

// In format, '0' forces a digit, '#' allows an optional one and ',' groups thousands. ';'
// separates the positive, negative and zero sections, and quoted or backslash-escaped text is
// copied literally.
struct PatternCase {
    double value;
    const char* format;
    const char* expected;
};

// With '0.##' the value 1 keeps its point and shows no decimals. A second section replaces the
// minus sign with its own parentheses. 1e20 prints all 21 digits with no exponent.
TEST(FormatNumber, Patterns) {
    const PatternCase cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,##0", "1,234,567"},
        {12, "#,##0", "12"},
        {0, "#,##0.00", "0.00"},
        {0.5, "#.00", ".50"},
        {7, "000", "007"},
        {12345, "000", "12345"}, // extra digits go in front
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1."},
        {0.125, "0.00", "0.13"}, // halves away from zero
        {1.005, "0.00", "1.01"}, // as written, not as stored in binary
        {9.999, "0.00", "10.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {-1234.5, "#,##0.00;(#,##0.00)", "(1,234.50)"},
        {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
        {-0.001, "0.00", "0.00"}, // rounds to zero: no minus sign
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {42, "$#0 \"cr\"", "$42 cr"},
        {5, "Page 0", "Page 5"},
        {3, "\\#0", "#3"},
        {1e20, "0", "100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
}

// The column is 1-based. Column 3 starts at the third character and replaces as many characters as
// the formatted text has. A line shorter than the column is padded with spaces first, and text
// running past the end lengthens the line.
TEST(PlaceFormatted, OverwritesFromTheColumnAndLengthensTheLine) {
    std::string line = "abcdefghij";
    placeFormatted(line, 42, "000", 3);
    EXPECT_EQ(line, "ab042fghij");

    line = "abc";
    placeFormatted(line, 7.5, "0.00", 6);
    EXPECT_EQ(line, "abc  7.50");

    line = "abcdef";
    placeFormatted(line, 1234, "#,##0", 5);
    EXPECT_EQ(line, "abcd1,234");

    line = "abc";
    placeFormatted(line, 1, "0", 0); // there is no column 0
    EXPECT_EQ(line, "abc");
}

// A value is returned only for optional surrounding spaces, at most one leading sign, and digits
// with at most one point, containing at least one digit. Exponents, inner spaces, letters and
// doubled signs give nullopt.
TEST(EnteredAmount, OnlyNumericTextHasAValue) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12500.50", 12500.5},
        {" 7 ", 7},
        {"-0.25", -0.25},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e5", std::nullopt},
        {"12a", std::nullopt},
        {"1 000", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(enteredAmount(c.text), c.value) << c.text;
}

// A whole value prints with no point. A fraction shows at least two decimals and more when they
// are needed, so 12500.5 gives "12500.50" and 0.125 gives "0.125". Negative zero prints as "0".
TEST(EntryAmountText, ShowsCentsAsTyped) {
    EXPECT_EQ(entryAmountText(12500.5f), "12500.50");
    EXPECT_EQ(entryAmountText(12500.0f), "12500");
    EXPECT_EQ(entryAmountText(0.0f), "0");
    EXPECT_EQ(entryAmountText(-0.0f), "0");
    EXPECT_EQ(entryAmountText(0.125f), "0.125");
    EXPECT_EQ(entryAmountText(4500.75f), "4500.75");
    // Large values stay in plain digits, never an exponent.
    EXPECT_EQ(entryAmountText(1e7f), "10000000");
    EXPECT_EQ(entryAmountText(1234567.25), "1234567.25");
}

} // namespace
} // namespace vardelin
