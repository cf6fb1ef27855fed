// Start-up and the start window: the regional and separator checks, the
// second running copy, the menus and the hand-over to the entity windows.
#include "foundation/profile_keys.h"
#include "store/control.h"
#include "store/entity_files.h"
#include "store/entity_session.h"
#include "test_support.h"
#include "ui/common/app_state.h"
#include "ui/entity/entity_window.h"
#include "ui/entity/open_entity_window.h"
#include "ui/reports/display_window.h"
#include "ui/reports/report_text_area.h"
#include "ui/settings/user_options_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/start_window.h"
#include "ui/shell/startup_checks.h"
#include "ui_test_support.h"

#include <QAction>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Binary mode keeps the profile's \r\n line endings byte for byte, and the temporary stream is
// flushed and closed at the end of this statement, before anything reads the profile.
void writeProfile(const TempEnvironment& env, const std::string& text) {
    std::ofstream(env.profilePath(), std::ios::binary) << text;
}

// A day-first short date with '/' as separator passes the regional check without a question. The
// month-first profile has no sDate key at all, so a later sDate in the profile can only come from
// the program writing it.
const char* const kDayFirst = "[intl]\r\nsShortDate=dd/MM/yy\r\nsDate=/\r\n";
const char* const kMonthFirst = "[intl]\r\nsShortDate=M/d/yyyy\r\n";

// Every file under a folder with its bytes.
QMap<QString, QByteArray> snapshot(const std::string& folder) {
    // Keys are full paths, so comparing two snapshots catches any file added, removed or changed
    // in content, hidden files and subfolders included.
    QMap<QString, QByteArray> files;
    QDirIterator it(QString::fromStdString(folder), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(path, f.readAll());
    }
    return files;
}

// A new entity "ACME" in the program folder (the work directory).
void makeEntity(AppState& state, const std::string& code = "ACME") {
    // A failed check here returns only from this helper, but it marks the running test failed, so
    // the caller's later checks are reported against a broken set-up.
    Status s = createEntity(state.entity, code,
                            vardelin::test::sampleYearControl({.title = "Acme Pty Ltd"}));
    QVERIFY2(s.ok(), s.message.c_str());
}

// Opens the entity as the main window does: files open, marked "XGB".
void openEntity(AppState& state, Messages& messages, const std::string& code = "ACME") {
    // The entity is first taken for work, then loaded; after both, entityOpen must be set, which
    // later tests rely on when they expect the in-use marker to change.
    Status s = openEntityForWork(state.entity, code, "", messages);
    QVERIFY2(s.ok(), s.message.c_str());
    s = loadEntity(state.entity, messages);
    QVERIFY2(s.ok(), s.message.c_str());
    QVERIFY(state.entity.entityOpen);
}

// A private set of folders whose profile holds `profileText`, the program's
// state on them (not yet initialised) and scripted messages.
struct Program {
    // Members are built in declaration order, so env has made the folders and set the environment
    // variables before this body writes the profile into its config folder.
    explicit Program(const char* profileText) { writeProfile(env, profileText); }
    // Declared before state, so the folders exist while AppState is built and are removed only
    // after it is destroyed.
    TempEnvironment env;
    AppState state;
    ScriptedMessages messages;
};

// What the start window finds: the program started on a day-first profile,
// with the entity ACME made, or made and opened, when asked.
enum class Acme { None, Made, Opened };
// Initialising before making the entity is needed because createEntity writes into the work
// directory that initialise read from the profile; Opened also makes the entity first.
struct Started : Program {
    explicit Started(Acme acme = Acme::None) : Program(kDayFirst) {
        state.initialise();
        if (acme != Acme::None) makeEntity(state);
        if (acme == Acme::Opened) openEntity(state, messages);
    }
};

// Reads the control file through a separate Entity, so the result is what is on disk now, not what
// state.entity holds in memory.
InUseMarker inUseMarker(AppState& state, const std::string& code = "ACME") {
    Entity probe(state.settings);
    probe.entityCode = code;
    probe.setFileNames();
    // When the control file can't be read, the marker is built from "?" instead of from the file.
    if (!probe.GetControl()) return inUseMarkerFromText("?");
    return probe.control.inUseMarker;
}

