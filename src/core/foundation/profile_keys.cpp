/*
 * Maps the VARDELIN section of the profile onto ProfileSettings and back, and handles the
 * work-folder and help-file settings. Reads go through Profile::getInt key by key, each reading
 * the file anew, with the struct's own defaults as fallbacks. Writes go through Profile::setInt or
 * setString, each rewriting the whole file, in the order the caller gives.
 */
#include "foundation/profile_keys.h"

#include "foundation/file_errors.h"
#include "foundation/settings.h"

#include <langinfo.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <type_traits>
#include <utility>

namespace vardelin {

int regionalMeasure(const Profile& profile) {
    // A stored iMeasure wins even when it is not numeric (then it reads as 0). Only without it is
    // the locale asked, and a null answer or any value but 2 counts as metric.
    if (profile.hasKey("intl", "iMeasure")) return profile.getInt("intl", "iMeasure", 0);
    // glibc gives 1 for metric and 2 for the US system.
    const char* m = ::nl_langinfo(_NL_MEASUREMENT_MEASUREMENT);
    return m && m[0] == 2 ? 1 : 0;
}

ProfileSettings readProfileSettings(const Profile& profile) {
    namespace k = profile_keys;
    ProfileSettings s;
    // Passing the field's current value as the default keeps the struct default whenever the key
    // is missing or not a number.
    const auto read = [&](const char* key, int& field) {
        field = profile.getInt(kProfileSection, key, field);
    };
    read(k::sixtyFourBit, s.sixtyFourBit);
    const auto readSwitch = [&](const char* key, auto& field) {
        using E = std::remove_reference_t<decltype(field)>;
        // Switch fields are stored as numbers, so the default is converted to its number and the
        // number read is converted back to the enum.
        field = switchFromNumber<E>(profile.getInt(kProfileSection, key, switchNumber(field)));
    };
    readSwitch(k::helpSystem, s.helpSystem);
    read(k::minFont, s.minFont);
    read(k::printBold, s.printBold);
    readSwitch(k::vista, s.vista);
    read(k::topMargin, s.topMargin);
    read(k::bottomMargin, s.bottomMargin);
    read(k::leftMargin, s.leftMargin);
    read(k::rightMargin, s.rightMargin);
    read(k::autoWide, s.autoWide);
    s.measure = profile.getInt(kProfileSection, k::measure, regionalMeasure(profile));
    read(k::emailType, s.emailType);
    return s;
}

Status writeProfileInts(Profile& profile,
                        std::initializer_list<std::pair<const char*, int>> values) {
    // Keys written before a failing one stay written; the failure carries only the file error.
    for (const auto& [key, value] : values)
        if (int error = profile.setInt(kProfileSection, key, value); error != 0)
            return Status::failure(error);
    return Status::success();
}

Status writeUserOptions(Profile& profile, const ProfileSettings& s) {
    namespace k = profile_keys;
    return writeProfileInts(profile, {{k::minFont, s.minFont},
                                      {k::printBold, s.printBold},
                                      {k::vista, switchNumber(s.vista)},
                                      {k::helpSystem, switchNumber(s.helpSystem)},
                                      {k::sixtyFourBit, s.sixtyFourBit}});
}

Status setWorkDirectory(Profile& profile, std::string_view typed) {
    constexpr std::size_t kWorkPathChars = 80; // as readWorkDirectory reads it back
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = typed.find_first_not_of(kBlanks);
    const std::string folder(
        first == std::string_view::npos
            ? std::string_view()
            : typed.substr(first, typed.find_last_not_of(kBlanks) - first + 1));
    // The length is checked after trimming, so exactly 80 characters pass; "  /data/x  " is stored
    // as "/data/x".
    if (folder.size() > kWorkPathChars)
        return Status::failure(errors::refused,
                               "The directory name is longer than 80 characters and cannot be "
                               "kept as the default data directory.\nChoose a shorter path.");
    if (!folder.empty()) {
        struct stat info {};
        // A stat that fails for any reason, not only a missing path, leads to an attempt to create
        // the folder, and that attempt's error becomes the refusal.
        if (::stat(folder.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return Status::failure(errors::refused,
                                       folder + " is not a folder.\nChoose a folder.");
        } else {
            std::error_code made;
            std::filesystem::create_directories(folder, made);
            if (made)
                return Status::failure(fileErrorFromErrno(made.value(), true),
                                       withFileErrorReason("Can not create " + folder,
                                                           fileErrorFromErrno(made.value(), true)));
        }
    }
    if (int error = profile.setString(kProfileSection, profile_keys::workPath, folder); error != 0)
        return Status::failure(error);
    return Status::success();
}

std::string helpFilePath(const std::string& programFolder, HelpSystem helpSystem) {
    // Every value other than Hlp gives the .chm file.
    return withTrailingSlash(programFolder) +
           (helpSystem == HelpSystem::Hlp ? "vdhelp32.hlp" : "vdhelp32.chm");
}

} // namespace vardelin
