/*
 * Holds the steps every command shares: error reports to standard error with their exit codes, the
 * check for mistyped options, and opening and closing an entity. openForChange and openForRepair
 * add a transaction to the Context's list. finishCommand later commits or rolls back every
 * transaction in that list, so it must run after the command has returned. ReleaseOnExit releases
 * the entity on any return and passes a failed release to the entity's open transaction.
 */
#include "cli_context.h"

#include "foundation/cp1252.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "store/entity_session.h"
#include "store/index_rebuild.h"
#include "store/journal.h"
#include "store/key_index.h"
#include "store/transaction.h"

#include <algorithm>
#include <iostream>

namespace vardelin::cli {

int fail(const std::string& message) {
    std::cerr << "vardelin-cli: " << cp1252ToUtf8(message) << "\n";
    return 1;
}

int fail(const Status& status) {
    // A No answer gets its own message and always exits 1; only kNotFlushed maps to
    // kExitNotFlushed.
    if (status.error == errors::cancelled) return fail("stopped: the question was answered No");
    fail(status.message);
    return status.error == kNotFlushed ? kExitNotFlushed : 1;
}

int failRebuild(const Status& status) {
    if (status.error == errors::cancelled) return fail("index rebuild abandoned");
    return fail(status);
}

std::string unknownOptions(const Arguments& args, std::set<std::string> known) {
    // known is a copy, so adding the global options leaves the caller's set unchanged; given --yse
    // and --foo, the text is "unknown option --foo, --yse", sorted by name.
    known.insert({"workdir", "date-order", "today", "yes", "no", "answer", "help", "password"});
    std::string list;
    for (const auto& name : args.unknown(known)) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "" : "unknown option " + list;
}

ReleaseOnExit::~ReleaseOnExit() {
    if (Status s = entity.releaseEntity(); !s) {
        // The command's transaction then rolls back rather than commit.
        if (entity.transaction())
            entity.transaction()->abandon(s);
        else
            fail(s);
    }
}

int finishCommand(Context& ctx, int exitCode, bool& undone) {
    undone = false;
    // A commit that fails and leaves nothing committed sets exitCode to 1, so the transactions
    // after it in the list roll back unless they keep on failure.
    for (auto& transaction : ctx.transactions) {
        if (exitCode != 0 && !transaction->keepsOnFailure()) {
            if (Status s = transaction->rollback(); !s) fail(s);
        } else if (Status s = transaction->commit(); !s) {
            fail(s);
            // Committed but not flushed: the change stands, and the exit code is at least
            // kExitNotFlushed.
            if (transaction->committed()) {
                exitCode = std::max(exitCode, kExitNotFlushed);
            } else {
                undone = true;
                exitCode = 1;
            }
        }
    }
    ctx.transactions.clear();
    return exitCode;
}

Status openForChange(Context& ctx, Entity& entity, const std::string& code) {
    std::string password = ctx.args.value("password").value_or("");
    if (Status s =
            openEntityForWork(entity, utf8ToCp1252(code), utf8ToCp1252(password), ctx.prompter);
        !s)
        return s;
    // The transaction is pushed only once the entity has opened and before loadEntity, so what
    // loading writes belongs to it, and a failed load is still ended by finishCommand.
    ctx.transactions.push_back(entity.beginTransaction());
    return loadEntity(entity, ctx.prompter);
}

namespace {

Status openEntity(Context& ctx, Entity& entity, const std::string& code, Access access) {
    entity.entityCode = utf8ToCp1252(code);
    entity.setFileNames();
    const Status missing =
        Status::failure(errors::fileNotFound, "Entity " + code + " does not exist");
    // An interrupted operation may have removed the control file; taking the
    // lock undoes it before anything is read.
    const std::string folder = fileops::folderOf(entity.files.controlFile) + "/";
    // An entity counts as present if its control file or either journal file exists; the control
    // file is checked again after the lock, since taking the lock may put it back.
    if (!fileExists(entity.files.controlFile) &&
        !fileExists(folder + journalFileName(entity.entityCode)) &&
        !fileExists(folder + damagedJournalFileName(entity.entityCode)))
        return missing;
    if (Status s = entity.lockEntity(access); !s) return s;
    if (!fileExists(entity.files.controlFile)) return missing;
    if (Status s = checkDataVersion(entity); !s) return s;
    if (Status s = entity.GetControl(); !s) return s;
    if (!passwordMatches(entity.control, utf8ToCp1252(ctx.args.value("password").value_or(""))))
        return Status::failure(errors::refused, kWrongPasswordMessage, Field::password);
    if (access == Access::write) ctx.transactions.push_back(entity.beginTransaction());
    if (Status s = entity.openEntityFiles(); !s) return s;
    // As on every opening: an index written with the other code width is
    // rebuilt before it is read, or its numbers would be misread.
    KeyIndex index(entity.indexFile(), ctx.settings.keyCodes);
    if (index.getTreeControl() && index.codeWidth != ctx.settings.keyCodes.storedWidth()) {
        if (access == Access::read) {
            // The rebuild writes: the reading lock gives way to a writing one.
            entity.closeFiles();
            if (Status s = entity.lockEntity(Access::write); !s) return s;
            if (Status s = entity.openEntityFiles(); !s) return s;
        }
        WriteScope scope(entity);
        if (Status s = scope.finish(rebuildIndex(entity, ctx.prompter)); !s) return s;
    }
    return Status::success();
}

} // namespace

Status openForReading(Context& ctx, Entity& entity, const std::string& code) {
    return openEntity(ctx, entity, code, Access::read);
}

Status openForRepair(Context& ctx, Entity& entity, const std::string& code) {
    return openEntity(ctx, entity, code, Access::write);
}

} // namespace vardelin::cli
