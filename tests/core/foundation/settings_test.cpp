/*
 * Checks where the profile and program folders are found from environment variables, and how
 * initGlobals and readProfileSettings turn profile keys into settings with defaults. Also checks
 * how the work directory is checked, created, stored and cut to 80 characters, and how the date
 * order is read. SettingsTest saves and clears five folder variables in SetUp, points HOME at a
 * temporary folder and pins the C locale. TearDown restores every variable, so each test starts
 * from the same environment and leaves the process as it found it. Writes go through Profile and
 * are checked by reading the file bytes back.
 */
#include "foundation/settings.h"

#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/profile_keys.h"
#include "test_support.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::TempDir;
using test::writeFileBytes;

// Pins the folders the settings are looked up in, and restores them.
class SettingsTest : public ::testing::Test {
protected:
    TempDir dir;
    // Members are built in declaration order, so dir exists before this path is made, and the path
    // exists before the Profile that uses it.
    std::string profileFile = dir.file("QENTOR.INI");
    Profile profile{profileFile};

    void SetUp() override {
        // HOME is among the cleared names, so its old value is saved before SetUp replaces it.
        for (const char* name : kVariables) {
            const char* v = std::getenv(name);
            // An unset variable is kept as nullopt, so TearDown unsets it again rather than
            // setting it to an empty string.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", dir.path().c_str(), 1);
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
        }
    }

private:
    static constexpr const char* kVariables[] = {"VARDELIN_CONFIG_DIR", "XDG_CONFIG_HOME",
                                                 "VARDELIN_DATA_DIR", "XDG_DATA_HOME", "HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(SettingsTest, FoldersFollowTheEnvironment) {
    const std::string home = dir.path();
    // With only HOME set, a home of /tmp/x gives /tmp/x/.config/qentor; the data folder carries a
    // trailing slash and the config folder does not.
    EXPECT_EQ(configDirectory(), home + "/.config/qentor");
    EXPECT_EQ(profilePath(), home + "/.config/qentor/QENTOR.INI");
    EXPECT_EQ(programFolderPath(), home + "/.local/share/vardelin/");

    ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(configDirectory(), "/xdg/config/qentor");
    // A relative XDG_DATA_HOME is ignored and the HOME-based data folder stays, while an absolute
    // XDG_CONFIG_HOME is used.
    EXPECT_EQ(programFolderPath(), home + "/.local/share/vardelin/");

    ::setenv("VARDELIN_CONFIG_DIR", "/cfg/", 1);
    ::setenv("VARDELIN_DATA_DIR", "/data", 1);
    // The program's own variables win over the XDG ones; "/cfg/" yields no doubled slash, and
    // "/data" gains one.
    EXPECT_EQ(profilePath(), "/cfg/QENTOR.INI");
    EXPECT_EQ(programFolderPath(), "/data/");
}

TEST_F(SettingsTest, EitherSpellingOfTheProfileIsTheOneFile) {
    ::setenv("VARDELIN_CONFIG_DIR", dir.path().c_str(), 1);
    writeFileBytes(dir.file("qentor.ini"), "[VARDELIN]\n");
    // An existing lower-case file name is returned as found instead of the upper-case one.
    EXPECT_EQ(profilePath(), dir.file("qentor.ini"));
}

TEST_F(SettingsTest, NoProfileAtAllGivesTheDefaults) {
    ::setenv("VARDELIN_DATA_DIR", "/opt/vd", 1);
    Settings settings;
    settings.keyCodes = KeyCodeWidth::sevenBit();
    settings.todayText = "01/01/1999";
    // keyCodes and todayText are given other values first, so the test sees initGlobals replace
    // them.
    initGlobals(settings, profile);
    EXPECT_EQ(settings.programFolder, "/opt/vd/");
    EXPECT_EQ(settings.workDirectory, "/opt/vd/");
    // Without a 64bit key the eight-bit width is chosen: base 256, limit 32767, empty marker
    // -9999.
    EXPECT_EQ(settings.keyCodes.base, 256);
    EXPECT_EQ(settings.keyCodes.limit, 32767);
    EXPECT_EQ(settings.keyCodes.emptyMarker, -9999);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    EXPECT_EQ(settings.todayText,
              formatDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, "dd/mm/yyyy"));