// Leaves a window as the user would, by its Cancel button.
void cancel(QWidget* window) {
    // The first button captioned Cancel, with or without its mnemonic ampersand, is clicked; a
    // window with no such button is rejected if it is a QDialog and otherwise left as it is.
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == "&Cancel" || button->text() == "Cancel") {
            button->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
}

// Acts on each modal window that opens while `trigger` runs, in turn (windows
// opened one after another with exec()). Returns how many were acted on.
int actOnModals(const std::function<void()>& trigger,
                std::vector<std::function<void(QWidget*)>> acts) {
    // Index of the next act to run; it is also the count returned, so a result below acts.size()
    // means a later window never appeared within the time limit.
    std::size_t next = 0;
    QPointer<QWidget> acted;
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    // The timer fires only inside the nested event loops that trigger's exec() calls run, so each
    // tick sees whichever modal window is on top at that moment.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Polling ends once every act has run or after 5000 ms, so a window that never opens can't
        // keep the test waiting.
        if (next == acts.size() || clock.elapsed() > 5000) {
            poll.stop();
            return;
        }
        // Without this wait, the window just acted on is still the active modal for a few ticks
        // and would receive the next act too; QPointer turns null if it was deleted.
        if (acted && acted->isVisible()) return; // the last one is still closing
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        acted = modal;
        acts[next++](modal);
    });
    poll.start(10);
    // Blocks until the last window opened by trigger closes; with four acts, as in the
    // edit-details test, the result is 4 when every window showed up.
    trigger();
    return int(next);
}

} // namespace

class StartWindowTest : public QObject {
    Q_OBJECT
private slots:
    void regionalQuestionYesWritesTheAustralianFormat() {
        // A month-first profile with a Yes answer scripted for the one regional question.
        Program p(kMonthFirst);
        p.messages.answers = {true};
        std::unique_ptr<QLockFile> lock;
        QVERIFY(!runStartUpChecks(p.state, p.messages, lock).has_value());
        QCOMPARE(p.messages.shown.size(), size_t(1));
        QCOMPARE(p.messages.shown[0].kind, MessageKind::Question);
        QCOMPARE(p.messages.shown[0].text,
                 std::string("Control Panel International Date Format is not set to\n"
                             "Australian dd/mm/yy format. This is not recommended.\n"
                             "Change to Australian Date format?"));
        // Yes writes all four intl keys into the profile, so the next start finds the day-first
        // format and asks nothing.
        QCOMPARE(p.state.profile.getString("intl", "iDate", ""), std::string("1"));
        QCOMPARE(p.state.profile.getString("intl", "sDate", ""), std::string("/"));
        QCOMPARE(p.state.profile.getString("intl", "sShortDate", ""), std::string("dd/MM/yy"));
        QCOMPARE(p.state.profile.getString("intl", "sLongDate", ""),
                 std::string("dddd','d''MMMM''yyyy"));
        // The date order is read after the change: day first from now on.
        QCOMPARE(p.state.settings.dates.dateOrder, DateOrder::DayFirst);
        // The lock handed back is held because no other copy holds the instance lock.
        QVERIFY(lock && lock->isLocked());
    }

    void regionalQuestionNoKeepsMonthFirst() {
        Program p(kMonthFirst);
        // No leaves the profile untouched and start-up carries on with month-first dates, shown as
        // mm/dd/yyyy.
        p.messages.answers = {false};
        std::unique_ptr<QLockFile> lock;
        QVERIFY(!runStartUpChecks(p.state, p.messages, lock).has_value());
        QCOMPARE(p.messages.shown.size(), size_t(1));
        QCOMPARE(p.state.settings.dates.dateOrder, DateOrder::MonthFirst);
        QCOMPARE(p.state.settings.dates.displayDateFormat, std::string("mm/dd/yyyy"));
        QVERIFY(!p.state.profile.hasKey("intl", "sDate"));
    }

