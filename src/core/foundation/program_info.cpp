/*
 * Builds the about and installed-version texts. libraryVersions loads each of three modules by
 * name to read its table head, so showing the about text loads them. A module that cannot be
 * loaded is listed by its file name as not installed.
 */
#include "foundation/program_info.h"

#include "foundation/modules.h"

namespace vardelin {

std::vector<std::pair<std::string, std::string>> libraryVersions() {
    std::vector<std::pair<std::string, std::string>> versions;
    for (const char* module : {"smtp", "zip", "disc"}) {
        Status failure;
        if (const auto* head = moduleTable<ModuleTableHead>(module, module, failure))
            versions.emplace_back(head->library, head->libraryVersion());
        else
            versions.emplace_back(std::string("libvardelin-") + module + ".so", "not installed");
    }
    return versions;
}

std::string aboutText(const std::string& programVersion,
                      const std::vector<std::pair<std::string, std::string>>& more) {
    std::string text = "VARDELIN Version " + programVersion +
                       "\nFixed-asset registers and Australian depreciation\n" + kCopyrightLine +
                       "\n";
    std::vector<std::pair<std::string, std::string>> all = more;
    for (auto& library : libraryVersions()) all.push_back(std::move(library));
    for (const auto& [name, version] : all) text += "\n" + name + " " + version;
    return text;
}

std::string installedVersionText(const std::string& programVersion) {
    // __DATE__ is "Mmm dd yyyy"; shown as "dd Mmm yyyy".
    const std::string built = __DATE__;
    std::string day = built.substr(4, 2);
    // __DATE__ pads a single-digit day with a space, which is dropped here.
    if (day.front() == ' ') day.erase(0, 1);
    return "Installed: VARDELIN Version " + programVersion + "\nBuilt: " + day + " " +
           built.substr(0, 3) + " " + built.substr(7);
}

} // namespace vardelin