    const ProfileSettings keys = readProfileSettings(profile);
    EXPECT_TRUE(keys.usesHtmlHelp());
    EXPECT_TRUE(keys.printInBold());
    EXPECT_EQ(keys.minFont, 7);
    EXPECT_EQ(keys.vista, EnterKey::NextControl);
    EXPECT_EQ(keys.autoWide, 0);
    EXPECT_EQ(keys.emailType, 0);
    EXPECT_EQ(keys.measure, 0); // the C locale measures in metric
    for (int margin : {keys.topMargin, keys.bottomMargin, keys.leftMargin, keys.rightMargin})
        EXPECT_EQ(margin, 720);
    // HTML help is the default, so the help file is the .chm one, joined directly to the program
    // folder.
    EXPECT_EQ(helpFilePath("/opt/vd/", keys.helpSystem), "/opt/vd/vdhelp32.chm");
}

TEST_F(SettingsTest, StoredValuesOverrideTheDefaults) {
    writeFileBytes(profileFile, "[VARDELIN]\n64bit=1\nfinger=1\nprtbold=1\nitmgn=1440\n"
                                "iMinFont=12\nemtype=1\nwrkpath=/srv/books\n");
    Settings settings;
    settings.dates = DateSettings::forOrder(DateOrder::YearFirst);
    // 64bit=1 selects the seven-bit width, which shows as base 128 and marker -9.
    initGlobals(settings, profile);
    EXPECT_EQ(settings.workDirectory, "/srv/books");
    EXPECT_EQ(settings.keyCodes.base, 128);
    EXPECT_EQ(settings.keyCodes.emptyMarker, -9);
    EXPECT_EQ(settings.todayText.size(), 10u);
    // Year-first order gives text such as "2024/09/01", with the first separator at index 4.
    EXPECT_EQ(settings.todayText[4], '/'); // year first

    const ProfileSettings keys = readProfileSettings(profile);
    // finger=1 turns HTML help off and prtbold=1 turns bold printing off; both accessors are true
    // only while their key is 0.
    EXPECT_FALSE(keys.usesHtmlHelp());
    EXPECT_FALSE(keys.printInBold());
    EXPECT_EQ(keys.topMargin, 1440);
    // itmgn sets only the top margin; the bottom margin keeps its default of 720.
    EXPECT_EQ(keys.bottomMargin, 720);
    EXPECT_EQ(keys.minFont, 12);
    EXPECT_EQ(keys.emailType, 1);
    // "/p" has no trailing slash, so helpFilePath adds one before the file name.
    EXPECT_EQ(helpFilePath("/p", keys.helpSystem), "/p/vdhelp32.hlp");
}

TEST_F(SettingsTest, UserOptionsWriteTheirFiveKeysInOrderAndNoOther) {
    writeFileBytes(profileFile, "[VARDELIN]\nitmgn=1440\n");
    ProfileSettings chosen = readProfileSettings(profile);
    chosen.minFont = 9;
    chosen.printBold = 1;
    chosen.helpSystem = HelpSystem::Hlp;
    chosen.sixtyFourBit = 1;
    chosen.bottomMargin = 1; // not one of User Options' keys
    // Only iMinFont, prtbold, vista, finger and 64bit are written, appended in that order after
    // the existing itmgn line. vista=0 is the default read back, and bottomMargin is left out.
    ASSERT_TRUE(writeUserOptions(profile, chosen));
    EXPECT_EQ(test::readFileBytes(profileFile),
              "[VARDELIN]\nitmgn=1440\niMinFont=9\nprtbold=1\nvista=0\nfinger=1\n64bit=1\n");
}

TEST_F(SettingsTest, SettingsThatCannotBeWrittenFailWithTheFileError) {
    writeFileBytes(dir.file("plain"), "x");
    // Nothing can be created under a path whose folder is a regular file, so every write fails
    // with a file error.
    Profile blocked(dir.file("plain/QENTOR.INI")); // its folder is a file
    for (const Status& s :
         {writeUserOptions(blocked, ProfileSettings{}), setWorkDirectory(blocked, dir.path())}) {
        EXPECT_FALSE(s);
        EXPECT_GT(s.error, 0);
        EXPECT_EQ(s.message, fileErrorText(s.error));
        // shown stays false, so neither function displays the message itself; the status carries
        // it instead.
        EXPECT_FALSE(s.shown);
    }
}

