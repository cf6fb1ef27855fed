/*
 * Turns an asset into the texts of the export's 24 fields and names those fields for the field
 * list and the title line. kFields, indexed by field number minus 1, says for each field its list
 * text and whether it is written quoted. Fields 16 to 22 have no list text of their own and take
 * the entity's other-detail labels instead. exportFieldText takes each value from the asset,
 * except the two opening WDVs, which the caller passes in, and sends amounts through cents, which
 * rounds before exportNumberText formats.
 */
#include "interchange/export_fields.h"

#include "foundation/amounts.h"
#include "foundation/text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace vardelin {
namespace {

// listText starts with the field number padded to three characters, so the name always begins at
// its 4th character; text marks a field written between double quotes.
struct FieldInfo {
    const char* listText; // nullptr: an other-detail label
    bool text;
};

constexpr std::array<FieldInfo, kExportFieldCount> kFields = {{
    {"1  Code", true},
    {"2  Description", true},
    {"3  Acquisition Date", true},
    {"4  Classification", false},
    {"5  Cost Centre", false},
    {"6  Cost [Tax]", false},
    {"7  Cost [Book]", false},
    {"8  Current Opening WDV [Tax]", false},
    {"9  Current Opening WDV [Book]", false},
    {"10 Depreciation Type [Tax]", false},
    {"11 Depreciation Type [Book]", false},
    {"12 Depreciation Rate [Tax]", false},
    {"13 Depreciation Rate [Book]", false},
    {"14 Private Use", false},
    {"15 Balancing Charge", false},
    {nullptr, true},  // 16 serial number
    {nullptr, false}, // 17 number of units
    {nullptr, true},  // 18 location
    {nullptr, true},  // 19 supplier
    {nullptr, true},  // 20 insurance details
    {nullptr, true},  // 21 other details 1
    {nullptr, true},  // 22 other details 2
    {"23 Sale Date", true},
    {"24 Sale Price", false},
}};

// Field numbers run from 1 to kExportFieldCount; every lookup into kFields checks this first, so 0
// or 25 gives an empty text or false.
bool validField(int fieldNo) {
    return fieldNo >= 1 && fieldNo <= kExportFieldCount;
}

// A spreadsheet would end the text at a double quote.
std::string quoted(std::string text, bool keepQuotes = false) {
    if (!keepQuotes)
        for (char& c : text)
            if (c == '"') c = '~';
    return '"' + text + '"';
}

std::string cents(double value) {
    roundToUnit(value, 0.01);
    return exportNumberText(value);
}

// A rate never entered (stored below 0) is left empty, not written as the
// record's marker.
std::string rateText(float rate) {
    return rate < 0 ? std::string() : cents(rate);
}

} // namespace

std::string exportFieldListText(int fieldNo, const Control& control) {
    if (!validField(fieldNo)) return {};
    const FieldInfo& f = kFields[fieldNo - 1];
    if (f.listText) return f.listText;
    // Fields 16 to 22 map to labels 0 to 6: field 18 gives "18 " followed by label 2, and the
    // single space after a two-digit number keeps the name at the 4th character.
    return std::to_string(fieldNo) + " " + control.otherDetailLabel[fieldNo - 16];
}

std::string exportFieldName(int fieldNo, const Control& control) {
    const std::string list = exportFieldListText(fieldNo, control);
    // A list text of 3 characters or fewer, such as the empty one of an invalid field number,
    // gives an empty name.
    return list.size() > 3 ? list.substr(3) : std::string();
}

bool exportFieldIsText(int fieldNo) {
    return validField(fieldNo) && kFields[fieldNo - 1].text;
}

std::string exportFieldText(int fieldNo, const Asset& a, double taxOpening, double bookOpening) {
    switch (fieldNo) {
    case 1:
        // Only the code is trimmed; every other text is written as stored.
        return quoted(trim(a.assetCode));
    case 2:
        return quoted(a.description);
    case 3:
        return quoted(a.acquisitionDate);
    case 4:
        return exportNumberText(a.classificationNo);
    case 5:
        return exportNumberText(a.costCentreNo);
    case 6:
        return cents(a.taxCost);
    case 7:
        return cents(a.bookCost);
    case 8:
        return cents(taxOpening);
    case 9:
        return cents(bookOpening);
    case 10:
        return exportNumberText(methodNumber(a.taxMethod));
    case 11:
        return exportNumberText(methodNumber(a.bookMethod));
    case 12:
        return rateText(a.taxRate);
    case 13:
        return rateText(a.bookRate);
    case 14:
        return cents(a.privateUsePercent);
    case 15:
        return cents(a.balancingCharge);
    case 16:
        return quoted(a.serialNumber);
    case 17:
        return cents(a.numberOfUnits);
    case 18:
        return quoted(a.location);
    case 19:
        return quoted(a.supplier);
    case 20:
        return quoted(a.insuranceDetails);
    case 21:
        return quoted(a.otherDetails1);
    case 22:
        return quoted(a.otherDetails2);
    case 23:
        return quoted(a.saleDate, true);
    case 24:
        return cents(a.salePrice);
    default:
        return {};
    }
}

std::string exportNumberText(double value) {
    // NaN, the infinities and negative zero all come out as "0".
    if (!std::isfinite(value) || value == 0) return "0";
    char buffer[400];
    std::to_chars_result result;
    // Amounts rounded to cents are written with at most two decimals, so the
    // binary fraction of 0.01 * n does not show; beyond that the shortest text
    // that reads back as the same value.
    if (std::fabs(value) < 1e13) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
        // The fixed form always holds a point, so stripping zeros stops at it: "100.00" becomes
        // "100" and "12.50" becomes "12.5".
        std::string text(buffer, result.ptr);
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        // -0.004 prints as "-0.00" and is stripped to "-0", which would otherwise be written with
        // its sign.
        if (text == "-0") text = "0";
        return text;
    }
    // Without a format the result may take exponent form, 1e20 giving "1e+20".
    result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace vardelin
