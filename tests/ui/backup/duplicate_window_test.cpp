// The Duplicate/Rename window: a copy under a new code and title that leaves
// the open entity as it was, a rename in place shown by the main window, and
// the codes it refuses.
#include "ui/backup/duplicate_window.h"

#include "app_state_fixture.h"
#include "backup/entity_copies.h"
#include "demo/demo_register.h"
#include "store/entity_session.h"
#include "test_support.h"
#include "ui/shell/main_window.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::readFileBytes;

namespace {

// Looks up a named descendant widget of type T. A missing widget aborts the whole run through
// qFatal rather than returning null, so callers can dereference the result without a check.
template <class T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no widget %s", name);
    return found;
}

// Sets both fields exactly as given and clicks OK. Trimming and case folding are left to the
// window under test, so callers can pass untidy input such as " xyz ".
void fillAndOk(QWidget* window, const QString& code, const QString& title) {
    child<QLineEdit>(window, "newCode")->setText(code);
    child<QLineEdit>(window, "newTitle")->setText(title);
    child<QPushButton>(window, "okButton")->click();
}

// Matches the caption exactly, including the '&' accelerator marker, and returns the first match.
// It returns nullptr when nothing matches, and callers trigger the result unchecked.
QAction* findAction(QWidget* window, const QString& caption) {
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == caption) return a;
    return nullptr;
}

} // namespace

class DuplicateWindowTest : public AppStateFixture {
    Q_OBJECT

    Control controlOf(const std::string& code) {
        Entity reader(state->settings);
        reader.entityCode = code;
        reader.setFileNames();
        // QVERIFY returns from its enclosing function on failure, which needs a void function. The
        // lambda gives it one; after a failure the test is already marked failed, but
        // reader.control is still returned.
        [&] { QVERIFY(reader.GetControl().ok()); }();
        return reader.control;
    }

    // Callers append file names directly, so this relies on workDirectory ending in a separator.
    std::string work() const { return state->settings.workDirectory; }

private slots:
    // The copy carries the new title and the released marker; the open
    // entity keeps its title, stays open and in use.
    void duplicatingLeavesTheOpenEntityAsItWas() {
        openDemo();
        // Writes the open entity's control so the on-disk DEMO files carry the in-use marker
        // before the copy is made.
        QVERIFY(state->entity.PutControl().ok());
        const std::string title = state->entity.control.registerTitle;
        DuplicateWindow window(*state, messages, DuplicateWindow::Mode::Duplicate);
        QCOMPARE(window.windowTitle(), QString("Duplicate Entity"));
        QCOMPARE(child<QGroupBox>(&window, "newFrame")->title(),
                 QString("Duplicate Entity Details"));
        QCOMPARE(child<QLabel>(&window, "currentCode")->text(), QString("DEMO"));
        QCOMPARE(child<QLineEdit>(&window, "newTitle")->text().toStdString(), title);
        // The code has surrounding spaces and is lower case, and the title holds double quotes.
        // The assertions below expect the copy under XYZ, with the title stored as Copy 'A'.
        fillAndOk(&window, " xyz ", "Copy \"A\"");
        QVERIFY2(window.result() == QDialog::Accepted, messages.transcript().c_str());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());

