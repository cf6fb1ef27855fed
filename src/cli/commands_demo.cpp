// The demonstration work directory: demo DIR.
#include "cli_context.h"
#include "command_registry.h"

#include "demo/demo_register.h"

#include <iostream>

namespace vardelin::cli {
namespace {

// Takes exactly one DIR and leaves the writing of the demonstration files to
// writeDemoWorkDirectory. The folder text is echoed back exactly as typed.
int commandDemo(Context& ctx) {
    if (ctx.args.positional.size() != 1) return fail("usage: demo DIR");
    const std::string& folder = ctx.args.positional[0];
    if (Status s = writeDemoWorkDirectory(ctx.settings, folder); !s) return fail(s);
    std::cout << "Demonstration entity " << kDemoEntityCode << " written to " << folder << "\n";
    return 0;
}

const RegisterCommand
    registerDemo("demo", commandDemo, "Demo",
                 R"(  demo DIR            write the DEMO entity, SHCON.DAT and vdfam.txt into DIR
                      (created if missing)
)");

} // namespace
} // namespace vardelin::cli
