/*
 * Converts asset and control records to ordered JSON objects, and applies the fields of a JSON
 * object to an asset. Reading goes through a table built once that maps each JSON name to a
 * Setter. A Setter checks one value's type and range, converts text from UTF-8 to the records'
 * CP1252, and writes one Asset member through a member pointer. Each Setter returns an empty
 * string or a refusal phrase, which assetFromJson puts after the field name. Writing turns the
 * stored CP1252 text back into UTF-8 strings.
 */
#include "json_fields.h"

#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "store/asset_code.h"
#include "store/index_node.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace vardelin::cli {
namespace {

using Json = nlohmann::ordered_json;

// Records hold CP1252 bytes while JSON strings must be UTF-8, so record text is converted here on
// its way out.
std::string utf8(const std::string& s) {
    return cp1252ToUtf8(s);
}

// Keeps the order and the count N of the record's array, converting each text to UTF-8.
template <std::size_t N> Json textList(const std::array<std::string, N>& list) {
    Json out = Json::array();
    for (const auto& s : list) out.push_back(utf8(s));
    return out;
}

// Numbers need no conversion; the array's order and length carry over unchanged.
template <std::size_t N> Json numberList(const std::array<double, N>& list) {
    Json out = Json::array();
    for (double v : list) out.push_back(v);
    return out;
}

// One settable field: how to read it from JSON into an Asset.
using Setter = std::function<std::string(const nlohmann::json&, const DateSettings&, Asset&)>;

// The length limit is checked after conversion to CP1252, so it counts record bytes, not UTF-8
// bytes: "é" is two UTF-8 bytes but one CP1252 byte, so a 30-character limit admits 30 such
// letters. On a refusal the field keeps its old value.
Setter text(std::string Asset::*field, std::size_t maxLength) {
    return
        [field, maxLength](const nlohmann::json& v, const DateSettings&, Asset& a) -> std::string {
            if (!v.is_string()) return "must be text";
            std::string s = utf8ToCp1252(v.get<std::string>());
            if (s.size() > maxLength)
                return "must be at most " + std::to_string(maxLength) + " characters";
            a.*field = s;
            return {};
        };
}

// The asset's own code: text that the record and the index can both hold.
Setter assetCode() {
    // Both checks run against a scratch Asset, so `a` gains the code only when the length and the
    // characters both pass; no other member of `a` is touched.
    const Setter asText = text(&Asset::assetCode, kAssetCodeLength);
    return [asText](const nlohmann::json& v, const DateSettings& d, Asset& a) -> std::string {
        Asset read;
        if (std::string problem = asText(v, d, read); !problem.empty()) return problem;
        // The character rule comes from the store, which keeps the record and the index in step;
        // its own wording follows "is refused: ".
        if (std::string problem = assetCodeCharacterProblem(read.assetCode); !problem.empty())
            return "is refused: " + problem;
        a.assetCode = read.assetCode;
        return {};
    };
}

// Only a one-character string found in `allowed` passes. For "XNY", "N" passes, while "n", "" and
// "NY" are refused, because the size must be 1 and the search is case-sensitive.
template <CharCode E> Setter flag(E Asset::*field, const char* allowed) {
    return [field, allowed](const nlohmann::json& v, const DateSettings&, Asset& a) -> std::string {
        if (!v.is_string() || v.get<std::string>().size() != 1 ||
            std::string(allowed).find(v.get<std::string>()) == std::string::npos)
            return std::string("must be one of ") + allowed;
        // The single byte becomes the field's code value.
        a.*field = codeFromByte<E>(v.get<std::string>()[0]);
        return {};
    };
}

// A record's one-character code as the record holds it.
template <CharCode E> std::string flagText(E value) {
    // Gives the code's stored byte as a one-character string, the form that `flag` reads back.
    return std::string(1, codeByte(value));
}

// An empty or all-space text clears the date. saleDate is cleared to eight spaces and the other
// dates to "". Anything else must be a valid date under the current date order and is stored in
// normalised form.
Setter date(std::string Asset::*field) {
    return [field](const nlohmann::json& v, const DateSettings& d, Asset& a) -> std::string {
        if (!v.is_string()) return "must be a date text";
        std::string s = v.get<std::string>();
        // find_first_not_of returns npos both for "" and for a text made only of spaces, so both
        // count as blank.
        if (s.find_first_not_of(' ') == std::string::npos) {
            a.*field = field == &Asset::saleDate ? "        " : "";
            return {};
        }
        if (!isValidDate(d, s)) return "Invalid Date";
        a.*field = normaliseDate(d, s);
        return {};
    };
}

// A 16-bit whole number, or a method by its number.
template <typename T> Setter whole(T Asset::*field, int low, int high) {
    // Only a JSON integer passes, so 3.0, which the parser holds as a floating number, is refused
    // even though its value is whole. The bounds include both ends: for 1 to 4, the numbers 1 and
    // 4 pass and 5 does not.
    return
        [field, low, high](const nlohmann::json& v, const DateSettings&, Asset& a) -> std::string {
            if (!v.is_number_integer() || v.get<long long>() < low || v.get<long long>() > high)
                return "must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high);
            // Going through std::int16_t lets T be an enum as well as an integer type. Every range
            // in the table, at most 1 to 100, fits in 16 bits.
            a.*field = static_cast<T>(static_cast<std::int16_t>(v.get<long long>()));
            return {};
        };
}

// Takes integer or floating JSON numbers. Infinities, NaN and magnitudes above 1e30 are refused,
// so the cast stays finite even for a float member. The sign is not checked here, so negative
// amounts pass at this stage.
template <typename T> Setter number(T Asset::*field) {
    return [field](const nlohmann::json& v, const DateSettings&, Asset& a) -> std::string {
        if (!v.is_number()) return "must be a number";
        double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e30) return "is out of range";
        a.*field = static_cast<T>(d);
        return {};
    };
}

