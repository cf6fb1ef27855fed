// Commands that change an entity's assets or dates: sell, unsell, new-year,
// new-period, change-commencement, reposition, change-method, change-class,
// back-calc.
#include "cli_context.h"
#include "command_registry.h"

#include "assets/asset_lookup.h"
#include "assets/bulk_changes.h"
#include "assets/disposal.h"
#include "assets/period_changes.h"
#include "engine/back_calculation.h"
#include "engine/depreciation.h"
#include "foundation/cp1252.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace vardelin::cli {
namespace {

// Converts the whole text to a double and returns false for empty text or for any characters
// strtod leaves unread. For example, "12.5" gives 12.5 and true, while "12.5x" stops at 'x' and
// gives false. value is written even when the result is false.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod sets end to the first character it did not use, so this holds only when every
    // character of the text became part of the number.
    return end == text.c_str() + text.size();
}

// The int counterpart of parseNumber. from_chars takes no leading '+' or whitespace and reports a
// value beyond int's range as an error, so "+5" and "99999999999" both give false, and "12x" stops
// at 'x' and gives false.
bool parseWhole(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Reads --name into value when given; false (with the message printed) when
// it is not a whole number.
bool wholeOption(const Arguments& a, const std::string& name, int& value) {
    // A missing option leaves value untouched and still counts as success, so callers fill value
    // with the fallback before calling.
    auto text = a.value(name);
    if (!text) return true;
    if (parseWhole(*text, value)) return true;
    fail("--" + name + " takes a whole number");
    return false;
}

// Only the ends given as options are overwritten, and the caller's values stand for the rest.
// Asset codes are converted from the UTF-8 command line to CP-1252, the same as every asset code
// this file passes on.
void readCodeRange(const Arguments& a, std::string& from, std::string& to) {
    if (auto v = a.value("from-asset")) from = utf8ToCp1252(*v);
    if (auto v = a.value("to-asset")) to = utf8ToCp1252(*v);
}

bool readRange(const Arguments& a, AssetRange& range) {
    // The asset ends are copied before any class or cost-centre option is checked, so they are
    // already in range when a later option is refused.
    readCodeRange(a, range.fromAsset, range.toAsset);
    // The && chain stops at the first bad option, so only one message is printed and the options
    // after it are never read.
    return wholeOption(a, "from-class", range.fromClass) &&
           wholeOption(a, "to-class", range.toClass) &&
           wholeOption(a, "from-cc", range.fromCostCentre) &&
           wholeOption(a, "to-cc", range.toCostCentre);
}

int commandSell(Context& ctx) {
    const Arguments& a = ctx.args;
    // The price is checked before the entity is opened, so a bad number fails without opening any
    // of the entity's files.
    if (a.positional.size() != 4)
        return fail("usage: sell CODE ASSET DATE PRICE [--balancing-charge]");
    double price = 0;
    if (!parseNumber(a.positional[3], price)) return fail("the sale price must be a number");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    // The price is narrowed from double to float here. The balancing charge depends only on
    // whether the option is present, and the date text is passed on exactly as typed.
    if (Status s = sellAsset(entity, utf8ToCp1252(a.positional[1]), a.positional[2],
                             static_cast<float>(price), a.has("balancing-charge"), ctx.prompter);
        !s)
        return fail(s);
    std::cout << "Sold " << a.positional[1] << "\n";
    return 0;
}

int commandUnsell(Context& ctx) {
    const Arguments& a = ctx.args;
    // Only the entity and asset codes are positional. The --yes named in the usage is read through
    // ctx.prompter when the unsell asks for confirmation.
    if (a.positional.size() != 2) return fail("usage: unsell CODE ASSET --yes");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    if (Status s = unsellAsset(entity, utf8ToCp1252(a.positional[1]), ctx.prompter); !s)
        return fail(s);
    std::cout << "Unsold " << a.positional[1] << "\n";
    return 0;
}

int commandNewYear(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: new-year CODE [--start DATE --end DATE]");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    // The proposal is always computed, even when both dates are given. Each missing date is filled
    // on its own, so giving --start alone pairs it with the proposed end.
    const YearDates proposal = proposeNewYear(ctx.settings.dates, entity.control);
    const std::string start = a.value("start").value_or(proposal.start);
    const std::string end = a.value("end").value_or(proposal.end);
    if (Status s = changeYear(entity, start, end, ctx.prompter); !s) return fail(s);
    // The output comes from the control after changeYear returns, not from the typed text, so it
    // shows the dates that were stored.
    std::cout << "Year " << entity.control.yearStartDate << " to " << entity.control.yearEndDate
              << "\n";
    return 0;
}

int commandNewPeriod(Context& ctx) {
    const Arguments& a = ctx.args;
    auto start = a.value("start");
    auto end = a.value("end");
    // Unlike new-year, both dates are required here, and they are checked before the entity is
    // opened.
    if (a.positional.size() != 1 || !start || !end)
        return fail("usage: new-period CODE --start DATE --end DATE");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    if (Status s = changePeriod(entity, *start, *end, ctx.prompter); !s) return fail(s);
    std::cout << "Period " << entity.control.currentPeriodStart << " to "
              << entity.control.currentPeriodEnd << "\n";
    return 0;
}

int commandChangeCommencement(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2) return fail("usage: change-commencement CODE DATE");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    bool changed = false;
    // changed is set only through the pointer, and the empty braces take that parameter's default.
    if (Status s = changeCommencementDate(entity, a.positional[1], ctx.prompter, {}, &changed); !s)
        return fail(s);
    // The message depends only on the changed flag. The count printed is the entity's recordCount.
    if (!changed)
        std::cout << "The commencement date is already " << entity.control.commencementDate << "\n";
    else
        std::cout << "Commencement date " << entity.control.commencementDate << "; "
                  << entity.control.recordCount << " asset(s) updated\n";
    return 0;
}

