// Any words as the options of "report" on the demonstration register, one
// word a line: each run ends in a report or a refusal, never a crash or a
// hang. "--out" is left out so that no run writes outside the scratch folder.
#include "cli_context.h"
#include "command_registry.h"
#include "demo/demo_register.h"
#include "fuzz_scratch.h"

#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using namespace vardelin;

class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

Settings demoSettings() {
    Settings settings;
    settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
    settings.todayText = "15/01/2026";
    settings.workDirectory = fuzz::scratchFolder() + "/work";
    settings.programFolder = settings.workDirectory + "/";
    if (!writeDemoWorkDirectory(settings, settings.workDirectory)) std::abort();
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Settings settings = demoSettings();
    static NullBuffer nothing;
    static const bool quiet = (std::cout.rdbuf(&nothing), std::cerr.rdbuf(&nothing), true);
    (void)quiet;

    std::vector<std::string> words{"DEMO"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != '\n') {
            word += static_cast<char>(data[i]);
            continue;
        }
        words.push_back(word);
        word.clear();
    }
    if (!word.empty()) words.push_back(word);

    const cli::Command& report = cli::commandRegistry().at("report");
    cli::Context ctx;
    ctx.settings = settings;
    if (!ctx.args.parse(words, report.flags).empty() || ctx.args.has("out")) return 0;
    ctx.prompter.answerYes = ctx.args.has("yes");
    (void)report.run(ctx);
    return 0;
}