    // The demo's dates are stored in the date order the start-up settled on,
    // so the first start writes it after the regional question.
    void firstStartWritesTheDemoInTheSettledDateOrder() {
        Program p(kMonthFirst);
        // This environment variable asks for the demonstration entity on first start; it stays set
        // until cleared below.
        qputenv("VARDELIN_FIRST_START_DEMO", "1");
        p.messages.answers = {true}; // change to day first
        std::unique_ptr<QLockFile> lock;
        QVERIFY(!runStartUpChecks(p.state, p.messages, lock).has_value());
        // Called after the checks so the year dates are written in the day-first order just
        // chosen; the single message shown is the regional question, so writing the demo shows
        // nothing.
        writeFirstStartDemo(p.state, p.messages);
        QVERIFY2(p.messages.shown.size() == 1, p.messages.transcript().c_str());
        Entity demo(p.state.settings);
        demo.entityCode = "DEMO";
        demo.setFileNames();
        QVERIFY(demo.GetControl().ok());
        // A 1 July to 30 June year, so day-first storage puts 01/07 and 30/06 at the start of the
        // two dates.
        QVERIFY(demo.control.yearStartDate.starts_with("01/07/"));
        QVERIFY(demo.control.yearEndDate.starts_with("30/06/"));

        // A work directory that already holds an entity is left alone, and
        // without the first-start request nothing is written.
        const auto before = snapshot(p.env.programFolder());
        writeFirstStartDemo(p.state, p.messages);
        QCOMPARE(snapshot(p.env.programFolder()), before);
        qunsetenv("VARDELIN_FIRST_START_DEMO");
        // Its constructor points the config and data environment variables at new, empty folders,
        // so fresh initialises on a work directory with no entity.
        TempEnvironment empty;
        AppState fresh;
        fresh.initialise();
        writeFirstStartDemo(fresh, p.messages);
        QVERIFY(listEntityCodes(fresh.settings.workDirectory).empty());
    }

    void dateSeparatorOtherThanSlashOrDashEndsStartUp() {
        // A '.' separator is neither '/' nor '-', so start-up stops with exit code 1 after one
        // warning.
        Program p("[intl]\r\nsShortDate=dd.MM.yyyy\r\nsDate=.\r\n");
        QCOMPARE(runStartWindow(p.state, p.messages), 1);
        QCOMPARE(p.messages.transcript(),
                 std::string("Date Separator is set as .. It must be '/' or '-'. Adjust "
                             "Regional Date settings from Control Panel Under My Computer Icon"));
        QCOMPARE(p.messages.shown[0].kind, MessageKind::Warning);
        QCOMPARE(p.messages.beeps, 1);
        // It ends before the running-copy test.
        QVERIFY(!QFile::exists(instanceLockPath()));
    }

    void secondCopyCancelEndsWithoutTouchingFiles() {
        Program p(kDayFirst);
        {
            AppState setup;
            setup.initialise();
            makeEntity(setup);
        }
        // A lock held by this process stands for the other copy; tryLock(0) fails at once instead
        // of waiting if the lock can't be had.
        QLockFile running(instanceLockPath()); // the copy already running
        QVERIFY(running.tryLock(0));
        const auto config = snapshot(p.env.configDir());
        const auto data = snapshot(p.env.programFolder());

        // With no scripted answer askYesNo returns false, which the start window takes as Cancel:
        // exit code 0, and both snapshots show nothing on disk changed.
        QCOMPARE(runStartWindow(p.state, p.messages), 0); // no answer: Cancel
        QCOMPARE(p.messages.transcript(), std::string("VARDELIN is already running\nStart another "
                                                      "copy to work on a different entity?"));
        QCOMPARE(p.messages.shown[0].kind, MessageKind::Question);
        QVERIFY(p.messages.shown[0].defaultNo); // Cancel preselected
        QCOMPARE(snapshot(p.env.configDir()), config);
        QCOMPARE(snapshot(p.env.programFolder()), data);

        // OK starts another copy, which holds no lock of its own.
        ScriptedMessages ok;
        ok.answers = {true};
        std::unique_ptr<QLockFile> lock;
        // OK lets start-up go on, but the lock stays null because the running copy keeps the
        // instance lock.
        QVERIFY(!runStartUpChecks(p.state, ok, lock).has_value());
        QVERIFY(!lock);
    }

