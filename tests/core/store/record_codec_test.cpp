/*
 * Pins down the fixed 428-byte asset record: encodeRecord lays an Asset out field by field, and
 * decodeRecord reads it back. Both take the DateSettings that decide how a date is stored as eight
 * digits and shown as text. The tests check the exact bytes at each offset and round-trip every
 * field under each date order. They also push the two text blocks past their widths to show which
 * texts survive. A damaged code field is the one input here that decodeRecord rejects, and it
 * leaves the target asset as it was; any other bytes still decode.
 */
#include "store/record_codec.h"

#include "foundation/dates.h"
#include "foundation/status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vardelin {
namespace {

// One-byte separator written after each text in both text blocks and after the asset code; the
// expected slices below are built from it.
const std::string kSep(1, '\xFF');

// Cuts text to width and fills the rest with spaces, the way block A, block B and the code field
// are padded: "CAR01" plus separator padded to 9 gives six bytes then three spaces.
std::string pad(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// Copies size raw bytes starting at offset at, so an expected slice can be compared with the
// encoded record as a string.
std::string bytesOf(const RecordBytes& r, std::size_t at, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(r.data()) + at, size);
}

// Mixes empty and blank texts, negative, zero and fractional numbers and two different methods, so
// the byte-exact fixture covers signs, zeros and fractions in each numeric width.
Asset sampleAsset() {
    Asset a;
    a.assetCode = "CAR01";
    a.luxuryFlag = YesNo::Yes;
    a.cgtExemptFlag = YesNo::No;
    a.saleFlag = SaleFlag::NotSold;
    a.leaseTransferFlag = YesNo::No;
    a.serialNumber = "SN1";
    a.location = "Perth";
    a.supplier = "";
    a.insuranceDetails = "Ins";
    a.otherDetails1 = "O1";
    a.otherDetails2 = "";
    a.balancingTransferCode = "CAR00";
    a.description = "Sedan";
    a.acquisitionDate = "05/07/2003";
    a.saleDate = "        ";
    a.taxDepreciationDate = "01/07/2003";
    a.bookDepreciationDate = "";
    a.classificationNo = -2;
    a.costCentreNo = 258;
    a.taxMethod = Method::DiminishingValue;
    a.bookMethod = Method::PrimeCost;
    a.taxCost = 1000.0;
    a.bookCost = 0.5;
    a.taxOriginalWdv = 0;
    a.bookOriginalWdv = -1.0;
    a.taxRate = 1.0f;
    a.bookRate = -2.5f;
    a.luxuryLimit = 0;
    a.balancingCharge = 0.5f;
    a.numberOfUnits = 1000.0f;
    a.salePrice = 0;
    a.privateUsePercent = 10.0f;
    return a;
}

// One contiguous slice of the expected record: where it starts, a label for failure messages, and
// its exact bytes.
struct FixtureField {
    std::size_t offset;
    const char* field;
    std::string bytes;
};

TEST(RecordCodec, EncodesTheLayoutByteForByte) {
    // Four zero bytes, the stored form the fixture gives for a 4-byte 0.
    const std::string z4(4, '\0');
    // Slices in record order: block A (128 bytes, four flag letters then four texts), block B (163
    // bytes, five texts ending with a one-space spare), the 9-byte code, five 8-digit date slots,
    // four 2-byte integers stored low byte first (258 = 0x0102 is 02 01), four 8-byte and seven
    // 4-byte reals, and 20 spare bytes: 408 + 20 = 428.
    const FixtureField expected[] = {
        {0, "flags YNXN, serial, location, supplier, insurance",
         pad("YNXNSN1" + kSep + "Perth" + kSep + kSep + "Ins" + kSep, 128)},
        {128, "other 1, other 2, transfer code, description, spare",
         pad("O1" + kSep + kSep + "CAR00" + kSep + "Sedan" + kSep + " " + kSep, 163)},
        {291, "code", pad("CAR01" + kSep, 9)},
        {300, "acquisition 05/07/2003", "05072003"},
        {308, "sale date: none", "        "},
        {316, "tax depreciation date 01/07/2003", "01072003"},
        {324, "book depreciation date: none", "        "},
        {332, "fifth slot", "        "},
        {340, "classificationNo -2", "\xFE\xFF"},
        {342, "costCentreNo 258", "\x02\x01"},
        {344, "taxMethod 2", std::string("\x02\x00", 2)},
        {346, "bookMethod 1", std::string("\x01\x00", 2)},
        {348, "taxCost 1000", std::string("\0\0\0\0\0\0\x7A\x8A", 8)},
        {356, "bookCost 0.5", std::string("\0\0\0\0\0\0\0\x80", 8)},
        {364, "taxOriginalWdv 0", std::string(8, '\0')},
        {372, "bookOriginalWdv -1", std::string("\0\0\0\0\0\0\x80\x81", 8)},
        {380, "taxRate 1", std::string("\0\0\0\x81", 4)},
        {384, "bookRate -2.5", std::string("\0\0\xA0\x82", 4)},
        {388, "luxuryLimit 0", z4},
        {392, "balancingCharge 0.5", std::string("\0\0\0\x80", 4)},
        {396, "numberOfUnits 1000", std::string("\0\0\x7A\x8A", 4)},
        {400, "salePrice 0", z4},
        {404, "privateUsePercent 10", std::string("\0\0\x20\x84", 4)},
        {408, "five spare singles", std::string(20, '\0')},
    };

    // Day-first order stores 05/07/2003 as the digits 05072003.
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    const RecordBytes r = encodeRecord(sampleAsset(), dates);
    std::size_t next = 0;
    for (const auto& f : expected) {
        // Each slice must begin where the last one ended, so a fixture that skips or overlaps
        // bytes fails here instead of leaving bytes unchecked.
        ASSERT_EQ(f.offset, next) << "fixture gap before " << f.field;
        EXPECT_EQ(bytesOf(r, f.offset, f.bytes.size()), f.bytes) << f.field;
        next = f.offset + f.bytes.size();
    }
    // The slices together must reach exactly the record length, so no trailing byte goes
    // unchecked.
    EXPECT_EQ(next, kRecordLength);

    Asset back;
    // decodeRecord returns 0 on success and fills back in place.
    ASSERT_EQ(decodeRecord(r, dates, back), 0);
    Asset want = sampleAsset();
    want.saleDate = ""; // no sale date reads back empty
    EXPECT_EQ(back, want);
}

// Fills every field with non-default text and numbers and builds its dates with formatDate in the
// settings' display format, so the date text matches whichever order the settings use.
Asset fullAsset(const DateSettings& dates) {
    auto date = [&](int y, int m, int d) { return formatDate({y, m, d}, dates.displayDateFormat); };
    Asset a;
    a.assetCode = "ABCDEFGH";
    a.luxuryFlag = YesNo::Yes;
    a.cgtExemptFlag = YesNo::Yes;
    a.saleFlag = SaleFlag::Sold;
    a.leaseTransferFlag = YesNo::Yes;
    a.serialNumber = "S/N 42";
    a.location = "Level 3, \"Annex\"";
    a.supplier = "Acme Pty Ltd";
    a.insuranceDetails = "Policy 9";
    a.otherDetails1 = "first";
    a.otherDetails2 = "second";
    a.balancingTransferCode = "XFER0001";
    a.description = "Forklift \xE9lectrique";
    a.acquisitionDate = date(1999, 12, 31);
    // A leap day and dates on both sides of 2000 check that the eight stored digits keep the full
    // year.
    a.saleDate = date(2024, 2, 29);
    a.taxDepreciationDate = date(2000, 1, 1);
    a.bookDepreciationDate = date(2049, 6, 30);
    a.classificationNo = 20;
    a.costCentreNo = 100;
    a.taxMethod = Method::WrittenOff;
    a.bookMethod = Method::None;
    a.taxCost = 123456789.01;
    a.bookCost = -0.01;
    a.taxOriginalWdv = 1.0 / 3.0;
    a.bookOriginalWdv = 1e-30;
    a.taxRate = 37.5f;
    a.bookRate = -9999.0f;
    a.luxuryLimit = 57581.0f;
    a.balancingCharge = 0.1f;
    a.numberOfUnits = 3.0f;
    a.salePrice = 12345.67f;
    a.privateUsePercent = 99.99f;
    return a;
}

TEST(RecordCodec, EveryFieldRoundTripsInEachDateOrder) {
    // Orders 0, 1 and 2 go through dateOrderFromNumber; the stored digits checked below show them
    // as day-first, month-first and year-first.
    for (int order : {0, 1, 2}) {
        const DateSettings dates = DateSettings::forOrder(dateOrderFromNumber(order));
        const Asset a = fullAsset(dates);
        const RecordBytes r = encodeRecord(a, dates);
        Asset back;
        ASSERT_EQ(decodeRecord(r, dates, back), 0) << order;
        EXPECT_EQ(back, a) << "order " << order;
        // The stored date follows the order: 31 December 1999.
        const char* stored[] = {"31121999", "12311999", "19991231"};
        // Offset 300 is the acquisition date slot.
        EXPECT_EQ(bytesOf(r, 300, 8), stored[order]);
    }
}

// The same stored dates decoded one record after another under settings that
// change between them: each decode shows them as its own settings say, and a
// record decoded into an asset that held another leaves nothing of it behind.
TEST(RecordCodec, SameStoredDatesFollowTheSettingsOfEachDecode) {
    const DateSettings dayFirst = DateSettings::forOrder(DateOrder::DayFirst);
    Asset a = fullAsset(dayFirst);
    a.saleDate = "";
    const RecordBytes r = encodeRecord(a, dayFirst);
    // Only the display format changes, so the decoded text changes while the stored digits stay
    // the same.
    DateSettings dashed = dayFirst;
    dashed.displayDateFormat = "dd-mm-yyyy";
    DateSettings sixDigits = dayFirst;
    sixDigits.sixDigitLow = 0; // plays no part in stored dates
    const struct {
        const DateSettings* dates;
        const char* acquired;
    } decodes[] = {{&dayFirst, "31/12/1999"},
                   {&dashed, "31-12-1999"},
                   {&dayFirst, "31/12/1999"},
                   {&sixDigits, "31/12/1999"}};
    // back starts out holding a different asset and is reused for every decode, so each decode
    // must overwrite what it covers.
    Asset back = sampleAsset();
    for (const auto& d : decodes) {
        ASSERT_EQ(decodeRecord(r, *d.dates, back), 0);
        EXPECT_EQ(back.acquisitionDate, d.acquired);
        // The empty sale date stays empty under every settings, with no format applied to it.
        EXPECT_EQ(back.saleDate, "");
    }
    // Read in another order the same digits are another day, even shown in
    // the same format.
    Asset early = a;
    early.acquisitionDate = "05/07/2003";
    const RecordBytes e = encodeRecord(early, dayFirst);
    ASSERT_EQ(decodeRecord(e, dayFirst, back), 0);
    EXPECT_EQ(back.acquisitionDate, "05/07/2003");
    DateSettings monthFirst = DateSettings::forOrder(DateOrder::MonthFirst);
    // Giving month-first the day-first display format leaves only the split of the stored digits
    // different: 05072003 read month-first is 7 May, shown as 07/05/2003.
    monthFirst.displayDateFormat = dayFirst.displayDateFormat;
    ASSERT_EQ(decodeRecord(e, monthFirst, back), 0);
    EXPECT_EQ(back.acquisitionDate, "07/05/2003");
    // Decoding r over the asset left by e's decode must give a exactly, so nothing from the
    // earlier record lingers.
    ASSERT_EQ(decodeRecord(r, dayFirst, back), 0);
    Asset expected = a;
    EXPECT_EQ(back, expected);
}

// One block B overflow case: the second other-details text to encode and the last two bytes it
// should leave in block B.
struct OverflowCase {
    const char* what;
    std::string otherDetails2;
    std::string lastTwoBytes;
};

TEST(RecordCodec, FullBlockBKeepsTheDescription) {
    // 60 + 1 + L2 + 1 + 8 + 1 + 40 + 1 + 2 bytes: L2 = 49 fills block B exactly.
    const OverflowCase cases[] = {
        {"exactly full", std::string(49, 'b'), " " + kSep},
        {"spare element cut, description's separator last", std::string(51, 'b'), "!" + kSep},
    };
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    for (const auto& c : cases) {
        Asset a = sampleAsset();
        // Lengths 60, L2, 8 and 40, each with its separator, plus the spare space and its
        // separator make up the 163-byte block B.
        a.otherDetails1 = std::string(60, 'a');
        a.otherDetails2 = c.otherDetails2;
        a.balancingTransferCode = "XFER0001";
        a.description = std::string(39, 'd') + "!";
        const RecordBytes r = encodeRecord(a, dates);
        // Bytes 289 and 290 are the last two of block B (128 + 163 = 291). With L2 = 51, the
        // description's '!' lands on 289 and its separator on 290, so only the spare element is
        // dropped.
        EXPECT_EQ(bytesOf(r, 289, 2), c.lastTwoBytes) << c.what;
        Asset back;
        ASSERT_EQ(decodeRecord(r, dates, back), 0);
        EXPECT_EQ(back.description, a.description) << c.what;
        EXPECT_EQ(back.otherDetails2, a.otherDetails2) << c.what;
    }
}

TEST(RecordCodec, OverfullBlockALosesTheInsuranceDetails) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Asset a = sampleAsset();
    // Four flag bytes, then 40+1, 40+1 and 38+1: the supplier and its separator end at 125 bytes,
    // leaving three bytes of block A.
    a.serialNumber = std::string(40, 's');
    a.location = std::string(40, 'l');
    a.supplier = std::string(38, 'p'); // its separator is byte 125
    a.insuranceDetails = "ABCD";       // cut to "ABC" without a separator
    const RecordBytes r = encodeRecord(a, dates);
    // The insurance text fills offsets 125 to 127 with no room for a separator.
    EXPECT_EQ(bytesOf(r, 125, 3), "ABC");
    Asset back;
    ASSERT_EQ(decodeRecord(r, dates, back), 0);
    EXPECT_EQ(back.supplier, a.supplier);
    // A text with no closing separator is not decoded, so the insurance details come back empty
    // while the supplier comes back whole.
    EXPECT_EQ(back.insuranceDetails, "");
    EXPECT_EQ(back.otherDetails1, a.otherDetails1); // block B is not disturbed
}

