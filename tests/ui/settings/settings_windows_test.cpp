// User Options, Default Data Directory and Set Today's Date.
#include "foundation/dates.h"
#include "foundation/profile_keys.h"
#include "ui/common/app_state.h"
#include "ui/settings/data_directory_window.h"
#include "ui/settings/today_date_window.h"
#include "ui/settings/user_options_window.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <fstream>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Day-first settings in fresh folders, plus any profile lines given.
struct Fixture {
    // Each fixture gets its own temporary environment, so a profile written by one test never
    // reaches another.
    TempEnvironment env;
    AppState* state = nullptr;
    ScriptedMessages messages;

    explicit Fixture(const std::string& vardelinLines = "") {
        // The ofstream is a temporary, so it is flushed and closed at the end of this statement,
        // before initialise runs. When no extra lines are given, the [VARDELIN] section is left
        // out entirely.
        std::ofstream(env.profilePath(), std::ios::binary)
            << "[intl]\r\nsShortDate=dd/MM/yy\r\nsDate=/\r\n"
            << (vardelinLines.empty() ? "" : "[VARDELIN]\r\n" + vardelinLines);
        // The state is built only after the profile exists, so its settings come from these lines.
        // The destructor deletes it.
        state = new AppState;
        state->initialise();
    }
    ~Fixture() { delete state; }
    std::string profileText() const {
        // Reads the whole profile as raw bytes, so the CRLF endings and the key order can be
        // compared exactly.
        QFile f(QString::fromStdString(env.profilePath()));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }
};

