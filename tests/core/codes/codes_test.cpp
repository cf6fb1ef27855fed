// The code tables: parsing typed text, the books a register keeps, and
// stored bytes the program does not know surviving a read and a write.
#include "codes/book.h"
#include "codes/date_order.h"
#include "codes/in_use_marker.h"
#include "codes/method.h"
#include "codes/period_status.h"
#include "codes/printer_mode.h"
#include "codes/profile_switches.h"
#include "codes/register_type.h"
#include "codes/report_no.h"
#include "codes/sale_flag.h"
#include "codes/yes_no.h"

#include <gtest/gtest.h>

namespace vardelin {
namespace {

// Parsing trims surrounding spaces and accepts a code in either case, but only the single code the
// file stores. A word, a two-letter text or another table's number is refused.
TEST(Codes, ParseTakesTheFileCodeInEitherCaseAndNothingElse) {
    EXPECT_EQ(parseCode<RegisterType>(" o "), RegisterType::TaxAndBook);
    EXPECT_EQ(parseCode<Book>("b"), Book::BookValue);
    EXPECT_EQ(parseCode<YesNo>("Y"), YesNo::Yes);
    EXPECT_EQ(parseCode<SaleFlag>("x"), SaleFlag::NotSold);
    EXPECT_EQ(parseCode<Method>("4"), Method::WrittenOff);
    EXPECT_EQ(parseCode<ReportNo>("10"), ReportNo::OtherDetails);
    // SCOPED_TRACE adds the bad text to any failure inside the loop, for both tables tried.
    for (const char* bad : {"", "TB", "Yes", "1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseCode<RegisterType>(bad));
        EXPECT_FALSE(parseCode<YesNo>(bad));
    }
    EXPECT_FALSE(parseCode<Method>("5"));
    EXPECT_FALSE(parseCode<ReportNo>("0"));
}

// Each row gives a register type, which books it keeps, and the book reportBook returns when tax
// or book value is asked for. A type that keeps one book reports that book whichever is asked.
TEST(Codes, EachRegisterTypeKeepsItsBooksAndReportsOne) {
    struct Case {
        RegisterType type;
        bool tax, book;
        Book whenTaxAsked, whenBookAsked;
    } cases[] = {
        {RegisterType::Tax, true, false, Book::Tax, Book::Tax},
        {RegisterType::BookValue, false, true, Book::BookValue, Book::BookValue},
        {RegisterType::TaxAndBook, true, true, Book::Tax, Book::BookValue},
        // A letter no window writes keeps neither book and reports the one asked.
        {codeFromByte<RegisterType>('Q'), false, false, Book::Tax, Book::BookValue},
    };
    for (const Case& c : cases) {
        // codeByte is the stored byte, so a failing row names its type even for an unknown letter.
        SCOPED_TRACE(codeByte(c.type));
        EXPECT_EQ(keepsTax(c.type), c.tax);
        EXPECT_EQ(keepsBook(c.type), c.book);
        EXPECT_EQ(reportBook(c.type, Book::Tax), c.whenTaxAsked);
        EXPECT_EQ(reportBook(c.type, Book::BookValue), c.whenBookAsked);
    }
}

TEST(Codes, SalesAndAdditionsByPeriodStatus) {
    using enum PeriodStatus;
    // All six statuses are checked; only AddedAndSold is both a sale and an addition.
    for (PeriodStatus s : {Held, SoldBefore, SoldInside, AddedInside, StartsAfter, AddedAndSold}) {
        SCOPED_TRACE(statusNumber(s));
        EXPECT_EQ(isSale(s), s == SoldInside || s == AddedAndSold);
        EXPECT_EQ(isAddition(s), s == AddedInside || s == AddedAndSold);
    }
}

// Values outside each table are kept as read, so a record written back keeps bytes and numbers the
// program does not know. Such values get an empty screen label.
TEST(Codes, UnknownStoredValuesReadAndWriteBackUnchanged) {
    EXPECT_EQ(codeByte(codeFromByte<YesNo>(' ')), ' ');
    EXPECT_EQ(codeText(codeFromText<SaleFlag>("")), "");
    EXPECT_EQ(codeText(codeFromText<YesNo>("Y")), "Y");
    EXPECT_EQ(methodNumber(methodFromNumber(-7)), -7);
    EXPECT_EQ(reportNumber(reportNoFromNumber(11)), 11);
    EXPECT_STREQ(screenLabel(codeFromByte<YesNo>('?')), "");
    EXPECT_STREQ(screenLabel(Method::DiminishingValue), "Diminishing Value");
    EXPECT_EQ(switchNumber(switchFromNumber<HelpSystem>(7)), 7);
    // An out-of-range number is not mapped onto a known setting.
    EXPECT_NE(switchFromNumber<EnterKey>(2), EnterKey::ActsAsTab);
}

// The marker is the first three bytes of the control text: XGB in use, RGB released. Anything
// after those three bytes is ignored.
TEST(Codes, InUseMarkerKeepsItsThreeStoredBytes) {
    EXPECT_EQ(inUseMarkerFromText("XGB"), InUseMarker::InUse);
    EXPECT_EQ(inUseMarkerFromText("RGBtitle"), InUseMarker::Released);
    EXPECT_EQ(inUseMarkerText(InUseMarker::InUse), "XGB");
    EXPECT_EQ(inUseMarkerText(InUseMarker::Released), "RGB");
    // Any other bytes (letter case too) are neither value and write back as read.
    for (const char* other : {"xgb", "X  ", "\xff\x01Z"}) {
        SCOPED_TRACE(other);
        const InUseMarker marker = inUseMarkerFromText(other);
        EXPECT_NE(marker, InUseMarker::InUse);
        EXPECT_NE(marker, InUseMarker::Released);
        EXPECT_EQ(inUseMarkerText(marker), other);
    }
    // Text shorter than three bytes is padded with spaces when written back.
    EXPECT_EQ(inUseMarkerText(inUseMarkerFromText("X")), "X  ");
}

TEST(Codes, DateOrderAndPrinterModeKeepTheirNumbers) {
    EXPECT_EQ(parseCode<DateOrder>("2"), DateOrder::YearFirst);
    EXPECT_EQ(dateOrderFromNumber(1), DateOrder::MonthFirst);
    // Date order numbers outside 0 to 2 fall back to DayFirst rather than being kept.
    for (int outside : {-1, 3}) EXPECT_EQ(dateOrderFromNumber(outside), DateOrder::DayFirst);
    EXPECT_EQ(dateOrderNumber(DateOrder::YearFirst), 2);
    // PrinterMode accepts -1 but refuses 3.
    EXPECT_EQ(parseCode<PrinterMode>("-1"), PrinterMode::AskEachTime);
    EXPECT_FALSE(parseCode<PrinterMode>("3"));
}

} // namespace
} // namespace vardelin
