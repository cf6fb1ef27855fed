// Commands on whole entities: new, set-entity, show, list, delete-entity.
#include "cli_context.h"
#include "command_registry.h"
#include "json_fields.h"

#include "engine/car_limits.h"
#include "foundation/cp1252.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "store/asset_list.h"
#include "store/control_file.h"
#include "store/entity_details.h"
#include "store/entity_session.h"
#include "store/key_index.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <optional>
#include <set>

namespace vardelin::cli {
namespace {

// The options of the details the entity window edits, shared by new and
// set-entity. Each takes the text as the window's field would.
struct EntityOptions {
    // Supplies the date settings used when the three dates are entered.
    const Settings& settings;
    const Arguments& args;
    // In set-entity this is a copy of the entity's control, so nothing reaches the entity until
    // saveEntityDetails.
    Control& edited;
    std::string problem; // the first refusal

    // Only the first message is kept. For example, a title that is too long followed by --type X
    // reports the title.
    void refuse(std::string p) {
        if (problem.empty()) problem = std::move(p);
    }

    // Length is measured after conversion to CP-1252. A 61-character title is refused and the
    // field is left unchanged. Empty text is stored as a single space.
    void text(const char* name, std::size_t maxLength, std::string& field) {
        auto v = args.value(name);
        if (!v) return;
        std::string t = utf8ToCp1252(*v);
        if (t.size() > maxLength)
            return refuse(std::string("--") + name + " takes at most " + std::to_string(maxLength) +
                          " characters");
        field = t.empty() ? " " : t;
    }

    // A Y/N switch, stored as "Y"/"N" or as 1/0.
    std::optional<bool> yesNo(const char* name) {
        // A missing option gives nullopt without any refusal. Bad text is refused and also gives
        // nullopt, so flag leaves the field unchanged in both cases.
        auto v = args.value(name);
        if (!v) return std::nullopt;
        const std::optional<YesNo> answer = parseCode<YesNo>(*v);
        if (!answer) refuse(std::string("--") + name + " takes Y or N");
        if (!answer) return std::nullopt;
        return *answer == YesNo::Yes;
    }
    void flag(const char* name, YesNo& field) {
        // The qualified name is needed because the member yesNo hides the namespace function of
        // the same name inside the struct.
        if (auto on = yesNo(name)) field = vardelin::yesNo(*on);
    }
    void flag(const char* name, std::int16_t& field) {
        // These integer switches store 1 for Y and 0 for N.
        if (auto on = yesNo(name)) field = *on ? 1 : 0;
    }

    // Accepts values from 0 to high inclusive. For luxury-limit (high 1e12), both "-5" and "2e13"
    // are refused with the same "takes a number" text.
    std::optional<double> number(const char* name, const std::string& text, double high) {
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size() || v < 0 || v > high) {
            refuse(std::string("--") + name + " takes a number");
            return std::nullopt;
        }
        return v;
    }

    // Options of one row of a list: "N=VALUE", N from 1 to count.
    template <typename Apply> void rows(const char* name, int count, Apply apply) {
        // Each repeated option is handled in turn. With count 20, "--class 3=Plant" calls apply(2,
        // "Plant").
        for (const std::string& v : args.values(name)) {
            auto eq = v.find('=');
            int row = 0;
            // With no '=' the parsed span is empty, so the call fails, and the npos test rejects
            // the value first anyway.
            auto [end, ec] =
                std::from_chars(v.data(), v.data() + (eq == std::string::npos ? 0 : eq), row);
            // The first bad value refuses and returns. Later values of the same option are
            // skipped, while earlier ones have already been applied.
            if (eq == std::string::npos || ec != std::errc() || end != v.data() + eq || row < 1 ||
                row > count)
                return refuse(std::string("--") + name + " takes N=VALUE with N from 1 to " +
                              std::to_string(count));
            // The text after '=' may be empty: "3=" passes "" to apply.
            apply(static_cast<std::size_t>(row - 1), v.substr(eq + 1));
        }
    }

