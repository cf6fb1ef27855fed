#pragma once
// Every key of the "VARDELIN" section of the profile, with its default.
#include "codes/profile_switches.h"
#include "foundation/profile.h"
#include "foundation/status.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace vardelin {

namespace profile_keys {
inline constexpr const char* workPath = "wrkpath";
inline constexpr const char* sixtyFourBit = "64bit";
inline constexpr const char* helpSystem = "finger";
inline constexpr const char* minFont = "iMinFont";
inline constexpr const char* printBold = "prtbold";
inline constexpr const char* vista = "vista";
inline constexpr const char* topMargin = "itmgn";
inline constexpr const char* bottomMargin = "ibmgn";
inline constexpr const char* leftMargin = "ilmgn";
inline constexpr const char* rightMargin = "irmgn";
inline constexpr const char* autoWide = "iautowide";
inline constexpr const char* measure = "iMeasure";
inline constexpr const char* emailType = "emtype";
} // namespace profile_keys

// The integer keys as stored (the inverted check boxes stay inverted).
struct ProfileSettings {
    int sixtyFourBit = 0;                     // 1: 7-bit key codes (base 128)
    HelpSystem helpSystem = HelpSystem::Html; // "finger"
    int minFont = 7;                          // smallest display character size, 5 to 12
    int printBold = 0;                        // "prtbold": 0 bold, 1 normal weight
    // "vista": what Enter does. The program starts with NextControl and takes
    // the stored value only when User Options opens.
    EnterKey vista = EnterKey::NextControl;
    int topMargin = 720; // twips
    int bottomMargin = 720;
    int leftMargin = 720;
    int rightMargin = 720;
    int autoWide = 0;  // kept and written back, nothing depends on it
    int measure = 0;   // 0 metric (mm), 1 imperial (inches)
    int emailType = 0; // 0 SMTP, 1 local mail submission

    bool printInBold() const { return printBold == 0; }
    bool usesHtmlHelp() const { return helpSystem == HelpSystem::Html; }
};

// Missing or non-numeric keys give the defaults above; "iMeasure" defaults to
// regionalMeasure().
ProfileSettings readProfileSettings(const Profile& profile);

// User Options' OK: the five settings it edits, written in this order:
// minimum character size, bold printing, Vista Enter, help system, 64-bit
// key codes. Stops at the first write that fails; its file error is the
// failure.
Status writeUserOptions(Profile& profile, const ProfileSettings& settings);

// Writes integer keys of the "VARDELIN" section in the order given, stopping
// at the first that fails; its file error is the failure.
Status writeProfileInts(Profile& profile,
                        std::initializer_list<std::pair<const char*, int>> values);

// Default Data Directory's OK: the folder (blanks around it dropped) becomes
// "wrkpath"; a folder that does not exist yet is made first. Refused: a name
// longer than the 80 characters the setting is read back with, a name that
// is not a folder, a folder that cannot be made. A profile write that fails
// gives its file error. An empty name is stored as it is (no folder chosen).
Status setWorkDirectory(Profile& profile, std::string_view folder);

// The regional measurement system: the profile's [intl] iMeasure when present,
// else the locale's LC_MEASUREMENT (after the caller's setlocale): 0 metric,
// 1 imperial.
int regionalMeasure(const Profile& profile);

// The help file in the program folder chosen by "finger".
std::string helpFilePath(const std::string& programFolder, HelpSystem helpSystem);

} // namespace vardelin
