/*
 * Checks how the short date pattern and date separator are read from the profile's [intl] section,
 * and how the C locale fills in for a missing key. Also checks how checkRegionalDateFormat offers
 * to switch a month-first pattern to a day-first one. Each test writes the [intl] section through
 * intl() into a profile in a fresh temporary folder, then reads it back through the functions
 * under test. A ScriptedPrompter supplies the yes or no answer and records every message shown.
 */
#include "foundation/regional.h"

#include "foundation/settings.h"
#include "test_support.h"

#include <clocale>
#include <gtest/gtest.h>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;
using test::writeFileBytes;

class RegionalTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir so the profile's path is built inside the temporary folder that already
    // exists.
    Profile profile{dir.file("QENTOR.INI")};
    // With the C locale the fallback pattern is "MM/dd/yy" with '/' on every machine, whatever the
    // host's own settings.
    void SetUp() override { std::setlocale(LC_ALL, "C"); } // %m/%d/%y
    // Each call replaces the whole file, so keys written by an earlier call never carry over to
    // the next.
    void intl(const std::string& lines) { writeFileBytes(profile.path(), "[intl]\r\n" + lines); }
};

TEST_F(RegionalTest, FormatAndSeparatorComeFromIntlElseTheLocale) {
    struct Case {
        const char* intlLines; // nullptr: no [intl] section
        const char* format;
        char separator;
    };
    const Case cases[] = {
        {nullptr, "MM/dd/yy", '/'},
        {"sShortDate=dd.MM.yyyy\r\n", "dd.MM.yyyy", '.'},
        {"sShortDate=yyyy-MM-dd\r\n", "yyyy-MM-dd", '-'},
        // sDate names the separator even when the pattern shows another
        {"sShortDate=d/M/yyyy\r\nsDate=.\r\n", "d/M/yyyy", '.'},
        {"sDate=-\r\n", "MM/dd/yy", '-'},
    };
    // The case without [intl] must run first: it relies on the profile file not existing yet, and
    // later cases only overwrite the file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intlLines ? c.intlLines : "none");
        if (c.intlLines) intl(c.intlLines);
        EXPECT_EQ(regionalShortDateFormat(profile), c.format);
        EXPECT_EQ(regionalDateSeparator(profile), c.separator);
    }
}

TEST_F(RegionalTest, MonthFirstAsksAndYesWritesTheAustralianFormat) {
    intl("sShortDate=M/d/yyyy\r\n");
    ScriptedPrompter prompter;
    prompter.yesNoAnswers = {true};
    // True means the settings were rewritten: answering yes stores all four keys checked below,
    // and the date order then reads day first.
    EXPECT_TRUE(checkRegionalDateFormat(profile, prompter));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, MessageKind::Question);
    EXPECT_EQ(prompter.shown[0].text, "Control Panel International Date Format is not set to\n"
                                      "Australian dd/mm/yy format. This is not recommended.\n"
                                      "Change to Australian Date format?");
    EXPECT_EQ(profile.getString("intl", "iDate", ""), "1");
    EXPECT_EQ(profile.getString("intl", "sDate", ""), "/");
    EXPECT_EQ(profile.getString("intl", "sShortDate", ""), "dd/MM/yy");
    EXPECT_EQ(profile.getString("intl", "sLongDate", ""), "dddd','d''MMMM''yyyy");
    EXPECT_EQ(readDateOrder(profile), DateOrder::DayFirst);
}

TEST_F(RegionalTest, NoKeepsTheMonthFirstOrderAndDayFirstDoesNotAsk) {
    intl("sShortDate=M/d/yyyy\r\n");
    ScriptedPrompter prompter;
    prompter.yesNoAnswers = {false};
    EXPECT_FALSE(checkRegionalDateFormat(profile, prompter));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(readDateOrder(profile), DateOrder::MonthFirst);
    // Answering no leaves the file byte for byte as it was written.
    EXPECT_EQ(test::readFileBytes(profile.path()), "[intl]\r\nsShortDate=M/d/yyyy\r\n");

    intl("sShortDate=dd/MM/yy\r\n");
    ScriptedPrompter quiet;
    // A day-first pattern needs no change, so nothing is asked and the result is false because
    // nothing was written.
    EXPECT_FALSE(checkRegionalDateFormat(profile, quiet));
    EXPECT_TRUE(quiet.shown.empty());
}

TEST(DateSeparatorMessage, NamesTheSeparator) {
    EXPECT_EQ(dateSeparatorMessage('.'),
              "Date Separator is set as .. It must be '/' or '-'. Adjust Regional Date settings "
              "from Control Panel Under My Computer Icon");
    // Only '/' and '-' are accepted as separators.
    EXPECT_TRUE(dateSeparatorAccepted('-'));
    EXPECT_FALSE(dateSeparatorAccepted('.'));
}

} // namespace
} // namespace vardelin
