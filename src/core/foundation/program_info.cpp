#include "foundation/program_info.h"

#include <curl/curl.h>
#include <libburn/libburn.h>
#include <zip.h>

namespace vardelin {

std::vector<std::pair<std::string, std::string>> libraryVersions() {
    int major = 0, minor = 0, micro = 0;
    burn::burn_version(&major, &minor, &micro); // libburn declares its API in namespace burn
    return {{"libcurl", curl_version_info(CURLVERSION_NOW)->version},
            {"libzip", zip_libzip_version()},
            {"libburn",
             std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(micro)}};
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
    if (day.front() == ' ') day.erase(0, 1);
    return "Installed: VARDELIN Version " + programVersion + "\nBuilt: " + day + " " +
           built.substr(0, 3) + " " + built.substr(7);
}

} // namespace vardelin
