// Commands that copy or recode a whole entity: duplicate, rename.
#include "cli_context.h"
#include "command_registry.h"

#include "backup/entity_copies.h"
#include "foundation/cp1252.h"
#include "foundation/text.h"

#include <iostream>

namespace vardelin::cli {
namespace {

// Opens CODE, runs the copy operation with NEW and the title (the current
// one unless --title is given) and releases the entity.
int runCopy(Context& ctx, const char* name,
            Status (*op)(Entity&, const std::string&, const std::string&), const char* done) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2)
        return fail(std::string("usage: ") + name + " CODE NEW [--title T]");
    Entity entity(ctx.settings);
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    std::string title = entity.control.registerTitle;
    if (auto t = a.value("title")) title = quoteSafe(utf8ToCp1252(*t));
    if (Status s = op(entity, utf8ToCp1252(a.positional[1]), title); !s) return fail(s);
    std::cout << done << " " << a.positional[0] << " as " << trim(a.positional[1]) << "\n";
    return 0;
}

int commandDuplicate(Context& ctx) {
    return runCopy(ctx, "duplicate", &duplicateEntity, "Duplicated");
}
int commandRename(Context& ctx) {
    return runCopy(ctx, "rename", &renameEntity, "Renamed");
}

const RegisterCommand registerDuplicate(
    "duplicate", commandDuplicate, "Entities",
    R"(  duplicate CODE NEW [--title T]  copy the entity's files under a new code and title
)");
const RegisterCommand
    registerRename("rename", commandRename, "Entities",
                   R"(  rename CODE NEW [--title T]     give the entity a new code and title
)");

} // namespace
} // namespace vardelin::cli
