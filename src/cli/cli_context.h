#pragma once
// What every command of the command line works with.
#include "arguments.h"
#include "cli_prompter.h"
#include "foundation/settings.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vardelin {
class Transaction;
}

namespace vardelin::cli {

struct Context {
    Settings settings;
    CliPrompter prompter;
    Arguments args; // the command's own words after the command name
    // A changing command is one transaction per entity: committed when the
    // command succeeds, rolled back when it fails (finishCommand).
    std::vector<std::shared_ptr<Transaction>> transactions;
};

// Ends the command's transactions after it returned exitCode; the exit code,
// 1 when the changes could not be committed (and were undone: `undone`), or
// kExitNotFlushed when they were made but may not survive a power cut.
int finishCommand(Context& ctx, int exitCode, bool& undone);

// The exit status of a command whose changes were made but whose folder
// could not be flushed to disk afterwards.
inline constexpr int kExitNotFlushed = 2;

// Prints "vardelin-cli: <message>" to standard error and returns 1.
int fail(const std::string& message);
// The message of a failed status (nothing when the user said No); returns
// kExitNotFlushed for a change made but not flushed, else 1.
int fail(const Status& status);
// The failure of an index rebuild; an abandoned one says so.
int failRebuild(const Status& status);

// "unknown option --x, --y" for options neither in `known` nor global, else
// "": a mistyped option would otherwise be ignored and the command run on
// the defaults.
std::string unknownOptions(const Arguments& args, std::set<std::string> known);

// Opens an entity for a command that changes it: the open-entity checks, the
// main window's load ("XGB"); the caller releases it ("RGB").
Status openForChange(Context& ctx, Entity& entity, const std::string& code);
// Releases the entity ("RGB") however a changing command ends.
struct ReleaseOnExit {
    Entity& entity;
    ~ReleaseOnExit();
};

// Opens an entity's files to read them, read-only; nothing is written.
Status openForReading(Context& ctx, Entity& entity, const std::string& code);
// Opens an entity as openForReading does, but for the repairs that write
// (scan, rebuild, compress), within the command's transaction.
Status openForRepair(Context& ctx, Entity& entity, const std::string& code);

} // namespace vardelin::cli
