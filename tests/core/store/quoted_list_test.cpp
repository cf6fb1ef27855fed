/*
 * Tests a writer and a reader of comma-separated lines in which texts are quoted, numbers are bare
 * and each line ends in CR LF. The writer turns double quotes inside text into apostrophes and
 * writes NaN and -0 as 0. The reader takes items across any line end, keeps commas and line ends
 * inside quotes, returns error codes from errors::, and leaves the target unchanged when a read
 * fails.
 */
#include "store/quoted_list.h"

#include "foundation/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vardelin {
namespace {

TEST(QuotedListWriter, WritesLinesOfQuotedTextsAndBareNumbers) {
    QuotedListWriter w;
    w.text("Title, with comma");
    w.integer(-12);
    w.number(0.5);
    w.number(1234.75);
    w.endLine();
    w.text("say \"hi\"");
    w.endLine();
    w.number(std::numeric_limits<double>::quiet_NaN());
    w.number(-0.0);
    w.single(0.1f);
    w.endLine();
    // Each endLine ends the line with CR LF, with no trailing comma.
    EXPECT_EQ(w.str(), "\"Title, with comma\",-12,0.5,1234.75\r\n"
                       "\"say 'hi'\"\r\n"
                       "0,0,0.1\r\n");
}

TEST(QuotedListReader, ReadsWhatTheWriterWrites) {
    QuotedListWriter w;
    // Text holding a NUL, a 0xFF byte, CR LF and a comma.
    const std::string binary = std::string(1, '\0') + "\xFF\r\n,x";
    const double numbers[] = {0.0, -1.25e3, 1e-300, 1.7e38, 0.1, 123456789.123};
    w.text(binary);
    for (double n : numbers) w.number(n);
    w.endLine();
    w.single(0.1f);
    w.integer(-32768);
    w.integer(2147483647);
    w.endLine();

    QuotedListReader r(w.str());
    std::string text;
    ASSERT_EQ(r.readText(text), 0);
    EXPECT_EQ(text, binary); // commas and line ends inside quotes are kept
    for (double n : numbers) {
        double got = -1;
        ASSERT_EQ(r.readNumber(got), 0);
        EXPECT_EQ(got, n);
    }
    double single = 0;
    ASSERT_EQ(r.readNumber(single), 0);
    EXPECT_EQ(static_cast<float>(single), 0.1f);
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    ASSERT_EQ(r.readInt16(i16), 0);
    ASSERT_EQ(r.readInt32(i32), 0);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(i32, 2147483647);
    // Once the items are used up, a read returns endOfFile.
    EXPECT_EQ(r.readText(text), errors::endOfFile);
    EXPECT_TRUE(r.atEnd());
}

TEST(QuotedListReader, ItemsRunAcrossAnyLineEnd) {
    // After a closing quote, junk up to the comma is dropped. Bare items are trimmed, and two
    // adjacent commas give an empty item. A lone CR or lone LF also ends an item, and an unclosed
    // quote runs to the end of the data.
    QuotedListReader r("  \"a\"  junk ,b c ,\r\n\"d\"\n e\rf\r\n\"unclosed");
    std::vector<std::string> items;
    std::string item;
    while (r.readText(item) == 0) items.push_back(item);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b c", "", "d", "e", "f", "unclosed"}));
}

struct NumberCase {
    const char* text;
    int error;
    double value;
};

TEST(QuotedListReader, NumberSyntax) {
    const NumberCase cases[] = {
        {".5", 0, 0.5},
        {"-1.25E+3", 0, -1250},
        {"+7", 0, 7},
        {"1D2", 0, 100},
        {"  42  ", 0, 42},
        {"  ,", 0, 0},
        {"3.", 0, 3},
        {"1e-400", 0, 0},
        {"\"12\"", 0, 12},
        {"abc", errors::typeMismatch, 0},
        {"1e", errors::typeMismatch, 0},
        {".", errors::typeMismatch, 0},
        {"1 2", errors::typeMismatch, 0},
        {"-", errors::typeMismatch, 0},
        {"0x10", errors::typeMismatch, 0},
        {"1e400", errors::overflow, 0},
        {"nan", errors::typeMismatch, 0},
        {"inf", errors::typeMismatch, 0},
    };
    for (const auto& c : cases) {
        QuotedListReader r(c.text);
        double value = -99;
        EXPECT_EQ(r.readNumber(value), c.error) << c.text;
        // On an error, value keeps its -99 from before the call.
        EXPECT_EQ(value, c.error ? -99 : c.value) << c.text;
    }
}

TEST(QuotedListReader, WholeNumbersCheckTheirRange) {
    // 2.5 and 3.5 round half to even, to 2 and 4.
    QuotedListReader r("32767,32768,-32769,2.5,3.5,x,2147483648,-2147483648");
    std::int16_t i16 = 1;
    EXPECT_EQ(r.readInt16(i16), 0);
    EXPECT_EQ(i16, 32767);
    EXPECT_EQ(r.readInt16(i16), errors::overflow);
    EXPECT_EQ(r.readInt16(i16), errors::overflow);
    EXPECT_EQ(i16, 32767); // untouched on failure
    EXPECT_EQ(r.readInt16(i16), 0);
    EXPECT_EQ(i16, 2); // halves to even
    EXPECT_EQ(r.readInt16(i16), 0);
    EXPECT_EQ(i16, 4);
    EXPECT_EQ(r.readInt16(i16), errors::typeMismatch);
    std::int32_t i32 = 0;
    // 2147483648 is one past the int32 maximum, while -2147483648 still fits.
    EXPECT_EQ(r.readInt32(i32), errors::overflow);
    EXPECT_EQ(r.readInt32(i32), 0);
    EXPECT_EQ(i32, -2147483648);
}

TEST(QuotedListReader, EmptyAndBlankDataIsEndOfFile) {
    // Data with nothing but blanks counts as end of file, not as an empty item.
    for (const char* data : {"", "   ", "\t "}) {
        QuotedListReader r(data);
        double n = 0;
        EXPECT_EQ(r.readNumber(n), errors::endOfFile) << '"' << data << '"';
    }
}

} // namespace
} // namespace vardelin
