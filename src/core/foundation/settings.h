#pragma once
// The program's global settings, set at start-up by initGlobals.
#include "foundation/date_settings.h"
#include "foundation/key_codes.h"
#include "foundation/profile.h"

#include <optional>
#include <string>

namespace vardelin {

inline constexpr const char* kProfileSection = "VARDELIN";
inline constexpr const char* kProfileFileName = "QENTOR.INI";
inline constexpr int kDataVersion = 1; // data-format version this program writes

struct Settings {
    DateSettings dates;
    std::string programVersion = "3.09";
    std::string messageTitle = "VARDELIN Message";
    std::string lineBreak = "\n";
    std::string profileSection = kProfileSection;
    std::string profileFile = kProfileFileName;
    std::string todayText; // "today" in display form
    std::string dataExtension = "DAM";
    std::string workDirectory; // holds every entity's data files
    std::string programFolder; // holds SHCON.DAT, vdfam.txt, help; ends in "/"
    KeyCodeWidth keyCodes;     // from the "64bit" key
    int dataVersion = kDataVersion;
};

// Where the profile lives: $VARDELIN_CONFIG_DIR, else $XDG_CONFIG_HOME/qentor,
// else ~/.config/qentor; the file is QENTOR.INI in it.
std::string configDirectory();
std::string profilePath();
// The program folder: $VARDELIN_DATA_DIR, else $XDG_DATA_HOME/vardelin, else
// ~/.local/share/vardelin; always ends in "/".
std::string programFolderPath();

// The regional date order: the [intl] sShortDate of the profile when present,
// else the locale's date format (%d first 0, %m first 1, %y/%Y first 2).
// Nothing when it cannot be told.
std::optional<DateOrder> readDateOrder(const Profile& profile);

// "wrkpath", cut to 80 characters, the program folder when missing.
std::string readWorkDirectory(const Profile& profile, const std::string& programFolder);

// Fills the settings from the profile: today (the system date), the work
// directory, the key-code width. The date settings must already be set.
void initGlobals(Settings& settings, const Profile& profile);

// Appends "/" unless the folder already ends in one.
std::string withTrailingSlash(std::string folder);

} // namespace vardelin