    // The three dates, in the window's order; a commencement date changed
    // under assets is asked about (--yes answers). False when refused or
    // answered No.
    bool dates(std::int32_t openedCommencementDay, Prompter& prompter) {
        // The dates are entered in this fixed order whatever their order on the command line, and
        // dates not given are skipped.
        const std::pair<const char*, EntityDateField> fields[] = {
            {"commencement", EntityDateField::Commencement},
            {"year-start", EntityDateField::YearStart},
            {"year-end", EntityDateField::YearEnd}};
        for (const auto& [name, which] : fields) {
            auto v = args.value(name);
            if (!v) continue;
            switch (enterEntityDate(edited, which, *v, openedCommencementDay, settings.dates,
                                    prompter)) {
            // Both results refuse with that field's message, and the remaining dates are not
            // entered.
            case DateEntry::Invalid:
            case DateEntry::Blank:
                refuse(invalidEntityDateMessage(which));
                return false;
            // Kept records no refusal, so the caller sees false with an empty problem, which
            // set-entity reports as cancelled.
            case DateEntry::Kept:
                return false;
            case DateEntry::Stored:
                break;
            }
        }
        return true;
    }

    // Every option but the dates and the password.
    void details() {
        // Each setter records a refusal and carries on, so every option is read, but only the
        // first problem is reported.
        text("title", 60, edited.registerTitle);
        text("tfn", 12, edited.taxFileNumber);
        if (auto t = args.value("type")) {
            if (std::optional<RegisterType> type = parseCode<RegisterType>(*t))
                chooseRegisterType(edited, *type);
            else
                refuse("--type takes T, B or O");
        }
        flag("rounding", edited.roundingFlag);
        flag("cost-centres", edited.costCentresActive);
        flag("optional-data", edited.optionalDataInput);
        flag("search", edited.searchEnabled);
        flag("abbreviated", edited.abbreviatedReports);
        if (auto l = args.value("luxury-limit"))
            if (auto v = number("luxury-limit", *l, 1e12)) edited.entityLuxuryLimit = *v;
        if (auto m = args.value("print-margin")) {
            // Exactly one digit is accepted, so "10" or an empty value is refused.
            if (m->size() == 1 && (*m)[0] >= '0' && (*m)[0] <= '9')
                edited.printMargin = static_cast<std::int16_t>((*m)[0] - '0');
            else
                refuse("--print-margin takes 0 to 9");
        }
        text("gl-depreciation", 10, edited.glDepreciation);
        text("gl-profit-income", 10, edited.glProfitIncome);
        text("gl-loss-expense", 10, edited.glLossExpense);
        text("gl-profit-capital", 10, edited.glProfitCapital);

        // Builds a setter for one list. An empty value stores the blank given here: a single space
        // for names and GL codes, an empty string for captions.
        auto textRow = [](auto& list, const char* blank) {
            return [&list, blank](std::size_t row, const std::string& value) {
                list[row] = value.empty() ? blank : utf8ToCp1252(value);
            };
        };
        rows("class", 20, textRow(edited.classDescription, " "));
        rows("class-gl-cost", 20, textRow(edited.classGlCost, " "));
        rows("class-gl-dep", 20, textRow(edited.classGlDep, " "));
        rows("cost-centre", 100, textRow(edited.costCentreName, " "));
        rows("detail-caption", 7, textRow(edited.otherDetailLabel, ""));
        // The rates go through number(), which accepts values from 0 to 1000. A bad value refuses
        // without touching that row.
        rows("class-tax-rate", 20, [this](std::size_t row, const std::string& value) {
            if (auto v = number("class-tax-rate", value, 1000)) edited.classTaxRate[row] = *v;
        });
        rows("class-book-rate", 20, [this](std::size_t row, const std::string& value) {
            if (auto v = number("class-book-rate", value, 1000)) edited.classBookRate[row] = *v;
        });
    }