TEST(RecordCodec, DamagedCodeFieldIsAnErrorAndLeavesTheAssetAlone) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    RecordBytes r = encodeRecord(sampleAsset(), dates);
    // Overwriting all nine bytes of the code field removes its separator.
    std::memset(r.data() + 291, 'Z', 9);
    Asset kept = fullAsset(dates);
    Asset target = kept;
    // On this error target is left exactly as it was, not partly filled.
    EXPECT_EQ(decodeRecord(r, dates, target), errors::illegalCall);
    EXPECT_EQ(target, kept);

    RecordBytes zeros{};
    // A record of zero bytes is rejected the same way, again without touching target.
    EXPECT_EQ(decodeRecord(zeros, dates, target), errors::illegalCall);
    EXPECT_EQ(target, kept);
}

TEST(RecordCodec, OverlongCodeIsCutSoTheRecordStaysReadable) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    Asset a = sampleAsset();
    // Eleven characters do not fit the 9-byte code field with its separator; the encoder keeps the
    // first eight.
    a.assetCode = "TOOLONGCODE";
    const RecordBytes r = encodeRecord(a, dates);
    Asset back;
    ASSERT_EQ(decodeRecord(r, dates, back), 0);
    EXPECT_EQ(back.assetCode, "TOOLONGC");
}

TEST(RecordCodec, GarbageDatesAndTextsStillDecode) {
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    RecordBytes r;
    // Gives each byte a value that differs from its neighbour's (i * 37 + 11, wrapping at 256), so
    // dates and texts hold no valid layout.
    for (std::size_t i = 0; i < r.size(); ++i) r[i] = static_cast<std::uint8_t>(i * 37 + 11);
    r[299] = 0xFF; // only the code field's separator is required
    Asset back;
    EXPECT_EQ(decodeRecord(r, dates, back), 0);
    // The luxury flag takes the first byte as it stands, even when that byte is neither a yes code
    // nor a no code.
    EXPECT_EQ(codeByte(back.luxuryFlag), static_cast<char>(r[0]));
}

} // namespace
} // namespace vardelin
