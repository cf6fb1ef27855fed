/*
 * Packs an Asset into a fixed 428-byte record and reads it back. Texts are padded into fixed
 * fields and lists of texts are joined with the character-255 separator. 16-bit integers are
 * stored low byte first, doubles and singles in MBF byte form, and dates in an eight-character
 * stored form. encodeRecord and decodeRecord walk the same offsets in the same order. Decoding
 * first checks through decodeRecordCode that the code field still holds its separator, before any
 * field is touched. It assigns into the asset's existing strings and keeps a thread-local memo of
 * the last date seen in each slot, so sweeps over many records repeat less work.
 */
#include "store/record_codec.h"

#include "foundation/dates.h"
#include "foundation/status.h"
#include "foundation/text.h"
#include "store/mbf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

namespace vardelin {
namespace {

// Offsets and sizes of the record's parts.
constexpr std::size_t kBlockAAt = 0, kBlockASize = 128;
// The parts lie back to back: block A 0–127, block B 128–290, code 291–299, four date slots
// 300–339, four 16-bit integers 340–347, four doubles 348–379, seven singles 380–407 and spares
// 408–427.
constexpr std::size_t kBlockBAt = 128, kBlockBSize = 163;
constexpr std::size_t kCodeAt = 291, kCodeSize = 9;
constexpr std::size_t kDatesAt = 300, kDateSlot = 8, kDateBlockSize = 40;
constexpr std::size_t kIntegersAt = 340;
constexpr std::size_t kDoublesAt = 348;
constexpr std::size_t kSinglesAt = 380;
constexpr std::size_t kSparesAt = 408, kSparesSize = 20;
// The last byte of the nine-byte code field is reserved for the separator.
constexpr std::size_t kMaxCodeLength = kCodeSize - 1;

void putText(RecordBytes& r, std::size_t at, std::size_t size, std::string_view text) {
    std::string field = padRight(text, size);
    std::memcpy(r.data() + at, field.data(), size);
}

std::string_view textAt(const RecordBytes& r, std::size_t at, std::size_t size) {
    return {reinterpret_cast<const char*>(r.data()) + at, size};
}

void putInt16(RecordBytes& r, std::size_t at, std::int16_t value) {
    // Low byte first. Example: -2 is 0xFFFE and is stored as FE then FF.
    auto u = static_cast<std::uint16_t>(value);
    r[at] = static_cast<std::uint8_t>(u & 0xFF);
    r[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t int16At(const RecordBytes& r, std::size_t at) {
    // The bytes are put back together as an unsigned 16-bit value and then cast, so FE FF reads
    // back as -2.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8)));
}

void putDouble(RecordBytes& r, std::size_t at, double value) {
    MbfDouble m = ieeeToMbfDouble(value);
    std::copy(m.begin(), m.end(), r.begin() + at);
}

double doubleAt(const RecordBytes& r, std::size_t at) {
    MbfDouble m;
    std::copy_n(r.begin() + at, m.size(), m.begin());
    return mbfToIeeeDouble(m);
}

void putSingle(RecordBytes& r, std::size_t at, float value) {
    MbfSingle m = ieeeToMbfSingle(value);
    std::copy(m.begin(), m.end(), r.begin() + at);
}

float singleAt(const RecordBytes& r, std::size_t at) {
    MbfSingle m;
    std::copy_n(r.begin() + at, m.size(), m.begin());
    return mbfToIeeeSingle(m);
}

// Reads the elements of a character-255 list as Char255Reader does, but into
// strings that keep their room, so that decoding into the same asset record
// after record allocates nothing.
class ElementReader {
public:
    explicit ElementReader(std::string_view text) : rest_(text) {}
    void next(std::string& out) {
        // When no separator is left, the element comes out empty, and any text after the last
        // separator, such as padding, is never returned. Every element therefore needs its own
        // trailing separator.
        const std::size_t at = rest_.find(kSep255);
        if (at == std::string_view::npos) {
            out.clear();
            return;
        }
        // assign reuses the string's existing capacity, which is what lets repeated decodes into
        // the same asset avoid allocating.
        out.assign(rest_.data(), at);
        rest_.remove_prefix(at + 1);
    }

private:
    std::string_view rest_;
};

// The last date each of the four slots converted: a register holds runs of
// assets bought, depreciated and sold on the same days, and a sweep decodes
// the dates of every asset.
struct DateMemo {
    std::array<char, kDateSlot> stored{};
    std::optional<DateOrder> order;
    std::string format;
    std::string shown;
};
thread_local std::array<DateMemo, 4> dateMemos;

void storedDateInto(const DateSettings& dates, std::string_view stored, std::size_t slot,
                    std::string& out) {
    DateMemo& memo = dateMemos[slot];
    // A hit needs the same eight stored bytes, the same date order and the same display format.
    // The optional compares unequal while it is empty, so the first call in a slot always
    // converts.
    if (memo.order == dates.dateOrder && stored.size() == kDateSlot &&
        std::memcmp(memo.stored.data(), stored.data(), kDateSlot) == 0 &&
        memo.format == dates.displayDateFormat) {
        out = memo.shown;
        return;
    }
    out = fromStoredDate(dates, stored);
    // Only eight digits or blanks: nothing but the order and the display
    // format decides how they show.
    const bool digits =
        std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Other stored texts are converted on every call and leave the memo as it was.
    if (stored.size() != kDateSlot || !(digits || isBlank(stored))) return;
    std::memcpy(memo.stored.data(), stored.data(), kDateSlot);
    memo.order = dates.dateOrder;
    memo.format = dates.displayDateFormat;
    memo.shown = out;
}

} // namespace

RecordBytes encodeRecord(const Asset& a, const DateSettings& dates) {
    // The record starts all zero, and the spare singles are never written afterwards.
    RecordBytes r{};

    // A code longer than the field would push its separator out and make the
    // record unreadable, so it is cut to the longest that fits.
    std::string code = a.assetCode.substr(0, kMaxCodeLength) + kSep255;
    putText(r, kCodeAt, kCodeSize, code);

    // The four flag bytes come first in block A; decodeRecord reads them back by position 0 to 3
    // before the text list.
    std::string blockA{codeByte(a.luxuryFlag), codeByte(a.cgtExemptFlag), codeByte(a.saleFlag),
                       codeByte(a.leaseTransferFlag)};
    blockA += joinChar255({a.serialNumber, a.location, a.supplier, a.insuranceDetails});
    putText(r, kBlockAAt, kBlockASize, blockA);

    putText(r, kBlockBAt, kBlockBSize,
            joinChar255(
                {a.otherDetails1, a.otherDetails2, a.balancingTransferCode, a.description, " "}));

    // The date block starts as blanks. A stored date longer than eight characters is cut to eight,
    // and a shorter one leaves blanks after it in its slot.
    std::string dateBlock(kDateBlockSize, ' ');
    const std::string* slots[] = {&a.acquisitionDate, &a.saleDate, &a.taxDepreciationDate,
                                  &a.bookDepreciationDate};
    for (std::size_t i = 0; i < 4; ++i) {
        std::string stored = toStoredDate(dates, *slots[i]);
        std::size_t n = std::min(stored.size(), kDateSlot);
        dateBlock.replace(i * kDateSlot, n, stored, 0, n);
    }
    putText(r, kDatesAt, kDateBlockSize, dateBlock);

    putInt16(r, kIntegersAt, a.classificationNo);
    putInt16(r, kIntegersAt + 2, a.costCentreNo);
    putInt16(r, kIntegersAt + 4, methodNumber(a.taxMethod));
    putInt16(r, kIntegersAt + 6, methodNumber(a.bookMethod));

    putDouble(r, kDoublesAt, a.taxCost);
    putDouble(r, kDoublesAt + 8, a.bookCost);
    putDouble(r, kDoublesAt + 16, a.taxOriginalWdv);
    putDouble(r, kDoublesAt + 24, a.bookOriginalWdv);

    const float singles[] = {a.taxRate,       a.bookRate,  a.luxuryLimit,      a.balancingCharge,
                             a.numberOfUnits, a.salePrice, a.privateUsePercent};
    // Single i goes at 380 + 4i, so the seven singles end at byte 407, just before the spares.
    for (std::size_t i = 0; i < std::size(singles); ++i)
        putSingle(r, kSinglesAt + 4 * i, singles[i]);

    // The spare singles stay MBF 0: all bytes zero.
    static_assert(kSparesAt + kSparesSize == kRecordLength);
    return r;
}

int decodeRecordCode(const RecordBytes& r, std::string& code) {
    std::string_view codeField = textAt(r, kCodeAt, kCodeSize);
    // The check needs only that a separator exists somewhere in the nine bytes; the code is the
    // text before the first one.
    if (codeField.find(kSep255) == std::string_view::npos) return errors::illegalCall;
    ElementReader(codeField).next(code);
    return 0;
}

int decodeRecord(const RecordBytes& r, const DateSettings& dates, Asset& asset) {
    // The code field is the only part that can be damaged, so once it is read
    // the fields go straight into the asset.
    if (int error = decodeRecordCode(r, asset.assetCode); error != 0) return error;
    Asset& a = asset;

    std::string_view blockA = textAt(r, kBlockAAt, kBlockASize);
    a.luxuryFlag = codeFromByte<YesNo>(blockA[0]);
    a.cgtExemptFlag = codeFromByte<YesNo>(blockA[1]);
    a.saleFlag = codeFromByte<SaleFlag>(blockA[2]);
    a.leaseTransferFlag = codeFromByte<YesNo>(blockA[3]);
    // The four texts after the flag bytes come back in the order encodeRecord joined them.
    ElementReader detailsA(blockA.substr(4));
    detailsA.next(a.serialNumber);
    detailsA.next(a.location);
    detailsA.next(a.supplier);
    detailsA.next(a.insuranceDetails);

    ElementReader detailsB(textAt(r, kBlockBAt, kBlockBSize));
    detailsB.next(a.otherDetails1);
    detailsB.next(a.otherDetails2);
    detailsB.next(a.balancingTransferCode);
    detailsB.next(a.description);

    std::string* slots[] = {&a.acquisitionDate, &a.saleDate, &a.taxDepreciationDate,
                            &a.bookDepreciationDate};
    for (std::size_t i = 0; i < 4; ++i)
        storedDateInto(dates, textAt(r, kDatesAt + i * kDateSlot, kDateSlot), i, *slots[i]);

    a.classificationNo = int16At(r, kIntegersAt);
    a.costCentreNo = int16At(r, kIntegersAt + 2);
    a.taxMethod = methodFromNumber(int16At(r, kIntegersAt + 4));
    a.bookMethod = methodFromNumber(int16At(r, kIntegersAt + 6));

    a.taxCost = doubleAt(r, kDoublesAt);
    a.bookCost = doubleAt(r, kDoublesAt + 8);
    a.taxOriginalWdv = doubleAt(r, kDoublesAt + 16);
    a.bookOriginalWdv = doubleAt(r, kDoublesAt + 24);

    float* singles[] = {&a.taxRate,       &a.bookRate,  &a.luxuryLimit,      &a.balancingCharge,
                        &a.numberOfUnits, &a.salePrice, &a.privateUsePercent};
    for (std::size_t i = 0; i < std::size(singles); ++i)
        *singles[i] = singleAt(r, kSinglesAt + 4 * i);
    return 0;
}

} // namespace vardelin
