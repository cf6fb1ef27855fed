/*
 * Finds the program's configuration and data folders from environment variables and the home
 * directory, and reads the date order and the work folder from the profile. It also fills the
 * global Settings at start-up. Folder lookups go through envValue and xdgBase, which fall back to
 * the password database's home entry and then to the current directory. The date order comes from
 * [intl] sShortDate when that key exists, else from the locale's date format. initGlobals formats
 * today's date with settings.dates, so the date settings must be filled before it runs.
 */
#include "foundation/settings.h"

#include "foundation/dates.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {

namespace {

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and one set to an empty value both come back empty, so callers treat them
    // alike.
    return v ? std::string(v) : std::string();
}

std::string homeDirectory() {
    std::string home = envValue("HOME");
    if (!home.empty()) return home;
    // Reached only when HOME is unset or empty.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// XDG base directories must be absolute; a relative one is ignored.
std::string xdgBase(const char* variable, const char* fallbackUnderHome) {
    std::string base = envValue(variable);
    if (!base.empty() && base.front() == '/') return base;
    return withTrailingSlash(homeDirectory()) + fallbackUnderHome;
}

bool sameNameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // True only when both strings end together, so a name that is a prefix of the other does not
    // match.
    return *a == *b;
}

// The first of %d, %m and %y/%Y in the locale's date format.
std::optional<DateOrder> orderFromLocaleFormat(const char* format) {
    // For "%d.%m.%Y" the first conversion is %d, giving DayFirst; a format with no date conversion
    // gives nothing.
    for (const char* p = format; p && *p; ++p) {
        if (*p != '%') continue;
        ++p;
        // glibc flags, width and the E/O modifiers
        while (*p == '-' || *p == '_' || *p == '0' || *p == '^' || *p == '#' || *p == 'E' ||
               *p == 'O' || std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        switch (*p) {
        case 'd':
        case 'e':
            return DateOrder::DayFirst;
        case 'm':
        case 'b':
        case 'B':
        case 'h':
        case 'D':
            return DateOrder::MonthFirst; // %D is %m/%d/%y
        case 'y':
        case 'Y':
        // %C, the century, also counts as the year coming first.
        case 'C':
        case 'F':
            return DateOrder::YearFirst; // %F is %Y-%m-%d
        case '\0':
            return std::nullopt;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string configDirectory() {
    std::string dir = envValue("VARDELIN_CONFIG_DIR");
    // The override is used as given, without the absolute-path check that xdgBase applies.
    if (!dir.empty()) return dir;
    return xdgBase("XDG_CONFIG_HOME", ".config") + "/qentor";
}

std::string profilePath() {
    const std::string dir = withTrailingSlash(configDirectory());
    const std::string wanted = dir + kProfileFileName;
    struct stat st {};
    // The exact upper-case name is tried first, so the directory scan runs only when it is
    // missing.
    if (::stat(wanted.c_str(), &st) == 0) return wanted;
    // "qentor.ini" and "QENTOR.INI" are one file, whichever spelling is on disk.
    if (DIR* d = ::opendir(dir.c_str())) {
        std::string found;
        while (const dirent* e = ::readdir(d)) {
            if (sameNameIgnoringCase(e->d_name, kProfileFileName)) {
                found = dir + e->d_name;
                break;
            }
        }
        ::closedir(d);
        if (!found.empty()) return found;
    }
    // When no spelling exists, the upper-case path is returned, so a new profile gets that name.
    return wanted;
}

std::string programFolderPath() {
    std::string dir = envValue("VARDELIN_DATA_DIR");
    if (dir.empty()) dir = xdgBase("XDG_DATA_HOME", ".local/share") + "/vardelin";
    return withTrailingSlash(dir);
}

std::optional<DateOrder> readDateOrder(const Profile& profile) {
    if (profile.hasKey("intl", "sShortDate")) {
        const std::string format = profile.getString("intl", "sShortDate", "");
        // A present but empty sShortDate gives nothing rather than falling back to the locale.
        if (format.empty()) return std::nullopt;
        // Case is ignored, so "MM/dd/yy" and "mm/dd/yy" both give MonthFirst.
        switch (std::tolower(static_cast<unsigned char>(format.front()))) {
        case 'd':
            return DateOrder::DayFirst;
        case 'm':
            return DateOrder::MonthFirst;
        case 'y':
            return DateOrder::YearFirst;
        default:
            return std::nullopt;
        }
    }
    return orderFromLocaleFormat(::nl_langinfo(D_FMT));
}

std::string readWorkDirectory(const Profile& profile, const std::string& programFolder) {
    constexpr std::size_t kWorkPathChars = 80;
    // An empty entry would name the root folder; it means "not chosen".
    if (!profile.hasKey(kProfileSection, "wrkpath")) return programFolder;
    std::string path = profile.getString(kProfileSection, "wrkpath", "", kWorkPathChars);
    return path.empty() ? programFolder : path;
}

void initGlobals(Settings& settings, const Profile& profile) {
    // Only the fixed texts and version fields are reset from a default Settings; dates and the
    // other fields keep what the caller set.
    const Settings defaults;
    settings.programVersion = defaults.programVersion;
    settings.messageTitle = defaults.messageTitle;
    settings.lineBreak = defaults.lineBreak;
    settings.profileSection = defaults.profileSection;
    settings.profileFile = defaults.profileFile;
    settings.dataExtension = defaults.dataExtension;
    settings.dataVersion = defaults.dataVersion;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1.
    settings.todayText =
        formatDate(CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                   settings.dates.displayDateFormat);

    settings.programFolder = programFolderPath();
    // The program folder must be set first, as it is the fallback work directory.
    settings.workDirectory = readWorkDirectory(profile, settings.programFolder);
    // A missing "64bit" key is read as 0.
    settings.keyCodes = KeyCodeWidth::fromSetting(profile.getInt(kProfileSection, "64bit", 0));
}

} // namespace vardelin
