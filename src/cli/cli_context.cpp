#include "cli_context.h"

#include "foundation/cp1252.h"
#include "foundation/file_errors.h"
#include "store/entity_session.h"
#include "store/index_rebuild.h"
#include "store/key_index.h"

#include <iostream>

namespace vardelin::cli {

int fail(const std::string& message) {
    std::cerr << "vardelin-cli: " << cp1252ToUtf8(message) << "\n";
    return 1;
}

int fail(const Status& status) {
    if (status.error == errors::cancelled) return fail("stopped: the question was answered No");
    return fail(status.message);
}

int failRebuild(const Status& status) {
    if (status.error == errors::cancelled) return fail("index rebuild abandoned");
    return fail(status.message);
}

std::string unknownOptions(const Arguments& args, std::set<std::string> known) {
    known.insert({"workdir", "date-order", "today", "yes", "no", "answer", "help", "password"});
    std::string list;
    for (const auto& name : args.unknown(known)) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "" : "unknown option " + list;
}

ReleaseOnExit::~ReleaseOnExit() {
    if (Status s = entity.releaseEntity(); !s) fail(s);
}

Status openForChange(Context& ctx, Entity& entity, const std::string& code) {
    std::string password = ctx.args.value("password").value_or("");
    if (Status s =
            openEntityForWork(entity, utf8ToCp1252(code), utf8ToCp1252(password), ctx.prompter);
        !s)
        return s;
    return loadEntity(entity, ctx.prompter);
}

Status openForReading(Context& ctx, Entity& entity, const std::string& code) {
    entity.entityCode = utf8ToCp1252(code);
    entity.setFileNames();
    if (!fileExists(entity.files.controlFile))
        return Status::failure(errors::fileNotFound, "Entity " + code + " does not exist");
    if (Status s = checkDataVersion(entity); !s) return s;
    if (Status s = entity.GetControl(); !s) return s;
    if (!passwordMatches(entity.control, utf8ToCp1252(ctx.args.value("password").value_or(""))))
        return Status::failure(errors::refused, kWrongPasswordMessage, Field::password);
    if (Status s = entity.openEntityFiles(); !s) return s;
    // As on every opening: an index written with the other code width is
    // rebuilt before it is read, or its numbers would be misread.
    KeyIndex index(entity.indexFile(), ctx.settings.keyCodes);
    if (index.getTreeControl() && index.codeWidth != ctx.settings.keyCodes.storedWidth()) {
        if (Status s = rebuildIndex(entity, ctx.prompter); !s) return s;
    }
    return Status::success();
}

} // namespace vardelin::cli