    void menusHoldEveryItemWithLaterWindowsDisabled() {
        Started p;
        StartWindow window(p.state, p.messages);
        QCOMPARE(window.windowTitle(), QString("VARDELIN Version 3.09"));
        const struct {
            const char* caption;
            bool enabled;
        } items[] = {
            {"&New Entity", true},
            {"&Open Existing Entity", true},
            {"&Restore Entity", true},
            {"&Delete Existing Entity", true},
            {"&Exit", true},
            {"&System Utilities", true},
            {"&Printer Selection", true},
            {"P&age Setup", true},
            {"Set &Today's Date", true},
            {"&Display", true},
            {"&Print", true},
            {"&Text File", true},
            {"&Mode", true},
            {"Help &Contents", true},
            {"Check &Version", true},
            {"&About", true},
            {"Send an Email to &Us", true},
            {"New Ledger", true},
            {"Open Existing", true},
            {"Exit", true},
        };
        // Actions are looked up by caption including the mnemonic ampersand; the caption is the
        // failure message, so a missing or wrongly enabled item names itself.
        for (const auto& item : items) {
            QAction* action = window.action(item.caption);
            QVERIFY2(action, item.caption);
            QVERIFY2(action->isEnabled() == item.enabled, item.caption);
        }
    }

    // The exercise needs no entity: "&Display" shows the text of the program
    // folder under its heading, page by page.
    void theExerciseIsShownFromTheProgramFolder() {
        Started p;
        StartWindow window(p.state, p.messages);
        window.show();
        {
            // The file is written after the window is built and before Display is chosen, so its
            // text is read when the item runs; \f starts a second page.
            std::ofstream text(p.state.settings.programFolder + "vdfam.txt", std::ios::binary);
            text << "First line of the exercise\r\n\fSecond page\r\n";
        }
        QStringList shown;
        const bool opened = withModal([&] { window.action("&Display")->trigger(); },
                                      [&](QWidget* modal) {
                                          auto* display = qobject_cast<DisplayWindow*>(modal);
                                          QVERIFY(display);
                                          auto* area = display->findChild<ReportTextArea*>();
                                          QVERIFY(area);
                                          shown = area->lines();
                                          display->reject();
                                      });
        QVERIFY(opened);
        const QString all = shown.join('\n');
        // The heading isn't in the file, so finding it shows the display adds it above the text.
        QVERIFY2(all.contains("VARDELIN FAMILIARISATION EXERCISE"), qPrintable(all));
        QVERIFY2(all.contains("First line of the exercise"), qPrintable(all));
        QVERIFY2(all.contains("Second page"), qPrintable(all));
    }

    void newEntityReleasesTheOpenEntityFirst() {
        Started p(Acme::Opened);
        // Opened leaves the marker InUse on disk before the menu is used.
        QCOMPARE(inUseMarker(p.state), InUseMarker::InUse);

        StartWindow window(p.state, p.messages);
        window.show();
        const bool opened = withModal([&] { window.action("&New Entity")->trigger(); },
                                      [&](QWidget* modal) {
                                          auto* entity = qobject_cast<EntityWindow*>(modal);
                                          QVERIFY(entity);
                                          // Checked while the entity window is still open, which
                                          // shows the open entity is released and closed before
                                          // that window appears, not after it closes.
                                          QCOMPARE(inUseMarker(p.state), InUseMarker::Released);
                                          QVERIFY(!p.state.entity.entityOpen);
                                          QVERIFY(entity->mode() == EntityWindow::Mode::NewEntity);
                                          cancel(modal);
                                      });
        QVERIFY(opened);
    }

    void closingTheWindowReleasesTheEntity() {
        Started p(Acme::Opened);
        StartWindow window(p.state, p.messages);
        window.show();
        // The key press must go to the active window, so the test waits for activation before
        // sending Escape.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // Closing the start window by Escape closes the open entity and writes the Released marker
        // to the control file.
        QVERIFY(!p.state.entity.entityOpen);
        QCOMPARE(inUseMarker(p.state), InUseMarker::Released);
    }

    void commandLineEntityOpensTheOpenEntityWindow() {
        Started p(Acme::Made);
        // Given in lower case, while the entity was made as ACME.
        p.state.commandLineEntity = "acme";
        StartWindow window(p.state, p.messages);
        window.show();
        const bool opened = withModal([&] { window.openCommandLineEntity(); },
                                      [&](QWidget* modal) {
                                          auto* open = qobject_cast<OpenEntityWindow*>(modal);
                                          QVERIFY(open);
                                          QVERIFY(open->access() == OpenEntityWindow::Access::Open);
                                          cancel(modal);
                                      });
        QVERIFY(opened);
    }

