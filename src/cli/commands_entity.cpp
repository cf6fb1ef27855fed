// Commands on whole entities: new, show, list, delete-entity.
#include "cli_context.h"
#include "command_registry.h"
#include "json_fields.h"

#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/asset_list.h"
#include "store/control_file.h"
#include "store/entity_session.h"
#include "store/key_index.h"

#include <charconv>
#include <ctime>
#include <iostream>

namespace vardelin::cli {
namespace {

// A Y/N option; "" when it is fine, else the refusal.
std::string yesNo(const Arguments& args, const char* name, std::string& field) {
    auto v = args.value(name);
    if (!v) return {};
    std::string u = upperAscii(*v);
    if (u != "Y" && u != "N") return std::string("--") + name + " takes Y or N";
    field = u;
    return {};
}

std::string text(const Arguments& args, const char* name, std::size_t maxLength,
                 std::string& field) {
    auto v = args.value(name);
    if (!v) return {};
    std::string t = quoteSafe(utf8ToCp1252(*v));
    if (t.size() > maxLength)
        return std::string("--") + name + " takes at most " + std::to_string(maxLength) +
               " characters";
    field = t.empty() ? " " : t;
    return {};
}

// The financial year (1 July to 30 June) holding today, as the default year.
void defaultYear(const Settings& s, Control& c) {
    CivilDate today;
    if (auto d = parseDate(s.dates, s.todayText)) today = *d;
    int startYear = today.month >= 7 ? today.year : today.year - 1;
    c.yearStartDate = formatDate({startYear, 7, 1}, s.dates.displayDateFormat);
    c.yearEndDate = formatDate({startYear + 1, 6, 30}, s.dates.displayDateFormat);
    c.commencementDate = c.yearStartDate;
}

std::string date(const Settings& s, const Arguments& args, const char* name, const char* invalid,
                 std::string& field) {
    auto v = args.value(name);
    if (!v) return {};
    if (!isValidDate(s.dates, *v)) return invalid;
    field = normaliseDate(s.dates, *v);
    return {};
}

void printJson(const nlohmann::ordered_json& j) {
    std::cout << j.dump(2) << "\n";
}

} // namespace

int commandNew(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: new CODE [options]");
    Control c = newEntityControl();
    defaultYear(ctx.settings, c);
    std::string problem;
    auto check = [&](std::string p) {
        if (problem.empty()) problem = std::move(p);
    };
    check(text(a, "title", 60, c.registerTitle));
    check(text(a, "tfn", 12, c.taxFileNumber));
    check(date(ctx.settings, a, "year-start", "Invalid Start Date", c.yearStartDate));
    check(date(ctx.settings, a, "year-end", "Invalid End Date", c.yearEndDate));
    c.commencementDate = c.yearStartDate; // unless given: the first year of the register
    check(date(ctx.settings, a, "commencement", "Invalid Commencement Date", c.commencementDate));
    if (auto t = a.value("type")) {
        std::string u = upperAscii(*t);
        if (u == "T" || u == "B")
            c.registerType = c.defaultBook = u;
        else if (u == "O")
            c.registerType = "O";
        else
            check("--type takes T, B or O");
    }
    if (auto p = a.value("password")) {
        std::string pw = quoteSafe(utf8ToCp1252(*p));
        if (pw.size() > 6) check("--password takes at most 6 characters");
        c.entityPassword = pw;
    }
    check(yesNo(a, "rounding", c.roundingFlag));
    check(yesNo(a, "cost-centres", c.costCentresActive));
    check(yesNo(a, "optional-data", c.optionalDataInput));
    std::string flag;
    check(yesNo(a, "search", flag));
    if (!flag.empty()) c.searchEnabled = flag == "Y";
    flag.clear();
    check(yesNo(a, "abbreviated", flag));
    if (!flag.empty()) c.abbreviatedReports = flag == "Y";
    if (auto l = a.value("luxury-limit")) {
        double v = 0;
        auto [end, ec] = std::from_chars(l->data(), l->data() + l->size(), v);
        if (ec != std::errc() || end != l->data() + l->size() || v < 0 || v > 1e12)
            check("--luxury-limit takes a number");
        c.entityLuxuryLimit = v;
    }
    if (problem.empty() && dayNumber(ctx.settings.dates, c.yearEndDate) <
                               dayNumber(ctx.settings.dates, c.yearStartDate))
        problem = "End Date Before Start Date";
    if (!problem.empty()) return fail(problem);

    Entity entity(ctx.settings);
    if (Status s = createEntity(entity, utf8ToCp1252(a.positional[0]), c); !s) return fail(s);
    std::cout << "Created entity " << a.positional[0] << " in " << ctx.settings.workDirectory
              << "\n";
    return 0;
}

int commandShow(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.empty() || a.positional.size() > 2)
        return fail("usage: show CODE [ASSET|--records]");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    if (a.positional.size() == 2) {
        KeyIndex index(entity.indexFile(), ctx.settings.keyCodes);
        if (Status s = index.getTreeControl(); !s) return fail(s);
        std::string code = utf8ToCp1252(a.positional[1]);
        int result = index.keySearch(code);
        if (result == kSearchFailed) return fail(index.searchStatus());
        if (result != kKeyFound) return fail("Code " + code + " Does NOT Exist");
        Asset asset;
        if (Status s = entity.GetRecord(index.foundRecordNo, asset); !s) return fail(s);
        auto j = assetToJson(asset);
        j["recordNo"] = index.foundRecordNo;
        printJson(j);
        return 0;
    }
    if (a.has("records")) {
        nlohmann::ordered_json all = nlohmann::ordered_json::array();
        for (int n = 1; n <= entity.control.recordCount; ++n) {
            Asset asset;
            if (Status s = entity.GetRecord(n, asset); !s) return fail(s);
            auto j = assetToJson(asset);
            j["recordNo"] = n;
            all.push_back(j);
        }
        printJson(all);
        return 0;
    }
    printJson(controlToJson(entity.control));
    return 0;
}