    // At most 6 CP-1252 characters. Unlike text(), an empty value is stored as it is, not replaced
    // by a space.
    void password(const char* name) {
        if (auto p = args.value(name)) {
            std::string pw = utf8ToCp1252(*p);
            if (pw.size() > 6)
                return refuse(std::string("--") + name + " takes at most 6 characters");
            edited.entityPassword = pw;
        }
    }
};

// The option names new accepts. set-entity accepts the same set plus new-password.
const std::set<std::string> kDetailOptions = {"title",
                                              "tfn",
                                              "commencement",
                                              "year-start",
                                              "year-end",
                                              "type",
                                              "rounding",
                                              "cost-centres",
                                              "optional-data",
                                              "search",
                                              "abbreviated",
                                              "luxury-limit",
                                              "print-margin",
                                              "gl-depreciation",
                                              "gl-profit-income",
                                              "gl-loss-expense",
                                              "gl-profit-capital",
                                              "class",
                                              "class-gl-cost",
                                              "class-gl-dep",
                                              "class-tax-rate",
                                              "class-book-rate",
                                              "cost-centre",
                                              "detail-caption"};

// The financial year (1 July to 30 June) holding today, as the default year.
void defaultYear(const Settings& s, Control& c) {
    // If todayText does not parse, today keeps its default-constructed value.
    CivilDate today;
    if (auto d = parseDate(s.dates, s.todayText)) today = *d;
    // Years start on 1 July. 15 March 2024 gives 1 July 2023 to 30 June 2024, and 2 August 2024
    // gives 1 July 2024 to 30 June 2025.
    int startYear = today.month >= 7 ? today.year : today.year - 1;
    c.yearStartDate = formatDate({startYear, 7, 1}, s.dates.displayDateFormat);
    c.yearEndDate = formatDate({startYear + 1, 6, 30}, s.dates.displayDateFormat);
    c.commencementDate = c.yearStartDate;
}

void printJson(const nlohmann::ordered_json& j) {
    std::cout << j.dump(2) << "\n";
}

} // namespace

int commandNew(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: new CODE [options]");
    if (std::string u = unknownOptions(a, kDetailOptions); !u.empty()) return fail(u);
    // Defaults come first, then the details and password, then the dates, and then the save. Each
    // step fails before anything is written.
    Control c = newEntityControl();
    defaultYear(ctx.settings, c);
    EntityOptions options{ctx.settings, a, c, {}};
    options.details();
    options.password("password");
    if (!options.problem.empty()) return fail(options.problem);
    // A new entity has no assets, so nothing is asked.
    if (!options.dates(0, ctx.prompter)) return fail(options.problem);
    // Unless given: the first year of the register, and the car limit of its year.
    if (!a.has("commencement")) c.commencementDate = c.yearStartDate;
    // The limit is proposed for the entity's year from the installed car limits, and it becomes 0
    // when none is proposed.
    if (!a.has("luxury-limit"))
        c.entityLuxuryLimit =
            proposedEntityCarLimit(installedCarLimits(), c, ctx.settings.dates).value_or(0);

    Entity entity(ctx.settings);
    // The entity is created under the code converted to CP-1252.
    if (Status s = saveEntityDetails(entity, EntityMode::New, c, ctx.prompter,
                                     utf8ToCp1252(a.positional[0]));
        !s)
        return fail(s);
    std::cout << "Created entity " << a.positional[0] << " in " << ctx.settings.workDirectory
              << "\n";
    return 0;
}

int commandSetEntity(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: set-entity CODE [options]");
    // The known set is copied so that adding new-password does not change the set shared with new.
    std::set<std::string> known = kDetailOptions;
    known.insert("new-password");
    if (std::string u = unknownOptions(a, known); !u.empty()) return fail(u);
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};

    // All edits go to a copy, so a refusal leaves entity.control unchanged.
    Control edited = entity.control;
    EntityOptions options{ctx.settings, a, edited, {}};
    options.details();
    options.password("new-password");
    if (!options.problem.empty()) return fail(options.problem);
    // The stored commencement date, as a day number, is what enterEntityDate compares a new
    // commencement date against.
    if (!options.dates(dayNumber(ctx.settings.dates, entity.control.commencementDate),
                       ctx.prompter))
        return options.problem.empty() ? fail(Status::cancelled()) : fail(options.problem);
    if (Status s = saveEntityDetails(entity, EntityMode::Edit, edited, ctx.prompter); !s)
        return fail(s);
    std::cout << "Saved the details of " << a.positional[0] << "\n";
    return 0;
}