        QCOMPARE(state->entity.entityCode, std::string(kDemoEntityCode));
        QVERIFY(state->entity.entityOpen);
        QCOMPARE(controlOf("DEMO").registerTitle, title);
        QCOMPARE(controlOf("DEMO").inUseMarker, InUseMarker::InUse);
        const Control copy = controlOf("XYZ");
        QCOMPARE(copy.registerTitle, std::string("Copy 'A'"));
        QCOMPARE(copy.inUseMarker, InUseMarker::Released);
        // The record file is compared byte for byte with DEMO's. The duplicate keeps the data
        // while only the control differs.
        QCOMPARE(readFileBytes(work() + "RECxyz.DAM"), readFileBytes(work() + "RECDEMO.DAM"));
    }

    // Renamed from the main window: its details show the new code and title,
    // and the old files are gone.
    void renamingFromTheMainWindow() {
        // The entity is opened with a separate quiet message sink. The later check that
        // messages.shown is empty then covers only what the main window itself shows.
        QVERIFY(writeDemoWorkDirectory(state->settings, work()).ok());
        ScriptedMessages quiet;
        QVERIFY(openEntityForWork(state->entity, kDemoEntityCode, "", quiet).ok());
        MainWindow main(*state, messages);
        main.show();
        // withModal runs the first lambda, hands any modal window it raises to the second, and
        // reports whether one appeared.
        const bool opened = withModal([&] { findAction(&main, "&Rename Entity")->trigger(); },
                                      [&](QWidget* w) {
                                          QCOMPARE(w->windowTitle(), QString("Rename Entity"));
                                          QCOMPARE(child<QGroupBox>(w, "newFrame")->title(),
                                                   QString("Recoded Entity Details"));
                                          fillAndOk(w, "NEWCODE", "Renamed Pty Ltd");
                                      });
        QVERIFY(opened);
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QCOMPARE(child<QLabel>(&main, "entity")->text(), QString("NEWCODE"));
        QCOMPARE(child<QLabel>(&main, "name")->text(), QString("Renamed Pty Ltd"));
        // A rename moves the files rather than copying them, so DEMO's control file must be gone.
        QVERIFY(!std::filesystem::exists(work() + "CONDEMO.DAM"));
        QCOMPARE(controlOf("NEWCODE").inUseMarker, InUseMarker::InUse);
        // The backup items open the archive window.
        for (const char* caption : {"&Backup Entity", "Save"}) {
            QString title;
            QVERIFY(withModal([&] { findAction(&main, caption)->trigger(); },
                              [&](QWidget* w) {
                                  title = w->windowTitle();
                                  w->close();
                              }));
            QCOMPARE(title, QString("Backup Data to Device"));
        }
    }

    // The code of the open entity (in any letter case) and a code whose
    // control file exists are refused with the stop icon; the window stays
    // open and no file changes.
    void refusedCodes_data() {
        // emptied records whether the window clears the code field after the refusal. It does so
        // for its own code, but not for a code that is already taken.
        QTest::addColumn<bool>("renaming");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("duplicate as itself")
            << false << QString("demo") << QString(kSameCodeMessage) << true;
        QTest::newRow("rename to itself")
            << true << QString(" Demo ") << QString(kSameCodeMessage) << true;
        QTest::newRow("duplicate onto another")
            << false << QString("TAKEN") << QString(kCodeTakenMessage) << false;
        QTest::newRow("rename onto another")
            << true << QString("taken") << QString(kCodeTakenMessage) << false;
    }
    void refusedCodes() {
        QFETCH(bool, renaming);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, emptied);
        openDemo();
        // Only the other entity's control file is there: it alone decides.
        std::ofstream(work() + "CONTAKEN.DAM") << "x";
        const std::string before = readFileBytes(work() + "CONDEMO.DAM");
        DuplicateWindow window(*state, messages,
                               renaming ? DuplicateWindow::Mode::Rename
                                        : DuplicateWindow::Mode::Duplicate);
        window.show();
        fillAndOk(&window, typed, "Other");
        QVERIFY(window.isVisible());
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(QString::fromStdString(messages.shown[0].text), message);
        QCOMPARE(messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(child<QLineEdit>(&window, "newCode")->text().isEmpty(), emptied);
        QCOMPARE(readFileBytes(work() + "CONDEMO.DAM"), before);
        QCOMPARE(readFileBytes(work() + "CONTAKEN.DAM"), std::string("x"));
        QCOMPARE(state->entity.entityCode, std::string(kDemoEntityCode));
    }
};

QTEST_MAIN(DuplicateWindowTest)
#include "duplicate_window_test.moc"