int commandReposition(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2)
        return fail("usage: reposition CODE DATE [--from-asset C --to-asset C --from-class N "
                    "--to-class N --from-cc N --to-cc N]");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    // The range starts as defaultAssetRange of the control, and readRange replaces only the ends
    // given as options.
    AssetRange range = defaultAssetRange(entity.control);
    // wholeOption has already printed its message, so only the exit code 1 is returned, without a
    // second fail call.
    if (!readRange(a, range)) return 1;
    int changed = 0;
    if (Status s = repositionAssetCosts(entity, a.positional[1], range, ctx.prompter, {}, &changed);
        !s)
        return fail(s);
    std::cout << "Repositioned " << changed << " asset(s)\n";
    return 0;
}

int commandChangeMethod(Context& ctx) {
    const Arguments& a = ctx.args;
    auto rateText = a.value("rate");
    auto methodText = a.value("method");
    if (a.positional.size() != 1 || !rateText || !methodText)
        return fail("usage: change-method CODE --rate R --method 1|2 [ranges as for reposition]");
    double rate = 0;
    if (!parseNumber(*rateText, rate)) return fail("--rate takes a number");
    // parseCode gives nullopt for unrecognised text. An empty optional compares unequal to both
    // methods, so it is refused by the same test, and *method below is reached only when it holds
    // a value.
    const std::optional<Method> method = parseCode<Method>(*methodText);
    if (method != Method::PrimeCost && method != Method::DiminishingValue)
        return fail("--method takes 1 (straight line) or 2 (diminishing value)");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    AssetRange range = defaultAssetRange(entity.control);
    if (!readRange(a, range)) return 1;
    int changed = 0;
    // The rate is narrowed to float, and the two empty-brace arguments take their parameters'
    // defaults.
    if (Status s = changeAssetMethod(entity, static_cast<float>(rate), *method, range, ctx.prompter,
                                     {}, {}, &changed);
        !s)
        return fail(s);
    std::cout << "Changed " << changed << " asset(s)\n";
    return 0;
}