// Built on the first call and kept. The lookup is by exact, case-sensitive name, and the keys are
// the same 32 names that assetToJson writes, so every name in its output is known here.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"assetCode", assetCode()},
        {"luxuryFlag", flag(&Asset::luxuryFlag, "YN")},
        {"cgtExemptFlag", flag(&Asset::cgtExemptFlag, "YN")},
        {"saleFlag", flag(&Asset::saleFlag, "XNY")},
        {"leaseTransferFlag", flag(&Asset::leaseTransferFlag, "YN")},
        {"serialNumber", text(&Asset::serialNumber, 30)},
        {"location", text(&Asset::location, 30)},
        {"supplier", text(&Asset::supplier, 30)},
        {"insuranceDetails", text(&Asset::insuranceDetails, 30)},
        {"otherDetails1", text(&Asset::otherDetails1, 30)},
        {"otherDetails2", text(&Asset::otherDetails2, 30)},
        {"balancingTransferCode", text(&Asset::balancingTransferCode, 8)},
        {"description", text(&Asset::description, 40)},
        {"acquisitionDate", date(&Asset::acquisitionDate)},
        {"saleDate", date(&Asset::saleDate)},
        {"taxDepreciationDate", date(&Asset::taxDepreciationDate)},
        {"bookDepreciationDate", date(&Asset::bookDepreciationDate)},
        {"classificationNo", whole(&Asset::classificationNo, 1, 20)},
        {"costCentreNo", whole(&Asset::costCentreNo, 1, 100)},
        {"taxMethod", whole(&Asset::taxMethod, 1, 4)},
        {"bookMethod", whole(&Asset::bookMethod, 1, 4)},
        {"taxCost", number(&Asset::taxCost)},
        {"bookCost", number(&Asset::bookCost)},
        {"taxOriginalWdv", number(&Asset::taxOriginalWdv)},
        {"bookOriginalWdv", number(&Asset::bookOriginalWdv)},
        {"taxRate", number(&Asset::taxRate)},
        {"bookRate", number(&Asset::bookRate)},
        {"luxuryLimit", number(&Asset::luxuryLimit)},
        {"balancingCharge", number(&Asset::balancingCharge)},
        {"numberOfUnits", number(&Asset::numberOfUnits)},
        {"salePrice", number(&Asset::salePrice)},
        {"privateUsePercent", number(&Asset::privateUsePercent)},
    };
    return table;
}

} // namespace

