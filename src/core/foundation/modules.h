#pragma once
// The parts of the program that need a large library (ZIP archives, disc
// writing, mail transfer, PDF painting) are modules of their own, loaded the
// first time they are used, so that a command needing none of them starts
// without loading any of them. Each module's entry function,
// vardelin_<name>_module, gives its table of functions; the table's type is
// declared in the core beside the code that calls it.
#include "foundation/status.h"

#include <string>

namespace vardelin {

// What every module's table begins with: the library it brings and that
// library's version, for the about text.
struct ModuleTableHead {
    const char* library;
    std::string (*libraryVersion)();
};

// The folder the modules are installed in: the core library's own folder.
std::string moduleFolder();

// The table of module `name` (libvardelin-<name>.so in moduleFolder()),
// loaded once; a module already linked into the program is used as it is.
// nullptr, with the reason in `failure`, when it cannot be loaded: `what`
// names it for the user ("ZIP archives").
const void* loadModule(const std::string& name, const std::string& what, Status& failure);

template <class Table>
const Table* moduleTable(const std::string& name, const std::string& what, Status& failure) {
    return static_cast<const Table*>(loadModule(name, what, failure));
}

} // namespace vardelin
