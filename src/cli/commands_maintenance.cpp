// Consistency commands: check, scan, rebuild-index, compress, list-keys.
#include "cli_context.h"
#include "command_registry.h"

#include "foundation/amounts.h"
#include "foundation/cp1252.h"
#include "store/index_rebuild.h"
#include "store/system_check.h"

#include <iostream>

namespace vardelin::cli {
namespace {

// Right-aligns n in 12 columns for the check table, so 345 becomes nine spaces and then "345". A
// number of 12 or more digits is printed without padding.
std::string padNumber(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 12 ? 12 - s.size() : 0, ' ') + s;
}

// repaired is tested first, so a repaired mismatch is reported as such even when its index code
// was also marked damaged.
void printMismatch(const ScanMismatch& m) {
    std::cout << "Code Mismatch: record code " << cp1252ToUtf8(m.recordCode) << ", index code "
              << cp1252ToUtf8(m.indexCode) << ", record " << m.recordNo
              << (m.repaired       ? " (record code changed)"
                  : m.indexDamaged ? " (index code damaged: rebuild the index)"
                                   : "")
              << "\n";
}

} // namespace

int commandCheck(Context& ctx) {
    if (ctx.args.positional.size() != 1) return fail("usage: check CODE");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, ctx.args.positional[0]); !s) return fail(s);
    SystemTestResult r;
    if (Status s = runSystemTest(entity, r); !s) return fail(s);
    // Both rows of the Record File column show keysWalked. The Index File column shows the index
    // count in one row and the record count in the other, so each row sets one control figure
    // against the keys walked.
    std::cout << "                 Index File   Record File\n"
              << "Index Count      " << padNumber(r.indexCount) << padNumber(r.keysWalked) << "\n"
              << "Record Count     " << padNumber(r.recordCount) << padNumber(r.keysWalked) << "\n"
              << r.indexVersionText() << "\n"
              << "Blank Codes        " << r.blankCodes << "\n"
              << "Blank Descriptions " << r.blankDescriptions << "\n";
    // Codes are held as single bytes and converted with cp1252ToUtf8 only for printing.
    for (const auto& code : r.blankDescriptionCodes)
        std::cout << "  Code for Blank Description: " << cp1252ToUtf8(code) << "\n";
    for (const auto& m : r.codeMismatches) printMismatch(m);
    for (const auto& code : r.carsWithoutLimit)
        std::cout << "  Car with S57AF Applies and no S57AF Amount: " << cp1252ToUtf8(code)
                  << " - enter its car limit in Add/Edit Assets\n";
    if (r.damagedKeys > 0)
        std::cout << "Index codes out of order or not valid: " << r.damagedKeys
                  << " - rebuild the index\n";
    std::cout << r.statusText << "\n";
    // The exit status follows the test's problem flag, not the lines printed.
    return r.problem ? 1 : 0;
}

int commandScan(Context& ctx) {
    if (ctx.args.positional.size() != 1) return fail("usage: scan CODE [--yes]");
    Entity entity(ctx.settings);
    // Without --yes every mismatch is answered No: the scan only reads.
    const Status opened = ctx.prompter.answerYes
                              ? openForRepair(ctx, entity, ctx.args.positional[0])
                              : openForReading(ctx, entity, ctx.args.positional[0]);
    if (!opened) return fail(opened);
    ScanResult r;
    // Mismatches and counts are printed before the status is checked, so a scan that stops part
    // way still shows what it found.
    Status s = scanRecordFile(entity, ctx.prompter, r);
    for (const auto& m : r.mismatches) printMismatch(m);
    std::cout << "Total Records " << r.totalRecords << ", scanned " << r.scanned << "\n"
              << r.warningLine << "\n";
    if (!s) return fail(s);
    // The problem text is printed only when the scan finished and found a problem; the exit status
    // is then 1.
    if (r.problem) std::cout << kProblemText << "\n";
    return r.problem ? 1 : 0;
}

int commandRebuildIndex(Context& ctx) {
    if (ctx.args.positional.size() != 1) return fail("usage: rebuild-index CODE [--answer N]");
    Entity entity(ctx.settings);
    if (Status s = openForRepair(ctx, entity, ctx.args.positional[0]); !s) return fail(s);
    // Failures of the rebuild are reported through failRebuild rather than fail.
    if (Status s = rebuildIndex(entity, ctx.prompter); !s) return failRebuild(s);
    // recordCount is read after the rebuild, from the control record as the rebuild left it.
    std::cout << "Index rebuilt: " << entity.control.recordCount << " record(s)\n";
    return 0;
}

int commandCompress(Context& ctx) {
    if (ctx.args.positional.size() != 1) return fail("usage: compress CODE --yes");
    Entity entity(ctx.settings);
    if (Status s = openForRepair(ctx, entity, ctx.args.positional[0]); !s) return fail(s);
    // compressRecordFile is handed the command's prompter for any question it asks.
    if (Status s = compressRecordFile(entity, ctx.prompter); !s) return fail(s);
    std::cout << "Record file compressed to " << entity.control.recordCount << " record(s)\n";
    return 0;
}

int commandListKeys(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.empty() || a.positional.size() > 2) return fail("usage: list-keys CODE [N]");
    Entity entity(ctx.settings);
    if (Status s = openForReading(ctx, entity, a.positional[0]); !s) return fail(s);
    // The count, given or proposed, is put at the front of the prompter's answers, so
    // askKeyListingCount meets it first. With 250 records and no N, the first 250 records are
    // listed.
    if (a.positional.size() == 2)
        ctx.prompter.answers.push_front(a.positional[1]);
    else
        ctx.prompter.answers.push_front(std::to_string(entity.control.recordCount));
    auto count = askKeyListingCount(entity, ctx.prompter);
    // When no count comes back, nothing is listed and the command fails.
    if (!count) return fail("no number of records given");
    // Errors are not reported while keys are listed: a record that cannot be
    // read shows the code read before it.
    Asset asset;
    // Record numbers start at 1, and every number from 1 to the count is read in turn.
    for (int n = 1; n <= *count; ++n) {
        entity.GetRecord(n, asset);
        std::string line = formatNumber(n, "0####");
        // The formatted number is padded with spaces or cut to exactly 9 characters, so every code
        // starts in the same column.
        line.resize(9, ' ');
        // The code's bytes are appended to the number, and the whole line is converted once for
        // output.
        std::cout << cp1252ToUtf8(line + asset.assetCode) << "\n";
    }
    std::cout << *count << " record(s) listed\n";
    return 0;
}

namespace {
// The exit status of check is the only one of these commands described as 1 on a problem.
const RegisterCommand register_commandCheck(
    "check", commandCheck, "Consistency",
    R"(  check CODE          counts of control file, index and records (exit 1 on a problem)
)");
const RegisterCommand register_commandScan(
    "scan", commandScan, "Consistency",
    R"(  scan CODE           indexed codes against their records (--yes repairs mismatches)
)");
const RegisterCommand
    register_commandRebuildIndex("rebuild-index", commandRebuildIndex, "Consistency",
                                 R"(  rebuild-index CODE  rebuild the key index from the record file
)");
const RegisterCommand register_commandCompress(
    "compress", commandCompress, "Consistency",
    R"(  compress CODE --yes rewrite the record file with exactly the records in use
)");
const RegisterCommand register_commandListKeys(
    "list-keys", commandListKeys, "Consistency",
    R"(  list-keys CODE [N]  record numbers and codes of the first N records
)");
} // namespace

} // namespace vardelin::cli
