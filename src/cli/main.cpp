// vardelin-cli: the VARDELIN core driven from the command line.
#include "cli_context.h"

#include "foundation/dates.h"
#include "foundation/settings.h"

#include <clocale>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>

using namespace vardelin;
using namespace vardelin::cli;

namespace {

const char* kUsage = R"(Usage: vardelin-cli [--workdir DIR] [--date-order 0|1|2] [--today DATE]
                    [--yes] [--answer TEXT]... COMMAND ...

Entities
  new CODE [--title T] [--tfn N] [--commencement D] [--year-start D] [--year-end D]
           [--type T|B|O] [--password P] [--rounding Y|N] [--cost-centres Y|N]
           [--optional-data Y|N] [--search Y|N] [--abbreviated Y|N] [--luxury-limit N]
                      create an entity (the year defaults to the financial year of today)
  show CODE           the control fields as JSON
  show CODE ASSET     one asset's record fields as JSON, with its record number
  show CODE --records every record in record order
  list                the entities of the work directory
  list CODE           asset codes and descriptions in key order
  delete-entity CODE [--password P] --yes

Assets
  add-asset CODE --json FILE|-   add assets given as a JSON object or array
  delete-asset CODE ASSET --yes
  recode-asset CODE OLD NEW

Consistency
  check CODE          counts of control file, index and records (exit 1 on a problem)
  scan CODE           indexed codes against their records (--yes repairs mismatches)
  rebuild-index CODE  rebuild the key index from the record file
  compress CODE --yes rewrite the record file with exactly the records in use
  list-keys CODE [N]  record numbers and codes of the first N records

Options
  --workdir DIR       the folder of the entity files (default: the "wrkpath" setting)
  --date-order N      0 day first, 1 month first, 2 year first (default: the regional order)
  --today DATE        the date used as today
  --password P        the entity's password, where it has one
  --yes               answer Yes to the program's questions (default No)
  --answer TEXT       answer the next input box (may be repeated)

Data and settings: the profile QENTOR.INI lives in $VARDELIN_CONFIG_DIR (else
$XDG_CONFIG_HOME/qentor, else ~/.config/qentor); the program folder in
$VARDELIN_DATA_DIR (else $XDG_DATA_HOME/vardelin, else ~/.local/share/vardelin).
Exit status: 0 on success, 1 on any refusal or error (the message on standard error).
)";

const std::set<std::string> kFlags = {"yes", "no", "records", "help"};

const std::map<std::string, std::function<int(Context&)>>& commands() {
    static const std::map<std::string, std::function<int(Context&)>> table = {
        {"new", commandNew},
        {"show", commandShow},
        {"list", commandList},
        {"delete-entity", commandDeleteEntity},
        {"add-asset", commandAddAsset},
        {"delete-asset", commandDeleteAsset},
        {"recode-asset", commandRecodeAsset},
        {"check", commandCheck},
        {"scan", commandScan},
        {"rebuild-index", commandRebuildIndex},
        {"compress", commandCompress},
        {"list-keys", commandListKeys},
    };
    return table;
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> words(argv + 1, argv + argc);
    Arguments all;
    if (std::string error = all.parse(words, kFlags); !error.empty()) return fail(error);
    if (all.has("help") || all.positional.empty()) {
        std::cout << kUsage;
        return all.has("help") ? 0 : 1;
    }

    Context ctx;
    // Everything after the command name belongs to the command; global
    // options may stand anywhere.
    ctx.args = all;
    std::string command = ctx.args.positional.front();
    ctx.args.positional.erase(ctx.args.positional.begin());
    auto it = commands().find(command);
    if (it == commands().end()) return fail("unknown command \"" + command + "\" (see --help)");

    Profile profile(profilePath());
    int order = readDateOrder(profile);
    if (auto o = all.value("date-order")) {
        if (*o != "0" && *o != "1" && *o != "2") return fail("--date-order takes 0, 1 or 2");
        order = std::stoi(*o);
    }
    ctx.settings.dates = DateSettings::forOrder(order < 0 ? 0 : order);
    initGlobals(ctx.settings, profile);
    if (auto dir = all.value("workdir")) ctx.settings.workDirectory = *dir;
    if (auto today = all.value("today")) {
        if (!isValidDate(ctx.settings.dates, *today)) return fail("Invalid Date: " + *today);
        ctx.settings.todayText = normaliseDate(ctx.settings.dates, *today);
    }
    std::error_code ec;
    if (!all.has("workdir")) std::filesystem::create_directories(ctx.settings.workDirectory, ec);
    if (!std::filesystem::is_directory(ctx.settings.workDirectory, ec))
        return fail("Path Not Found: " + ctx.settings.workDirectory);
    ctx.prompter.answerYes = all.has("yes");
    for (const auto& answer : all.values("answer")) ctx.prompter.answers.push_back(answer);
    return it->second(ctx);
}