int commandChangeClass(Context& ctx) {
    const Arguments& a = ctx.args;
    int from = 0, to = 0;
    // FROM and TO must both be whole numbers. Any failure, like a wrong count, gives the usage
    // text before the entity is opened.
    if (a.positional.size() != 3 || !parseWhole(a.positional[1], from) ||
        !parseWhole(a.positional[2], to))
        return fail("usage: change-class CODE FROM TO [--from-asset C --to-asset C]");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    // Both strings stay empty when their options are absent, and that is how they are passed on.
    std::string fromAsset, toAsset;
    readCodeRange(a, fromAsset, toAsset);
    int changed = 0;
    if (Status s =
            changeClassification(entity, from, to, fromAsset, toAsset, ctx.prompter, {}, &changed);
        !s)
        return fail(s);
    std::cout << "Changed " << changed << " asset(s)\n";
    return 0;
}

int commandBackCalc(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2) return fail("usage: back-calc CODE ASSET --yes");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    // findAssetByCode fills these two values, and the record number is later used to write the
    // asset back to the same place.
    int recordNo = 0;
    Asset asset;
    if (Status s =
            findAssetByCode(entity, utf8ToCp1252(a.positional[1]), ctx.prompter, recordNo, asset);
        !s)
        return fail(s);
    DepreciationEngine engine(ctx.settings.dates);
    bool asked = false;
    std::string result;
    // Only progress messages that begin with kCalculatedPrefix are kept, and each one replaces the
    // last. rfind with position 0 can only match at the start, so it works as a prefix test.
    auto progress = [&result](const std::string& text) {
        if (text.rfind(kCalculatedPrefix, 0) == 0) result = text;
    };
    if (Status s = checkBroughtForwardWdv(engine, asset, entity.control, ctx.settings.dates,
                                          ctx.prompter, progress, &asked);
        !s)
        return fail(s);
    // When asked stays false, nothing is written and the record remains as it was read.
    if (!asked) {
        std::cout << "The entered WDV agrees with the depreciation date; nothing to calculate\n";
        return 0;
    }
    // The asset, as checkBroughtForwardWdv left it, is written back under the record number found
    // above.
    if (Status s = entity.PutRecord(recordNo, asset); !s) return fail(s);
    // result holds CP-1252 text from the engine and is converted for the console. It is empty when
    // no calculated message arrived.
    if (!result.empty()) std::cout << cp1252ToUtf8(result) << "\n";
    std::cout << "Acquisition date " << asset.acquisitionDate << ", tax depreciation date "
              << asset.taxDepreciationDate << ", book depreciation date "
              << asset.bookDepreciationDate << "\n";
    return 0;
}

// Each RegisterCommand is a constant at namespace scope, so it is built during static
// initialisation. It pairs the command name with its handler, its help group and its help text.
const RegisterCommand registerSell("sell", commandSell, "Changes",
                                   R"(  sell CODE ASSET DATE PRICE [--balancing-charge]
)");
const RegisterCommand registerUnsell("unsell", commandUnsell, "Changes",
                                     R"(  unsell CODE ASSET --yes
)");
// This help text mentions --yes, which the usage message in commandNewYear leaves out.
const RegisterCommand registerNewYear(
    "new-year", commandNewYear, "Changes",
    R"(  new-year CODE [--start DATE --end DATE] --yes   (no dates: the year after the current one)
)");
const RegisterCommand registerNewPeriod("new-period", commandNewPeriod, "Changes",
                                        R"(  new-period CODE --start DATE --end DATE --yes
)");
const RegisterCommand registerChangeCommencement("change-commencement", commandChangeCommencement,
                                                 "Changes",
                                                 R"(  change-commencement CODE DATE
)");
const RegisterCommand registerReposition(
    "reposition", commandReposition, "Changes",
    R"(  reposition CODE DATE [--from-asset C --to-asset C --from-class N --to-class N
             --from-cc N --to-cc N]
)");
const RegisterCommand
    registerChangeMethod("change-method", commandChangeMethod, "Changes",
                         R"(  change-method CODE --rate R --method 1|2 [ranges as for reposition]
)");
const RegisterCommand
    registerChangeClass("change-class", commandChangeClass, "Changes",
                        R"(  change-class CODE FROM TO [--from-asset C --to-asset C]
)");
const RegisterCommand registerBackCalc(
    "back-calc", commandBackCalc, "Changes",
    R"(  back-calc CODE ASSET --yes   calculate the depreciation date from the original WDV
)");

} // namespace
} // namespace vardelin::cli