    void openAndDeleteUseTheOpenEntityWindowInTheirMode() {
        const struct {
            const char* item;
            OpenEntityWindow::Access access;
        } cases[] = {{"&Open Existing Entity", OpenEntityWindow::Access::Open},
                     {"&Delete Existing Entity", OpenEntityWindow::Access::Delete}};
        for (const auto& c : cases) {
            // Each case builds its own program and opened entity, so the release checked inside
            // the window comes from that case's menu item alone.
            Started p(Acme::Opened);
            StartWindow window(p.state, p.messages);
            window.show();
            const bool opened = withModal([&] { window.action(c.item)->trigger(); },
                                          [&](QWidget* modal) {
                                              auto* open = qobject_cast<OpenEntityWindow*>(modal);
                                              QVERIFY(open);
                                              QVERIFY(open->access() == c.access);
                                              QCOMPARE(inUseMarker(p.state), InUseMarker::Released);
                                              cancel(modal);
                                          });
            QVERIFY2(opened, c.item);
            // No busy cursor may be left behind once the window is cancelled.
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    void editEntityDetailsGoesToTheEntityWindowAndBack() {
        Started p(Acme::Made);
        StartWindow window(p.state, p.messages);
        window.show();
        QStringList seen;
        // Four windows open one after another: the open-entity window, the main window, the entity
        // window reached from it, then the main window again.
        const int acted = actOnModals(
            [&] { window.action("&Open Existing Entity")->trigger(); },
            {[&](QWidget* modal) {
                 seen << modal->metaObject()->className();
                 // as OK does once the user has chosen the entity
                 QVERIFY(openEntityForWork(p.state.entity, "ACME", "", p.messages).ok());
                 qobject_cast<QDialog*>(modal)->accept();
             },
             [&](QWidget* modal) {
                 seen << modal->metaObject()->className();
                 // Closing the main window with the EditEntity result is what sends control to the
                 // entity window in its edit-details mode.
                 qobject_cast<QDialog*>(modal)->done(MainWindow::EditEntity);
             },
             [&](QWidget* modal) {
                 seen << modal->metaObject()->className();
                 auto* entity = qobject_cast<EntityWindow*>(modal);
                 QVERIFY(entity);
                 QVERIFY(entity->mode() == EntityWindow::Mode::EditDetails);
                 cancel(modal);
             },
             [&](QWidget* modal) {
                 seen << modal->metaObject()->className();
                 // Rejecting the second main window ends the chain; afterwards the entity must be
                 // closed and its marker Released.
                 qobject_cast<QDialog*>(modal)->reject();
             }});
        QCOMPARE(acted, 4);
        QCOMPARE(seen, QStringList({"vardelin::ui::OpenEntityWindow", "vardelin::ui::MainWindow",
                                    "vardelin::ui::EntityWindow", "vardelin::ui::MainWindow"}));
        QVERIFY(!p.state.entity.entityOpen);
        QCOMPARE(inUseMarker(p.state), InUseMarker::Released);
    }

    void systemUtilitiesRereadsTheWorkDirectory() {
        Started p;
        StartWindow window(p.state, p.messages);
        window.show();
        // The config folder serves only as a folder that exists and differs from the work
        // directory.
        const std::string chosen = p.env.configDir(); // any folder that exists
        const bool opened =
            withModal([&] { window.action("&System Utilities")->trigger(); },
                      [&](QWidget* modal) {
                          QVERIFY(qobject_cast<UserOptionsWindow*>(modal));
                          // as the Default Data Directory window stores it
                          p.state.profile.setString("VARDELIN", profile_keys::workPath, chosen);
                          cancel(modal);
                      });
        QVERIFY(opened);
        // The utilities window wrote the path only to the profile, so a match here shows the start
        // window rereads the work directory once that window closes.
        QCOMPARE(p.state.settings.workDirectory, chosen);
    }
};

QTEST_MAIN(StartWindowTest)
#include "start_window_test.moc"
