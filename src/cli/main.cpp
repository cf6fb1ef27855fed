// vardelin-cli: the VARDELIN core driven from the command line.
#include "cli_context.h"
#include "command_registry.h"

#include "foundation/dates.h"
#include "foundation/settings.h"

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

using namespace vardelin;
using namespace vardelin::cli;

namespace {

const char* kUsageHead = R"(Usage: vardelin-cli [--workdir DIR] [--date-order 0|1|2] [--today DATE]
                    [--yes] [--answer TEXT]... COMMAND ...
)";

const char* kUsageTail = R"(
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
Exit status: 0 on success, 1 on any refusal or error (the message on standard error),
2 when a change was saved but the folder could not be flushed to disk after it.
)";

// The usage text: the commands grouped under their headings, in the order
// the groups are listed here, then any other group.
void printUsage() {
    std::cout << kUsageHead;
    std::vector<std::string> groups = {"Entities", "Assets", "Consistency"};
    for (const auto& [name, command] : commandRegistry())
        if (std::find(groups.begin(), groups.end(), command.group) == groups.end())
            groups.push_back(command.group);
    for (const auto& group : groups) {
        std::cout << "\n" << group << "\n";
        for (const auto& [name, command] : commandRegistry())
            if (command.group == group) std::cout << command.usage;
    }
    std::cout << kUsageTail;
}

const std::set<std::string> kFlags = {
    "yes", "no", "help", "balancing-charge", "no-title", "exclude-sold", "transfer-balancing"};

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> words(argv + 1, argv + argc);
    // The command decides which of its options take no value, so find it
    // first: the first word that is neither an option nor an option's value.
    std::set<std::string> flags = kFlags;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.rfind("--", 0) != 0) {
            if (auto it = commandRegistry().find(w); it != commandRegistry().end())
                flags.insert(it->second.flags.begin(), it->second.flags.end());
            break;
        }
        if (w.find('=') == std::string::npos && !kFlags.count(w.substr(2))) ++i; // skip its value
    }
    Arguments all;
    if (std::string error = all.parse(words, flags); !error.empty()) return fail(error);
    if (all.has("help") || all.positional.empty()) {
        printUsage();
        return all.has("help") ? 0 : 1;
    }

    Context ctx;
    // Everything after the command name belongs to the command; global
    // options may stand anywhere.
    ctx.args = all;
    std::string command = ctx.args.positional.front();
    ctx.args.positional.erase(ctx.args.positional.begin());
    auto it = commandRegistry().find(command);
    if (it == commandRegistry().end())
        return fail("unknown command \"" + command + "\" (see --help)");

    Profile profile(profilePath());
    DateOrder order = readDateOrder(profile).value_or(DateOrder::DayFirst);
    if (auto o = all.value("date-order")) {
        if (*o != "0" && *o != "1" && *o != "2") return fail("--date-order takes 0, 1 or 2");
        order = *parseCode<DateOrder>(*o);
    }
    ctx.settings.dates = DateSettings::forOrder(order);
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
    // What a command prints on standard output says what it did, which is
    // true only once its changes are committed: the output is held until then,
    // and dropped when the commit fails and the changes are undone.
    std::ostringstream held;
    std::streambuf* terminal = std::cout.rdbuf(held.rdbuf());
    const int ran = it->second.run(ctx);
    bool undone = false;
    const int exitCode = finishCommand(ctx, ran, undone);
    std::cout.rdbuf(terminal);
    if (!undone) std::cout << held.str();
    return exitCode;
}
