// The engine's results for one asset: calc.
#include "cli_context.h"
#include "command_registry.h"

#include "engine/depreciation.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "reports/report_option_checks.h"
#include "store/key_index.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <iostream>
#include <optional>

namespace vardelin::cli {
namespace {

// A single-precision result printed with the digits that identify the float,
// not those of its double widening (0.1f, not 0.10000000149011612).
double shortestFloat(float value) {
    char buffer[64];
    // Without a precision argument, to_chars writes the shortest text that reads back to the same
    // float, for example "0.1" for 0.1f.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    // Reading that text back as a double gives the double nearest 0.1. widened already holds the
    // plain widening in case this parse fails.
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

// ordered_json keeps insertion order, so the fields always appear in this order. Enumerations are
// written as numbers, and only the two float fields are shortened.
nlohmann::ordered_json resultToJson(const DepreciationResult& r) {
    nlohmann::ordered_json j;
    j["depStartDay"] = r.depStartDay;
    j["noDepreciationDate"] = r.noDepreciationDate;
    j["acquisitionDay"] = r.acquisitionDay;
    j["commencementDay"] = r.commencementDay;
    j["periodStartDay"] = r.periodStartDay;
    j["periodEndDay"] = r.periodEndDay;
    j["saleDay"] = r.saleDay;
    j["periodStatus"] = statusNumber(r.periodStatus);
    j["methodInUse"] = methodNumber(r.methodInUse);
    j["rateInUse"] = shortestFloat(r.rateInUse);
    // depDateInUse is CP-1252 text from the record, and it is converted because JSON strings must
    // be UTF-8.
    j["depDateInUse"] = cp1252ToUtf8(r.depDateInUse);
    j["originalCost"] = r.originalCost;
    j["depreciableCost"] = r.depreciableCost;
    j["luxuryExcess"] = r.luxuryExcess;
    j["wdvDifference"] = shortestFloat(r.wdvDifference);
    j["accumDepToStart"] = r.accumDepToStart;
    j["accumDepToEnd"] = r.accumDepToEnd;
    j["openingWdv"] = r.openingWdv;
    j["closingWdv"] = r.closingWdv;
    j["periodDepreciation"] = r.periodDepreciation;
    j["broughtForwardWdv"] = r.broughtForwardWdv;
    j["capitalGain"] = r.capitalGain;
    j["adjustedProceeds"] = r.adjustedProceeds;
    j["saleProfitOrLoss"] = r.saleProfitOrLoss;
    j["balancingChargeApplied"] = r.balancingChargeApplied;
    return j;
}

// A range end from an option, normalised; nullopt when the text is not a date.
std::optional<std::string> rangeDate(const Context& ctx, const char* name,
                                     const std::string& fallback) {
    // A missing option returns the fallback as it stands, without normalising it. A given date is
    // validated first, then normalised.
    auto v = ctx.args.value(name);
    if (!v) return fallback;
    if (!isValidDate(ctx.settings.dates, *v)) return std::nullopt;
    return normaliseDate(ctx.settings.dates, *v);
}

int commandCalc(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2)
        return fail("usage: calc CODE ASSET [--book T|B] [--from D] [--to D]");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    const Control& control = entity.control;

    // A register that keeps one book has only that one.
    Book book = reportBook(control.registerType,
                           parseCode<Book>(codeText(control.defaultBook)).value_or(Book::Tax));
    // The default book is derived from the control. An explicit --book must be T or B and must be
    // one the register keeps.
    if (auto chosen = a.value("book")) {
        const std::optional<Book> wanted = parseCode<Book>(*chosen);
        if (!wanted) return fail("--book takes T or B");
        // reportBook maps the wanted book to one the register keeps, so a different answer means
        // the register cannot report that book.
        if (reportBook(control.registerType, *wanted) != *wanted)
            return fail(std::string("This register keeps the ") +
                        (control.registerType == RegisterType::Tax ? "tax" : "book") +
                        " book only");
        book = *wanted;
    }

    auto from = rangeDate(ctx, "from", control.currentPeriodStart);
    // rangeDate returns nullopt only when the option was given, so the dereference of
    // a.value("from") here always has a value.
    if (!from) return fail("Invalid Date: " + *a.value("from"));
    auto to = rangeDate(ctx, "to", control.currentPeriodEnd);
    if (!to) return fail("Invalid Date: " + *a.value("to"));
    // As the reports: figures outside the year come from rolling the entity
    // forward with new-year, not from a range past its end.
    if (datesOutOfRange(*from, *to, control, ctx.settings.dates)) return fail(kDatesOutOfRange);

    // The tree control must be loaded before keySearch, and foundRecordNo is read only after the
    // search reports Found.
    KeyIndex index(entity.indexFile(), ctx.settings.keyCodes);
    if (Status s = index.getTreeControl(); !s) return fail(s);
    const std::string code = utf8ToCp1252(a.positional[1]);
    const Result<KeySearch> found = index.keySearch(code);
    if (!found) return fail(found.status());
    // Any search outcome other than Found is reported as a missing code.
    if (*found != KeySearch::Found) return fail("Code " + code + " Does NOT Exist");
    Asset asset;
    if (Status s = entity.GetRecord(index.foundRecordNo, asset); !s) return fail(s);

    DepreciationEngine engine(ctx.settings.dates);
    // The chosen range replaces the engine's period before the calculation, and the default is the
    // current period from the control.
    engine.periodStartDate = *from;
    engine.periodEndDate = *to;
    engine.calculateDepreciation(book, kModeNormal, asset, control);
    // dump(2) indents the JSON by two spaces, and the output is always JSON.
    std::cout << resultToJson(engine.result).dump(2) << "\n";
    return 0;
}

const RegisterCommand
    registerCalc("calc", commandCalc, "Engine",
                 R"(  calc CODE ASSET [--book T|B] [--from DATE] [--to DATE] [--json]
                                  the engine's results for one asset as JSON
                                  (default: the current period, the default book;
                                  the range must lie within the financial year)
)",
                 {"json"});

} // namespace
} // namespace vardelin::cli