int commandList(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.empty()) {
        // The entities of the work directory, as the open-entity list shows them.
        for (const auto& code : listEntityCodes(ctx.settings.workDirectory)) {
            Entity entity(ctx.settings);
            entity.entityCode = code;
            entity.setFileNames();
            std::string title;
            Control control;
            if (readControlFile(entity.files.controlFile, ctx.settings.dates, control) == 0)
                title = control.registerTitle;
            std::cout << cp1252ToUtf8(padRight(upperAscii(code), 11) + title) << "\n";
        }
        return 0;
    }
    if (a.positional.size() != 1) return fail("usage: list [CODE]");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    Status walk;
    for (int recordNo : loadAssetList(entity, std::string(1, '\0'), &walk)) {
        Asset asset;
        if (Status s = entity.GetRecord(recordNo, asset); !s) return fail(s);
        std::cout << cp1252ToUtf8(padRight(asset.assetCode, 8) + "  " + asset.description) << "\n";
    }
    return walk ? 0 : fail(walk);
}

int commandDeleteEntity(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: delete-entity CODE [--password P] --yes");
    Entity entity(ctx.settings);
    std::string password = utf8ToCp1252(a.value("password").value_or(""));
    if (!fileExists(setFileNames(ctx.settings.workDirectory, ctx.settings.programFolder,
                                 utf8ToCp1252(a.positional[0]))
                        .controlFile))
        return fail("Entity " + a.positional[0] + " does not exist");
    if (Status s = deleteEntity(entity, utf8ToCp1252(a.positional[0]), password, ctx.prompter); !s)
        return fail(s);
    std::cout << "Deleted entity " << a.positional[0] << "\n";
    return 0;
}

namespace {
const RegisterCommand register_commandNew(
    "new", commandNew, "Entities",
    R"(  new CODE [--title T] [--tfn N] [--commencement D] [--year-start D] [--year-end D]
           [--type T|B|O] [--password P] [--rounding Y|N] [--cost-centres Y|N]
           [--optional-data Y|N] [--search Y|N] [--abbreviated Y|N] [--luxury-limit N]
                      create an entity (the year defaults to the financial year of today)
)");
const RegisterCommand register_commandShow("show", commandShow, "Entities",
                                           R"(  show CODE           the control fields as JSON
  show CODE ASSET     one asset's record fields as JSON, with its record number
  show CODE --records every record in record order
)",
                                           {"records"});
const RegisterCommand
    register_commandList("list", commandList, "Entities",
                         R"(  list                the entities of the work directory
  list CODE           asset codes and descriptions in key order
)");
const RegisterCommand register_commandDeleteEntity("delete-entity", commandDeleteEntity, "Entities",
                                                   R"(  delete-entity CODE [--password P] --yes
)");
} // namespace

} // namespace vardelin::cli