// Only the six amount fields listed get their JSON name in front. For example, a luxuryLimit
// refusal becomes "luxuryLimit: S57AF Amount ($) must be above 0 ...". Any other field, saleDate
// among them, returns the message alone.
std::string fieldRefusal(const Status& refusal) {
    static const std::map<Field, std::string> names = {
        {Field::taxCost, "taxCost"},         {Field::taxOriginalWdv, "taxOriginalWdv"},
        {Field::bookCost, "bookCost"},       {Field::bookOriginalWdv, "bookOriginalWdv"},
        {Field::luxuryLimit, "luxuryLimit"}, {Field::salePrice, "salePrice"},
    };
    const auto name = names.find(refusal.field);
    return name == names.end() ? refusal.message : name->second + ": " + refusal.message;
}

// ordered_json keeps the keys in the order listed. The methods are written as numbers through
// methodNumber, and the `whole` setter reads them back in the range 1 to 4.
Json assetToJson(const Asset& a) {
    return Json{
        {"assetCode", utf8(a.assetCode)},
        {"luxuryFlag", flagText(a.luxuryFlag)},
        {"cgtExemptFlag", flagText(a.cgtExemptFlag)},
        {"saleFlag", flagText(a.saleFlag)},
        {"leaseTransferFlag", flagText(a.leaseTransferFlag)},
        {"serialNumber", utf8(a.serialNumber)},
        {"location", utf8(a.location)},
        {"supplier", utf8(a.supplier)},
        {"insuranceDetails", utf8(a.insuranceDetails)},
        {"otherDetails1", utf8(a.otherDetails1)},
        {"otherDetails2", utf8(a.otherDetails2)},
        {"balancingTransferCode", utf8(a.balancingTransferCode)},
        {"description", utf8(a.description)},
        {"acquisitionDate", utf8(a.acquisitionDate)},
        {"saleDate", utf8(a.saleDate)},
        {"taxDepreciationDate", utf8(a.taxDepreciationDate)},
        {"bookDepreciationDate", utf8(a.bookDepreciationDate)},
        {"classificationNo", a.classificationNo},
        {"costCentreNo", a.costCentreNo},
        {"taxMethod", methodNumber(a.taxMethod)},
        {"bookMethod", methodNumber(a.bookMethod)},
        {"taxCost", a.taxCost},
        {"bookCost", a.bookCost},
        {"taxOriginalWdv", a.taxOriginalWdv},
        {"bookOriginalWdv", a.bookOriginalWdv},
        {"taxRate", a.taxRate},
        {"bookRate", a.bookRate},
        {"luxuryLimit", a.luxuryLimit},
        {"balancingCharge", a.balancingCharge},
        {"numberOfUnits", a.numberOfUnits},
        {"salePrice", a.salePrice},
        {"privateUsePercent", a.privateUsePercent},
    };
}

