// Commands that move asset data in and out of an entity: export, import.
#include "cli_context.h"
#include "command_registry.h"

#include "foundation/cp1252.h"
#include "interchange/export.h"
#include "interchange/import.h"

#include <charconv>
#include <iostream>
#include <optional>

namespace vardelin::cli {
namespace {

// Parses the whole of text as a decimal int and accepts it only within [low, high]. An empty
// string, a leading '+' or space, trailing characters as in "12a", or a value beyond int are all
// refused. So "07" gives 7, but "7 " gives nothing.
std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Sets a 16-bit range option from --name when given; false when it is not a
// number within [low, high].
bool rangeOption(const Arguments& a, const char* name, int low, int high, std::int16_t& field) {
    auto text = a.value(name);
    // An absent option leaves field at the value it already holds, which for export is the
    // entity's stored default.
    if (!text) return true;
    auto value = wholeNumber(*text, low, high);
    if (!value) return false;
    field = static_cast<std::int16_t>(*value);
    return true;
}

// The core has shown its own failures; only a No answer needs a word here.
int failed(const Status& status) {
    // Any other error gives exit status 1 with nothing more written.
    return status.error == errors::cancelled ? fail(status) : 1;
}

} // namespace

int commandExport(Context& ctx) {
    const Arguments& a = ctx.args;
    auto fields = a.value("fields");
    if (a.positional.size() != 2 || !fields)
        return fail("usage: export CODE FILE --fields 1,2,6 [options]");

    ExportRequest request;
    std::string list = *fields;
    // The loop runs while at <= size, so the text after the last comma is parsed too. "1,2,6"
    // selects fields 1, 2 and 6, while "", "1," and "1,,2" each meet an empty piece and are
    // refused. A repeated number just sets the same flag again.
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        auto n = wholeNumber(list.substr(at, comma - at), 1, kExportFieldCount);
        if (!n) return fail("--fields takes field numbers 1 to 24 separated by commas");
        // Field numbers are 1-based on the command line and 0-based in selected.
        request.selected[*n - 1] = true;
        at = comma + 1;
    }

    Entity entity(ctx.settings);
    // The entity is opened before the range options are read, because their starting values come
    // from its control record.
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    request.options = ReportOptions::fromControlDefaults(entity.control);
    ReportOptions& o = request.options;
    if (!rangeOption(a, "sort", 0, 4, o.reportSortOption)) return fail("--sort takes 0 to 4");
    // Because of the short circuit, --to-class is not read once --from-class is refused; one
    // message covers both.
    if (!rangeOption(a, "from-class", 1, 20, o.reportFromClass) ||
        !rangeOption(a, "to-class", 1, 20, o.reportToClass))
        return fail("--from-class and --to-class take 1 to 20");
    if (!rangeOption(a, "from-cc", 1, 100, o.reportFromCostCentre) ||
        !rangeOption(a, "to-cc", 1, 100, o.reportToCostCentre))
        return fail("--from-cc and --to-cc take 1 to 100");
    // As the option boxes: an empty code means FIRST or LAST.
    if (auto from = a.value("from-asset"))
        o.reportFromAsset = from->empty() ? std::string(1, '\0') : utf8ToCp1252(*from);
    if (auto to = a.value("to-asset"))
        o.reportToAsset = to->empty() ? std::string(1, '\xFF') : utf8ToCp1252(*to);
    request.fileName = a.positional[1];
    request.includeTitleLine = !a.has("no-title");
    request.includeSoldAssets = !a.has("exclude-sold");

    int exported = 0;
    // The count comes back through the out parameter and is printed only when the export succeeds.
    if (Status s = exportAssets(entity, request, ctx.prompter, {}, &exported); !s) return failed(s);
    std::cout << "Exported " << exported << " asset(s) to " << request.fileName << "\n";
    return 0;
}

int commandImport(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2) return fail("usage: import CODE FILE [--transfer-balancing]");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    // Declared straight after the entity is opened for change, so its destructor runs on every
    // later return, a failed import included.
    ReleaseOnExit release{entity};
    ImportResult result;
    // The request is built in braces from the file name and from whether --transfer-balancing was
    // given.
    if (Status s = importAssets(entity, {a.positional[1], a.has("transfer-balancing")},
                                ctx.prompter, {}, &result);
        !s)
        return failed(s);
    std::cout << "Imported " << result.imported << " asset(s); " << result.recordCount
              << " asset(s) in the register\n";
    return 0;
}

namespace {
// Each command registers itself by constructing a namespace-scope RegisterCommand from its name,
// handler, group and help text during static initialisation.
const RegisterCommand register_commandExport(
    "export", commandExport, "Interchange",
    R"(  export CODE FILE --fields 1,2,6 [--no-title] [--exclude-sold] [--sort 0-4]
         [--from-asset C] [--to-asset C] [--from-class N] [--to-class N]
         [--from-cc N] [--to-cc N]
                      chosen fields of the assets as comma-separated lines
                      (an existing FILE is replaced only with --yes)
)");
const RegisterCommand register_commandImport("import", commandImport, "Interchange",
                                             R"(  import CODE FILE [--transfer-balancing]
                      append the assets of a comma-separated file
)");
} // namespace

} // namespace vardelin::cli