int commandShow(Context& ctx) {
    const Arguments& a = ctx.args;
    // Takes one or two positionals. --records is looked at only when there is just one.
    if (a.positional.empty() || a.positional.size() > 2)
        return fail("usage: show CODE [ASSET|--records]");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    // A given ASSET takes precedence over --records.
    if (a.positional.size() == 2) {
        KeyIndex index(entity.indexFile(), ctx.settings.keyCodes);
        if (Status s = index.getTreeControl(); !s) return fail(s);
        std::string code = utf8ToCp1252(a.positional[1]);
        const Result<KeySearch> result = index.keySearch(code);
        if (!result) return fail(result.status());
        if (*result != KeySearch::Found) return fail("Code " + code + " Does NOT Exist");
        Asset asset;
        if (Status s = entity.GetRecord(index.foundRecordNo, asset); !s) return fail(s);
        auto j = assetToJson(asset);
        j["recordNo"] = index.foundRecordNo;
        printJson(j);
        return 0;
    }
    if (a.has("records")) {
        nlohmann::ordered_json all = nlohmann::ordered_json::array();
        // Records are numbered from 1 to recordCount. The array is printed only at the end, so a
        // read failure prints no partial output.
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
    // With neither ASSET nor --records, the entity's control fields are printed.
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
            if (readControlFile(entity.files.controlFile, ctx.settings.dates, control))
                title = control.registerTitle;
            // The code is upper-cased and padded to 11 characters before the title, and the whole
            // line is converted from CP-1252.
            std::cout << cp1252ToUtf8(padRight(upperAscii(code), 11) + title) << "\n";
        }
        return 0;
    }
    if (a.positional.size() != 1) return fail("usage: list [CODE]");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    Status walk;
    // Any failure of the listing is collected in walk. Lines already printed remain, and the exit
    // status then reports the failure.
    for (int recordNo : loadAssetList(entity, std::string(1, '\0'), &walk)) {
        Asset asset;
        if (Status s = entity.GetRecord(recordNo, asset); !s) return fail(s);
        // The asset code is padded to 8 characters, then two spaces and the description.
        std::cout << cp1252ToUtf8(padRight(asset.assetCode, 8) + "  " + asset.description) << "\n";
    }
    return walk ? 0 : fail(walk);
}

int commandDeleteEntity(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: delete-entity CODE [--password P] --yes");
    Entity entity(ctx.settings);
    // A missing --password becomes an empty string.
    std::string password = utf8ToCp1252(a.value("password").value_or(""));
    // The entity is checked for by its control file path, built from the work directory and the
    // code, so a missing entity gets its own message before deleteEntity runs.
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
// The entity commands register in the "Entities" help group, in the same way as the change
// commands.
const RegisterCommand register_commandNew("new", commandNew, "Entities",
                                          R"(  new CODE [--password P] [details as for set-entity]
                      create an entity (the year defaults to the financial year of today,
                      the commencement date to the year start)
)");
const RegisterCommand register_commandSetEntity(
    "set-entity", commandSetEntity, "Entities",
    R"(  set-entity CODE [--title T] [--tfn N] [--commencement D] [--year-start D] [--year-end D]
           [--type T|B|O] [--rounding Y|N] [--cost-centres Y|N] [--optional-data Y|N]
           [--search Y|N] [--abbreviated Y|N] [--luxury-limit N] [--print-margin 0-9]
           [--gl-depreciation C] [--gl-profit-income C] [--gl-loss-expense C]
           [--gl-profit-capital C] [--class N=NAME] [--class-gl-cost N=C] [--class-gl-dep N=C]
           [--class-tax-rate N=R] [--class-book-rate N=R] [--cost-centre N=NAME]
           [--detail-caption N=TEXT] [--new-password P] [--password P] [--yes]
                      change what the entity window edits; N=... options may be repeated
                      (classes 1-20, cost centres 1-100, other-detail captions 1-7);
                      --yes answers the question about moving the commencement date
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