// The password is shown only as "(set)" or as an empty string. Code fields go through codeText and
// then UTF-8, and the per-class and per-cost-centre arrays go through textList and numberList.
Json controlToJson(const Control& c) {
    return Json{
        {"inUseMarker", utf8(inUseMarkerText(c.inUseMarker))},
        {"registerTitle", utf8(c.registerTitle)},
        {"entityPassword", c.entityPassword.empty() ? "" : "(set)"}, // never shown in the clear
        {"recordCount", c.recordCount},
        {"taxFileNumber", utf8(c.taxFileNumber)},
        {"commencementDate", utf8(c.commencementDate)},
        {"currentPeriodStart", utf8(c.currentPeriodStart)},
        {"currentPeriodEnd", utf8(c.currentPeriodEnd)},
        {"yearStartDate", utf8(c.yearStartDate)},
        {"yearEndDate", utf8(c.yearEndDate)},
        {"registerType", utf8(codeText(c.registerType))},
        {"searchEnabled", c.searchEnabled},
        {"optionalDataInput", utf8(codeText(c.optionalDataInput))},
        {"entityLuxuryLimit", c.entityLuxuryLimit},
        {"roundingFlag", utf8(codeText(c.roundingFlag))},
        {"costCentresActive", utf8(codeText(c.costCentresActive))},
        {"printMargin", c.printMargin},
        {"glDepreciation", utf8(c.glDepreciation)},
        {"glProfitIncome", utf8(c.glProfitIncome)},
        {"glProfitCapital", utf8(c.glProfitCapital)},
        {"glSpare1", utf8(c.glSpare1)},
        {"glLossExpense", utf8(c.glLossExpense)},
        {"glSpare2", utf8(c.glSpare2)},
        {"defaultFromAsset", utf8(c.defaultFromAsset)},
        {"defaultToAsset", utf8(c.defaultToAsset)},
        {"defaultFromClass", c.defaultFromClass},
        {"defaultToClass", c.defaultToClass},
        {"defaultFromCostCentre", c.defaultFromCostCentre},
        {"defaultToCostCentre", c.defaultToCostCentre},
        {"newPagePerCostCentre", utf8(codeText(c.newPagePerCostCentre))},
        {"showTodaysDate", utf8(codeText(c.showTodaysDate))},
        {"defaultBook", utf8(codeText(c.defaultBook))},
        {"printReconciliation", utf8(codeText(c.printReconciliation))},
        {"includeAssetCodes", utf8(codeText(c.includeAssetCodes))},
        {"includeSubTotals", utf8(codeText(c.includeSubTotals))},
        {"defaultSortOption", c.defaultSortOption},
        {"spareOption", utf8(codeText(c.spareOption))},
        {"abbreviatedReports", c.abbreviatedReports},
        {"classDescription", textList(c.classDescription)},
        {"classGlCost", textList(c.classGlCost)},
        {"classGlDep", textList(c.classGlDep)},
        {"classBookRate", numberList(c.classBookRate)},
        {"classTaxRate", numberList(c.classTaxRate)},
        {"costCentreName", textList(c.costCentreName)},
        {"onlyNewlyDisposed", utf8(codeText(c.onlyNewlyDisposed))},
        {"onlyNewlyAdded", utf8(codeText(c.onlyNewlyAdded))},
        {"otherDetailLabel", textList(c.otherDetailLabel)},
        {"printZeroWdv", utf8(codeText(c.printZeroWdv))},
    };
}

// nlohmann::json keeps object keys sorted, so the fields are applied in alphabetical order, not in
// input order. The first refusal stops the loop and returns "name problem", for example "taxMethod
// must be a whole number from 1 to 4". Fields the object does not name keep their values, and an
// empty object changes nothing and returns "". Only per-field rules are checked here; sign and
// cross-field rules are not.
std::string assetFromJson(const nlohmann::json& object, const DateSettings& dates, Asset& asset) {
    if (!object.is_object()) return "an asset must be a JSON object";
    Asset updated = asset;
    for (const auto& [name, value] : object.items()) {
        if (name == "recordNo") continue; // as shown by "show"; the index decides it
        auto it = setters().find(name);
        if (it == setters().end()) return "unknown asset field \"" + name + "\"";
        std::string problem = it->second(value, dates, updated);
        if (!problem.empty()) return name + " " + problem;
    }
    // The caller's asset changes only after every named field has passed, so a refusal leaves it
    // exactly as it was.
    asset = updated;
    return {};
}

} // namespace vardelin::cli
