#include "foundation/profile_keys.h"

#include "foundation/settings.h"

#include <langinfo.h>

#include <type_traits>
#include <utility>

namespace vardelin {

int regionalMeasure(const Profile& profile) {
    if (profile.hasKey("intl", "iMeasure")) return profile.getInt("intl", "iMeasure", 0);
    // glibc gives 1 for metric and 2 for the US system.
    const char* m = ::nl_langinfo(_NL_MEASUREMENT_MEASUREMENT);
    return m && m[0] == 2 ? 1 : 0;
}

ProfileSettings readProfileSettings(const Profile& profile) {
    namespace k = profile_keys;
    ProfileSettings s;
    const auto read = [&](const char* key, int& field) {
        field = profile.getInt(kProfileSection, key, field);
    };
    read(k::sixtyFourBit, s.sixtyFourBit);
    const auto readSwitch = [&](const char* key, auto& field) {
        using E = std::remove_reference_t<decltype(field)>;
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

int writeUserOptions(Profile& profile, const ProfileSettings& s) {
    namespace k = profile_keys;
    const std::pair<const char*, int> values[] = {{k::minFont, s.minFont},
                                                  {k::printBold, s.printBold},
                                                  {k::vista, switchNumber(s.vista)},
                                                  {k::helpSystem, switchNumber(s.helpSystem)},
                                                  {k::sixtyFourBit, s.sixtyFourBit}};
    for (const auto& [key, value] : values)
        if (int error = profile.setInt(kProfileSection, key, value); error != 0) return error;
    return 0;
}

std::string helpFilePath(const std::string& programFolder, HelpSystem helpSystem) {
    return withTrailingSlash(programFolder) +
           (helpSystem == HelpSystem::Hlp ? "vdhelp32.hlp" : "vdhelp32.chm");
}

} // namespace vardelin