// Matches the full caption, including any & mnemonic. Returns null when no button matches.
QPushButton* button(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Same exact-caption match as button(), for check boxes and radio buttons.
template <typename T> T* withText(QWidget* window, const QString& text) {
    for (auto* w : window->findChildren<T*>())
        if (w->text() == text) return w;
    return nullptr;
}

// Clears the box and types through key events, so the validator and text-change handlers react as
// they would to a user. setText would bypass that path. An empty text leaves the box cleared,
// which the "empty" row relies on.
void retype(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Formats the system clock's date in the display format, to compare against todayText after User
// Options resets it.
std::string systemToday(const AppState& state) {
    const QDate d = QDate::currentDate();
    return formatDate(CivilDate{d.year(), d.month(), d.day()},
                      state.settings.dates.displayDateFormat);
}

} // namespace

class SettingsWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void sizeFromFiveToTwelveEnablesOk_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // 4 and 13 fall outside the range, while 5 and 12 are its ends. 7.9 is a fraction inside
        // the range and is accepted; 12.5 lies above it.
        QTest::newRow("13") << "13" << false;
        QTest::newRow("4") << "4" << false;
        QTest::newRow("12") << "12" << true;
        QTest::newRow("5") << "5" << true;
        QTest::newRow("7.9") << "7.9" << true;
        QTest::newRow("12.5") << "12.5" << false;
        QTest::newRow("empty") << "" << false;
    }
    void sizeFromFiveToTwelveEnablesOk() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        Fixture f;
        UserOptionsWindow window(*f.state, f.messages);
        auto* size = window.findChild<QLineEdit*>("sizeBox");
        // With no iMinFont line in the profile, the box starts at 7.
        QCOMPARE(size->text(), QString("7"));
        retype(size, typed);
        // The box keeps every keystroke, including the out-of-range ones; only OK's state reflects
        // the check.
        QCOMPARE(size->text(), typed);
        QPushButton* ok = button(&window, "OK");
        QCOMPARE(ok->isEnabled(), enabled);
        // OK becomes the default button only while it is enabled, so Enter cannot accept a bad
        // size.
        QCOMPARE(ok->isDefault(), enabled);
    }

    void okWritesTheSettingsInOrderAndSetsTheGlobals() {
        Fixture f;
        UserOptionsWindow window(*f.state, f.messages);
        QVERIFY(window.findChildren<QCheckBox*>().size() == 3);
        auto* vista = withText<QCheckBox>(&window, "&Enable Vista Enter Option");
        // The Vista box counts among the three check boxes and starts checked, but it is hidden.
        QVERIFY(vista && !vista->isVisible() && vista->isChecked());
        retype(window.findChild<QLineEdit*>("sizeBox"), "7.9");
        withText<QCheckBox>(&window, "&Print Reports in Bold Font")->setChecked(false);
        withText<QCheckBox>(&window, "&64 Bit Computer Compatible")->setChecked(true);
        withText<QRadioButton>(&window, "HLP Help System (Winhelp)")->setChecked(true);
        button(&window, "OK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        const std::string text = f.profileText();
        // "7.9" is stored as 7. Keys are written in this fixed order. The stored values are not
        // the box states as such: with Bold unchecked the line is prtbold=1, and the checked
        // hidden Vista box gives vista=0.
        const std::string expected =
            "[VARDELIN]\r\niMinFont=7\r\nprtbold=1\r\nvista=0\r\nfinger=1\r\n64bit=1\r\n";
        QVERIFY2(text.find(expected) != std::string::npos, text.c_str());
        // Checking 64 Bit sets the key-code base to 128 at once, not only in the profile.
        QCOMPARE(f.state->settings.keyCodes.base, 128);
        QCOMPARE(f.state->helpSystem, HelpSystem::Hlp);
        QVERIFY(f.messages.shown.empty());
    }

    void openingTakesTheStoredEnterBehaviourAndCancelWritesNothing() {
        Fixture f("vista=1\r\nprtbold=1\r\n64bit=1\r\nfinger=1\r\niMinFont=9\r\n");
        const std::string before = f.profileText();
        // Before the window exists, the stored vista=1 reads as NextControl. Building the window
        // switches the global to ActsAsTab.
        QCOMPARE(f.state->vista, EnterKey::NextControl);
        UserOptionsWindow window(*f.state, f.messages);
        QCOMPARE(f.state->vista, EnterKey::ActsAsTab);
        // The stored prtbold=1 shows here as an unchecked Bold box, matching the way the OK test
        // writes it.
        QVERIFY(!withText<QCheckBox>(&window, "&Print Reports in Bold Font")->isChecked());
        QVERIFY(withText<QCheckBox>(&window, "&64 Bit Computer Compatible")->isChecked());
        QVERIFY(withText<QRadioButton>(&window, "HLP Help System (Winhelp)")->isChecked());
        QCOMPARE(window.findChild<QLineEdit*>("sizeBox")->text(), QString("9"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Escape rejects the dialog, and the profile stays byte for byte as it was before opening.
        QTest::keyClick(window.findChild<QLineEdit*>("sizeBox"), Qt::Key_Escape);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(f.profileText(), before);
    }

    void todaysDateValidIsNormalisedAndKept() {
        Fixture f;
        TodayDateWindow window(*f.state, f.messages);
        auto* box = window.findChild<QLineEdit*>("dateBox");
        QCOMPARE(box->text().toStdString(), f.state->settings.todayText);
        // A day-first entry, "1/2/24", is padded and its year widened, giving "01/02/2024" both in
        // the box and in todayText.
        retype(box, "1/2/24");
        button(&window, "OK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(box->text(), QString("01/02/2024"));
        QCOMPARE(f.state->settings.todayText, std::string("01/02/2024"));
        QVERIFY(f.messages.shown.empty());
    }

    void todaysDateInvalidBeepsAndKeepsTheFocus() {
        Fixture f;
        const std::string today = f.state->settings.todayText;
        TodayDateWindow window(*f.state, f.messages);
        // The window is shown and activated, so the focus check below means something.
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* box = window.findChild<QLineEdit*>("dateBox");
        // February never has a 31st, so the date is refused.
        retype(box, "31/02/2024");
        QTest::mouseClick(button(&window, "OK"), Qt::LeftButton);
        QCOMPARE(f.messages.transcript(), std::string("Invalid Date"));
        QCOMPARE(f.messages.beeps, 1);
        QVERIFY(window.isVisible());
        // After the refusal, focus returns to the date box, and todayText keeps the value it had
        // before.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(f.state->settings.todayText, today);
    }

    void userOptionsOkResetsTodayToTheSystemDate() {
        Fixture f;
        TodayDateWindow date(*f.state, f.messages);
        // Sets a past date first, so the reset to the system date below can be seen.
        retype(date.findChild<QLineEdit*>("dateBox"), "15/03/2001");
        button(&date, "OK")->click();
        QCOMPARE(f.state->settings.todayText, std::string("15/03/2001"));
        UserOptionsWindow options(*f.state, f.messages);
        button(&options, "OK")->click();
        QCOMPARE(f.state->settings.todayText, systemToday(*f.state));
    }

    void missingWorkDirectoryFallsBackToTheProgramFolder() {
        // The stored work path does not exist, so opening the window warns and falls back to the
        // program folder.
        Fixture f("wrkpath=/no/such/vardelin/folder\r\n");
        DataDirectoryWindow window(*f.state, f.messages);
        QCOMPARE(f.messages.transcript(),
                 "Invalid Default Directory -  will use " + f.env.programFolder());
        // cleanPath drops any trailing separator from the program folder before the comparison.
        QCOMPARE(window.currentDirectory(),
                 QDir::cleanPath(QString::fromStdString(f.env.programFolder())));
    }

    void okStoresTheChosenDirectory() {
        // With no wrkpath in the profile, the window also starts in the program folder.
        Fixture f;
        DataDirectoryWindow window(*f.state, f.messages);
        QCOMPARE(window.currentDirectory(),
                 QDir::cleanPath(QString::fromStdString(f.env.programFolder())));
        const QString chosen = QString::fromStdString(f.env.configDir());
        window.selectDirectory(chosen);
        QCOMPARE(window.currentDirectory(), chosen);
        button(&window, "OK")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The chosen folder is stored under VARDELIN/wrkpath as the exact text shown in the
        // window.
        QCOMPARE(f.state->profile.getString("VARDELIN", "wrkpath", ""), chosen.toStdString());
    }

    void directoryLongerThanTheSettingHoldsIsRefused() {
        Fixture f;
        QString deep = QString::fromStdString(f.env.configDir());
        while (deep.size() <= 80) deep += "/a-rather-long-folder-name";
        // The folder really exists, so the refusal can only come from its length.
        QVERIFY(QDir().mkpath(deep));
        DataDirectoryWindow window(*f.state, f.messages);
        window.selectDirectory(deep);
        button(&window, "OK")->click();
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QCOMPARE(f.messages.shown.size(), size_t(1));
        // The refusal shows one message, leaves the dialog rejected and writes no wrkpath key.
        QVERIFY(!f.state->profile.hasKey("VARDELIN", "wrkpath"));
    }
};

QTEST_MAIN(SettingsWindowsTest)
#include "settings_windows_test.moc"
