/*
 * Finds and caches each module's function table by name. loadModule first looks for the entry
 * symbol among what is already loaded, then opens the shared library beside the core library,
 * calls the entry once and keeps the table for later calls.
 */
#include "foundation/modules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace vardelin {
namespace {

using Entry = const void* (*)();

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

} // namespace

std::string moduleFolder() {
    Dl_info info{};
    // The address of this function lies in the core library, so dladdr names the file that holds
    // it; when that fails, the current folder is used.
    if (::dladdr(reinterpret_cast<void*>(&moduleFolder), &info) == 0 || !info.dli_fname) return ".";
    return folderOf(info.dli_fname);
}

const void* loadModule(const std::string& name, const std::string& what, Status& failure) {
    static std::mutex lock;
    static std::map<std::string, const void*> loaded;
    const std::lock_guard<std::mutex> guard(lock);
    // Only successes are cached; a failed load is tried again on the next call.
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;

    const std::string entryName = "vardelin_" + name + "_module";
    // Linked in already (the desktop program links the ones its windows use).
    auto entry = reinterpret_cast<Entry>(::dlsym(RTLD_DEFAULT, entryName.c_str()));
    if (!entry) {
        const std::string path = moduleFolder() + "/libvardelin-" + name + ".so";
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) entry = reinterpret_cast<Entry>(::dlsym(handle, entryName.c_str()));
        if (!entry) {
            const char* reason = ::dlerror();
            failure = Status::failure(errors::refused,
                                      "The program's support for " + what + " cannot be loaded:\n" +
                                          (reason ? reason : path + " has no " + entryName) +
                                          "\nReinstall VARDELIN.");
            if (handle) ::dlclose(handle);
            return nullptr;
        }
    }
    // The handle is left open on success, so the table it points into stays valid.
    const void* table = entry();
    loaded.emplace(name, table);
    return table;
}

} // namespace vardelin
