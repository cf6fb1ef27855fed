#include "foundation/dates.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

struct NormaliseCase {
    int order;
    const char* typed;
    const char* expected;
};

TEST(NormaliseDate, TypedNumbersAndTextsBecomeDisplayDates) {
    const NormaliseCase cases[] = {
        {0, "10199", "01/01/1999"},    // six digits, leading zero dropped
        {0, "010145", "01/01/2045"},   // two-digit years below 50 are 20xx
        {0, "01/01/50", "01/01/1950"}, // 50 and above are 19xx
        {0, "1011999", "01/01/1999"},  // eight digits
        {0, "31122005", "31/12/2005"}, {0, "29/02/00", "29/02/2000"}, // leap day of 2000
        {0, "1/2/2005", "01/02/2005"}, // other lengths: the regional parser
        {0, "1-2-05", "01/02/2005"},   {0, "05/07/2003", "05/07/2003"},
        {0, "30/6/27", "30/06/2027"}, // seven characters that are already a date: no "0" added
        {1, "10199", "01/01/1999"},    {1, "123105", "12/31/2005"},
        {1, "02/29/00", "02/29/2000"}, {1, "7/4/1976", "07/04/1976"},
        {2, "50101", "2005/01/01"}, // yymmdd
        {2, "19990101", "1999/01/01"}, {2, "00/02/29", "2000/02/29"},
        {2, "2003-7-5", "2003/07/05"},
    };
    for (const auto& c : cases) {
        auto s = DateSettings::forOrder(dateOrderFromNumber(c.order));
        EXPECT_EQ(normaliseDate(s, c.typed), c.expected)
            << "order " << c.order << " typed " << c.typed;
        EXPECT_TRUE(isValidDate(s, c.typed)) << c.typed;
    }
}

TEST(NormaliseDate, EntriesThatAreNotDatesComeBackAndAreInvalid) {
    auto s = DateSettings::forOrder(DateOrder::DayFirst);
    for (const char* bad : {"", "abc", "31/02/2005", "32/01/2005", "1/13/2005", "1//2005",
                            "1/1/205", "1/1/2005/1", "300299", "99999999"}) {
        EXPECT_FALSE(isValidDate(s, bad)) << bad;
    }
    EXPECT_EQ(normaliseDate(s, "abc"), "abc");
    EXPECT_EQ(normaliseDate(s, "31/02/2005"), "31/02/2005");
    // Month-first text is not a date in day-first order when the month is over 12.
    EXPECT_FALSE(isValidDate(s, "12/31/2005"));
}

TEST(DayNumber, CountsFromTheLastDayOf1911InEveryOrder) {
    struct Case {
        int order;
        const char* date;
        std::int32_t day;
    };
    const Case cases[] = {
        {0, "31/12/1911", 0}, {0, "01/01/1912", 1},  {0, "", 0},
        {0, "garbage", 0},    {0, "01/03/1912", 61}, // 1912 is a leap year
        {1, "01/01/1912", 1}, {2, "1912/01/01", 1},  {0, "30/12/1911", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayNumber(DateSettings::forOrder(dateOrderFromNumber(c.order)), c.date), c.day)
            << c.date;
}

TEST(DayNumber, RoundTripsThroughDateFromDayNumber) {
    for (int order = 0; order < 3; ++order) {
        auto s = DateSettings::forOrder(dateOrderFromNumber(order));
        for (std::int32_t n : {1, 59, 60, 366, 32000, 40000, 50000}) {
            std::string d = dateFromDayNumber(s, n);
            EXPECT_EQ(dayNumber(s, d), n) << d;
        }
    }
    EXPECT_EQ(dateFromDayNumber(DateSettings::forOrder(DateOrder::DayFirst), 1), "01/01/1912");
    EXPECT_EQ(dateFromDayNumber(DateSettings::forOrder(DateOrder::YearFirst), 0), "1911/12/31");
}

TEST(StoredDate, ConvertsBothWaysInEachOrder) {
    struct Case {
        int order;
        const char* display;
        const char* stored;
    };
    const Case cases[] = {
        {0, "05/07/2003", "05072003"},
        {1, "07/05/2003", "07052003"},
        {2, "2003/07/05", "20030705"},
    };
    for (const auto& c : cases) {
        auto s = DateSettings::forOrder(dateOrderFromNumber(c.order));
        EXPECT_EQ(toStoredDate(s, c.display), c.stored);
        EXPECT_EQ(fromStoredDate(s, c.stored), c.display);
        EXPECT_EQ(fromStoredDate(s, c.display), c.display); // already separated: just normalised
    }
    auto s = DateSettings::forOrder(DateOrder::DayFirst);
    EXPECT_EQ(toStoredDate(s, "/01/2003"), " ");
    EXPECT_EQ(toStoredDate(s, ""), "");
    EXPECT_EQ(toStoredDate(s, "05-07-2003"), "05072003");
    EXPECT_EQ(fromStoredDate(s, " "), "");
    EXPECT_EQ(fromStoredDate(s, "        "), "");
    // Damaged stored text must not throw.
    EXPECT_NO_THROW(fromStoredDate(s, "ab"));
    EXPECT_NO_THROW(fromStoredDate(s, "\xff\xff\xff"));
}

} // namespace
// Eight stored digits take a direct path; it must agree with the general one,
// which puts in the separators and normalises the result, for every order and
// for dates that do not exist.
TEST(StoredDate, EightDigitsAgreeWithTheSeparatedFormInEveryOrder) {
    const char* const digits[] = {"29022024", "29022023", "31042025", "00002025", "01130000",
                                  "20240229", "20230229", "00000000", "99999999", "12312025"};
    for (int order = 0; order <= 2; ++order) {
        for (const char* pattern : {"dd/mm/yyyy", "mm-dd-yy", "yyyy.mm.dd"}) {
            DateSettings s = DateSettings::forOrder(dateOrderFromNumber(order));
            s.displayDateFormat = pattern;
            for (const std::string stored : digits) {
                const std::string separated =
                    order == 2
                        ? stored.substr(0, 4) + "/" + stored.substr(4, 2) + "/" + stored.substr(6)
                        : stored.substr(0, 2) + "/" + stored.substr(2, 2) + "/" + stored.substr(4);
                EXPECT_EQ(fromStoredDate(s, " " + stored + " "), normaliseDate(s, separated))
                    << stored << " order " << order << " " << pattern;
            }
        }
    }
}

} // namespace vardelin