TEST_F(SettingsTest, WorkDirectoryIsCheckedMadeAndStored) {
    writeFileBytes(dir.file("plain"), "x");
    // The name alone is 81 characters, so the whole path is well over the 80-character limit.
    const std::string tooLong = dir.file(std::string(81, 'a'));
    struct Case {
        std::string typed;
        bool refused; // a check said no, rather than a file error
        const char* says;
    } refusals[] = {
        {dir.file("plain"), true, "is not a folder"},
        {dir.file("plain/sub"), false, "Can not create"}, // cannot be made under a file
        {tooLong, true, "longer than 80 characters"},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.typed);
        const Status s = setWorkDirectory(profile, c.typed);
        ASSERT_FALSE(s);
        // errors::refused marks a check's own "no". The second case instead fails while creating a
        // folder under a file, so it carries a file error.
        EXPECT_EQ(s.error == errors::refused, c.refused);
        EXPECT_NE(s.message.find(c.says), std::string::npos) << s.message;
        // No failing case stores wrkpath.
        EXPECT_FALSE(profile.hasKey(kProfileSection, "wrkpath"));
    }
    // The length check runs before any folder is made.
    EXPECT_FALSE(std::filesystem::exists(tooLong));

    // Blanks around the name are dropped; a missing folder is made.
    const std::string fresh = dir.file("new/deeper");
    // The leading blanks and trailing tab are trimmed, and both new and new/deeper are created.
    ASSERT_TRUE(setWorkDirectory(profile, "  " + fresh + "\t"));
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    // The stored folder comes back without an added slash; "/prog/" is only the fallback used when
    // nothing is stored.
    EXPECT_EQ(readWorkDirectory(profile, "/prog/"), fresh);
    ASSERT_TRUE(setWorkDirectory(profile, dir.path()));
    EXPECT_EQ(readWorkDirectory(profile, "/prog/"), dir.path());
}

TEST_F(SettingsTest, MeasureFallsBackToTheRegionalSetting) {
    writeFileBytes(profileFile, "[intl]\niMeasure=1\n");
    // With no iMeasure under [VARDELIN], the [intl] value is used.
    EXPECT_EQ(readProfileSettings(profile).measure, 1);
    writeFileBytes(profileFile, "[intl]\niMeasure=1\n[VARDELIN]\niMeasure=0\n");
    EXPECT_EQ(readProfileSettings(profile).measure, 0);
    writeFileBytes(profileFile, "[intl]\niMeasure=1\n[VARDELIN]\niMeasure=mm\n");
    // A value that is not a number counts as absent, so [intl] applies again.
    EXPECT_EQ(readProfileSettings(profile).measure, 1);
}

TEST_F(SettingsTest, WorkDirectoryIsCutTo80Characters) {
    const std::string longPath = "/" + std::string(99, 'w');
    writeFileBytes(profileFile, "[VARDELIN]\nwrkpath=" + longPath + "\n");
    // The stored path is 100 characters long and only its first 80 are returned.
    EXPECT_EQ(readWorkDirectory(profile, "/prog/"), longPath.substr(0, 80));
    // A program folder longer than 80 characters is still used whole.
    writeFileBytes(profileFile, "[VARDELIN]\nwrkpath=\n");
    // An empty wrkpath falls back to the program folder, which is returned whole at 101
    // characters.
    EXPECT_EQ(readWorkDirectory(profile, longPath + "/"), longPath + "/");
}

TEST_F(SettingsTest, DateOrderFromTheProfileOrTheLocale) {
    using enum DateOrder;
    const std::pair<const char*, std::optional<DateOrder>> cases[] = {
        {"dd/MM/yy", DayFirst},  {"d/M/yyyy", DayFirst},    {"MM/dd/yyyy", MonthFirst},
        {"M-d-yy", MonthFirst},  {"yyyy-MM-dd", YearFirst}, {"YY/MM/DD", YearFirst},
        {"x/y/z", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [format, order] : cases) {
        writeFileBytes(profileFile, std::string("[intl]\nsShortDate=") + format + "\n");
        // Letter case does not matter, so "YY/MM/DD" is year first. An unrecognised or empty
        // pattern gives nullopt rather than the locale's order.
        EXPECT_EQ(readDateOrder(profile), order) << format;
    }
    writeFileBytes(profileFile, "[VARDELIN]\nfinger=0\n");
    EXPECT_EQ(readDateOrder(profile), MonthFirst); // the C locale writes %m/%d/%y
}

TEST(WithTrailingSlash, AddsExactlyOne) {
    // A slash is added only when the path does not already end in one, so "/" stays "/".
    EXPECT_EQ(withTrailingSlash("/data"), "/data/");
    EXPECT_EQ(withTrailingSlash("/data/"), "/data/");
    EXPECT_EQ(withTrailingSlash("/"), "/");
}

} // namespace
} // namespace vardelin
