// The window that opens an entity for work or deletes one.
#include "ui/entity/open_entity_window.h"

#include "app_state_fixture.h"
#include "store/entity.h"
#include "store/entity_files.h"
#include "store/entity_session.h"
#include "store/size_file.h"
#include "test_support.h"
#include "ui/common/app_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <iterator>
#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::readFileBytes;

namespace {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A shown window and its controls, driven as a user would.
struct Window {
    // Shows the window and waits until it is active, so that key and mouse events reach it. The
    // controls are then found by object name, and the OK button by its text. If the wait fails,
    // the failure is recorded and the constructor returns early, leaving every control pointer
    // null.
    Window(AppState& state, ScriptedMessages& messages,
           OpenEntityWindow::Access access = OpenEntityWindow::Access::Open)
        : window(state, messages, access) {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        code = window.findChild<QLineEdit*>("entityCode");
        password = window.findChild<QLineEdit*>("password");
        list = window.findChild<QListWidget*>("entityList");
        directories = window.findChild<QListWidget*>("directoryList");
        for (auto* b : window.findChildren<QPushButton*>())
            if (b->text() == "OK") ok = b;
    }
    // Returns each row's text in list order, so a whole listing can be compared at once.
    QStringList lines() const {
        QStringList all;
        for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
        return all;
    }
    // Clicks the centre of the row's visual rectangle inside the viewport, so selection changes as
    // they do for a user; the row must exist.
    void clickLine(int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // Accepting or rejecting hides the dialog, so a hidden window counts as closed.
    bool closed() const { return !window.isVisible(); }

    OpenEntityWindow window;
    QLineEdit* code = nullptr;
    QLineEdit* password = nullptr;
    QListWidget* list = nullptr;
    QListWidget* directories = nullptr;
    // Stays null when no push button has the text OK.
    QPushButton* ok = nullptr;
};

} // namespace

class OpenEntityWindowTest : public AppStateFixture {
    Q_OBJECT

    std::string work() const { return env->programFolder(); }

    // Creates an entity from the sample year control with this title; an empty password leaves the
    // entity without one, so any typed password opens it.
    void makeEntity(const std::string& code, const std::string& title,
                    const std::string& password = "") {
        Control c = vardelin::test::sampleYearControl({.title = title});
        c.entityPassword = password;
        Entity maker(state->settings);
        QVERIFY(createEntity(maker, code, c).ok());
    }

    // Reads the entity's control record, replaces only its in-use marker and writes it back. The
    // code must be set before setFileNames so that the file names come from it.
    void setMarker(const std::string& code, const std::string& marker) {
        Entity e(state->settings);
        e.entityCode = code;
        e.setFileNames();
        QVERIFY(e.GetControl().ok());
        e.control.inUseMarker = inUseMarkerFromText(marker);
        QVERIFY(e.PutControl().ok());
    }

private slots:
    // With nothing listed and nothing typed, OK beeps once, shows no message and leaves the window
    // open.
    void anEmptyFolderListsNothingAndOkOnlyBeeps() {
        Window w(*state, messages);
        QCOMPARE(w.window.windowTitle(), QString("Select Data File to Process"));
        QCOMPARE(w.list->count(), 0);
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(messages.beeps, 1);
        QVERIFY(messages.shown.empty());
        QVERIFY(!w.closed());
    }

    void linesShowCodeAndTitleInColumns() {
        makeEntity("zeta", "Zeta Trading");
        makeEntity("Acme", "Acme Pty Ltd");
        // A title area without the character 255 is listed with no name.
        writeBytes(work() + "CONNOSEP.DAM", "\"RGB" + std::string(61, 'x') + "        \",0\r\n");
        // Each line pads the upper-cased code to 11 characters, e.g. "ACME" plus 7 spaces, then
        // the title, and the whole line is padded to 70. The rows are sorted by code: zeta was
        // made first but is listed last, and NOSEP comes from the hand-written CONNOSEP.DAM.
        Window w(*state, messages);
        QCOMPARE(w.lines(), QStringList({QString("ACME       Acme Pty Ltd").leftJustified(70),
                                         QString("NOSEP").leftJustified(70),
                                         QString("ZETA       Zeta Trading").leftJustified(70)}));
        // The first row is highlighted from the opening on, and clicking another row puts that
        // row's code in the code box.
        QCOMPARE(w.list->currentRow(), 0);
        w.clickLine(2);
        QCOMPARE(w.code->text(), QString("ZETA"));
        QVERIFY(messages.shown.empty());
    }

    // The highlighted line is the choice: its code is in the box from the
    // opening on and follows the arrow keys, and OK or Enter takes it.
    void theHighlightedLineIsChosenByOkOrEnter_data() {
        QTest::addColumn<OpenEntityWindow::Access>("access");
        QTest::addColumn<int>("downs");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("chosen");
        // A zero-down row takes ACME, the first line; two downs reach ZETA, the third of the three
        // entities made below.
        QTest::newRow("open, OK at once") << OpenEntityWindow::Access::Open << 0 << false << "ACME";
        QTest::newRow("open, down, Enter") << OpenEntityWindow::Access::Open << 1 << true << "BETA";
        QTest::newRow("delete, Enter at once")
            << OpenEntityWindow::Access::Delete << 0 << true << "ACME";
        QTest::newRow("delete, down twice, OK")
            << OpenEntityWindow::Access::Delete << 2 << false << "ZETA";
    }
    void theHighlightedLineIsChosenByOkOrEnter() {
        QFETCH(OpenEntityWindow::Access, access);
        QFETCH(int, downs);
        QFETCH(bool, enter);
        QFETCH(QString, chosen);
        makeEntity("acme", "Acme");
        makeEntity("beta", "Beta");
        makeEntity("zeta", "Zeta");
        Window w(*state, messages, access);
        QCOMPARE(w.code->text(), QString("ACME"));
        QCOMPARE(w.code->selectedText(), QString("ACME")); // typing replaces it
        // The list needs focus so that Down moves the highlight, and the code box follows each
        // move.
        w.list->setFocus();
        for (int i = 0; i < downs; ++i) QTest::keyClick(w.list, Qt::Key_Down);
        QCOMPARE(w.code->text(), chosen);
        // The queued Yes answers the delete question; opening asks nothing here, so that answer
        // goes unused.
        messages.answers = {true};
        if (enter)
            QTest::keyClick(w.list, Qt::Key_Return);
        else
            QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY2(w.closed(), messages.transcript().c_str());
        if (access == OpenEntityWindow::Access::Open) {
            QCOMPARE(w.window.result(), int(QDialog::Accepted));
            QCOMPARE(QString::fromStdString(state->entity.entityCode), chosen);
        } else {
            // A delete names the chosen code on the question's second line. The entity's control
            // file, CON plus the lower-cased code, e.g. CONzeta.DAM, is then gone.
            QVERIFY(messages.shown.back().text.starts_with("You are Deleting\n" +
                                                           chosen.toStdString() + "\n"));
            QVERIFY(!fileExists(work() + "CON" + chosen.toLower().toStdString() + ".DAM"));
        }
    }

    // The password must match exactly. Return in the password box only moves focus to OK, and a
    // refusal gives a warning and sends focus back to the password box.
    void aWrongCasePasswordIsRefusedAndARightOneOpens() {
        makeEntity("acme", "Acme Pty Ltd", "Secret");
        Window w(*state, messages);
        w.clickLine(0);
        QTest::keyClicks(w.password, "secret");
        QTest::keyClick(w.password, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.ok);
        QTest::keyClick(w.ok, Qt::Key_Return);
        QVERIFY(messages.saw("Wrong Password - Ensure that you\nhave the correct Case"));
        QCOMPARE(messages.shown.back().kind, MessageKind::Warning);
        QVERIFY(!w.closed());
        QCOMPARE(QApplication::focusWidget(), w.password);

        w.password->setText("Secret");
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY(w.closed());
        QCOMPARE(w.window.result(), int(QDialog::Accepted));
        QCOMPARE(state->entity.entityCode, std::string("ACME"));
        QCOMPARE(state->entity.control.registerTitle, std::string("Acme Pty Ltd"));
        // Choosing only fills the state's entity and its control record; the files stay closed.
        QVERIFY(!state->entity.entityOpen); // the main window's load opens the files
    }

    // The code is kept as typed, "acme", not upper-cased as the list shows it. The typed password
    // is ignored because the entity has none.
    void anEntityWithoutPasswordOpensWhateverIsTyped() {
        makeEntity("acme", "Acme");
        Window w(*state, messages);
        QTest::keyClicks(w.code, "acme");
        QTest::keyClicks(w.password, "any");
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(w.window.result(), int(QDialog::Accepted));
        QCOMPARE(state->entity.entityCode, std::string("acme"));
    }

    // The first click highlights row 1; the double click on the same point then opens it without
    // OK.
    void doubleClickingALineOpensIt() {
        makeEntity("acme", "Acme");
        makeEntity("zeta", "Zeta");
        Window w(*state, messages);
        const QPoint at = w.list->visualItemRect(w.list->item(1)).center();
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.window.result(), int(QDialog::Accepted));
        QCOMPARE(state->entity.entityCode, std::string("ZETA"));
    }

    // The four files' bytes are saved first, so that a No can be shown to write nothing, not even
    // the marker. The question defaults to No, and a later Yes opens the entity.
    void anEntityMarkedInUseAsksAndNoLeavesItsFiles() {
        makeEntity("acme", "Acme");
        setMarker("acme", "XGB");
        const std::vector<std::string> names = {"CONacme.DAM", "RECacme.DAM", "INDacme.DAM",
                                                "SIZacme.DAM"};
        std::vector<std::string> before;
        for (const auto& n : names) before.push_back(readFileBytes(work() + n));
        Window w(*state, messages);
        QTest::keyClicks(w.code, "ACME");
        messages.answers = {false};
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), size_t(1));
        QVERIFY(messages.shown[0].text.starts_with(
            "This Entity could be in use by another terminal or may have been\n"));
        QVERIFY(messages.shown[0].text.ends_with("\n\nDo you want to continue?"));
        QVERIFY(messages.shown[0].defaultNo);
        QVERIFY(!w.closed());
        for (size_t i = 0; i < names.size(); ++i)
            QCOMPARE(readFileBytes(work() + names[i]), before[i]);

        messages.answers = {true};
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QCOMPARE(w.window.result(), int(QDialog::Accepted));
    }

    // The command-line code preselects its row, matching "zeta" to ZETA, while the box shows it as
    // given. The inner block ends the window before the state is checked, so the code must be
    // cleared by closing.
    void theCommandLineEntityIsPreselectedAndForgottenOnClosing() {
        makeEntity("acme", "Acme");
        makeEntity("zeta", "Zeta");
        state->commandLineEntity = "zeta";
        {
            Window w(*state, messages);
            QCOMPARE(w.list->currentRow(), 1);
            QCOMPARE(w.code->text(), QString("zeta"));
            QTest::keyClick(&w.window, Qt::Key_Escape);
            QVERIFY(w.closed());
            QCOMPARE(w.window.result(), int(QDialog::Rejected));
        }
        QCOMPARE(state->commandLineEntity, std::string());
    }

    // Deleting removes the CON, REC, IND and SIZ files and leaves the SOR file. The dialog still
    // ends Rejected, and a fresh window lists only what is left.
    void deletingAsksNamingTheEntityAndRemovesItsFiles() {
        makeEntity("acme", "Acme");
        makeEntity("zeta", "Zeta Trading");
        writeBytes(work() + "SORzeta.DAM", "sort");
        {
            Window w(*state, messages, OpenEntityWindow::Access::Delete);
            QCOMPARE(w.window.windowTitle(), QString("Delete Data File"));
            w.clickLine(1);
            messages.answers = {true};
            QTest::mouseClick(w.ok, Qt::LeftButton);
            QVERIFY(messages.askedWithNoPreselected("You are Deleting\nZETA\nZeta Trading"));
            QVERIFY(w.closed());
            QCOMPARE(w.window.result(), int(QDialog::Rejected));
        }
        for (const char* prefix : {"CON", "REC", "IND", "SIZ"})
            QVERIFY(!fileExists(work() + prefix + "zeta.DAM"));
        QVERIFY(fileExists(work() + "SORzeta.DAM"));
        Window again(*state, messages);
        QCOMPARE(again.lines(), QStringList({QString("ACME       Acme").leftJustified(70)}));
    }

    // A delete also checks the password. With none typed it is refused and focus goes to the
    // password box; after the right password, a No keeps both the window and the files.
    void deletingAnsweredNoKeepsTheFilesAndTheWindow() {
        makeEntity("acme", "Acme", "pw");
        Window w(*state, messages, OpenEntityWindow::Access::Delete);
        QTest::keyClicks(w.code, "acme");
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY(messages.saw("Wrong Password - Ensure that you\nhave the correct Case"));
        QCOMPARE(QApplication::focusWidget(), w.password);
        QTest::keyClicks(w.password, "pw");
        messages.answers = {false};
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY(!w.closed());
        QVERIFY(fileExists(work() + "CONacme.DAM"));
    }

    // The size file is rewritten with the value 2, which the window refuses with the release
    // message below. An error message beeps once and the window stays open.
    void dataOfANewerReleaseIsRefused() {
        makeEntity("acme", "Acme");
        QVERIFY(writeSizeFile(work() + "SIZacme.DAM", 2).ok());
        Window w(*state, messages);
        QTest::keyClicks(w.code, "acme");
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY2(messages.saw("This data file is Release (3) standard\nThe software loaded is "
                              "version (3.09) and must be updated to work with this data"),
                 messages.transcript().c_str());
        QCOMPARE(messages.shown.back().kind, MessageKind::Error);
        QCOMPARE(messages.beeps, 1); // an error message beeps once
        QVERIFY(!w.closed());
    }

    // The missing folder is named as soon as the window opens, before any click.
    void aMissingWorkDirectoryIsNamed() {
        state->settings.workDirectory = env->programFolder() + "gone";
        Window w(*state, messages);
        QVERIFY2(messages.saw("Path Not Found\n" + env->programFolder() + "gone"),
                 messages.transcript().c_str());
    }

    // A code with no entity files is refused as File Not Found and the window stays open.
    void aMissingEntityIsFileNotFound() {
        Window w(*state, messages);
        QTest::keyClicks(w.code, "nope");
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY2(messages.saw("File Not Found"), messages.transcript().c_str());
        QVERIFY(!w.closed());
    }

    // Beta is made in the subfolder "other", and the work directory is restored before the window
    // opens, so only ACME is listed at first.
    void choosingADirectoryListsItsEntitiesForThisRunOnly() {
        makeEntity("acme", "Acme");
        const std::string other = work() + "other";
        QVERIFY(QDir().mkpath(QString::fromStdString(other)));
        state->settings.workDirectory = other;
        makeEntity("beta", "Beta");
        state->settings.workDirectory = work();

        Window w(*state, messages);
        QCOMPARE(w.list->count(), 1);
        QListWidgetItem* item = nullptr;
        for (int i = 0; i < w.directories->count(); ++i)
            if (w.directories->item(i)->text().trimmed() == "other") item = w.directories->item(i);
        QVERIFY(item);
        // Highlighting a folder and pressing OK opens the folder; nothing else.
        w.directories->setCurrentItem(item);
        // Highlighting a folder and pressing OK switches the state's work directory and relists.
        // The paths are compared absolute, since the stored form may differ in spelling. The
        // profile must either not exist or not mention the folder.
        QTest::mouseClick(w.ok, Qt::LeftButton);
        QVERIFY(!w.closed());
        QCOMPARE(w.lines(), QStringList({QString("BETA       Beta").leftJustified(70)}));
        QCOMPARE(QDir(QString::fromStdString(state->settings.workDirectory)).absolutePath(),
                 QDir(QString::fromStdString(other)).absolutePath());
        QVERIFY(!QFile::exists(QString::fromStdString(env->profilePath())) ||
                readFileBytes(env->profilePath()).find("other") == std::string::npos);
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn; the moc include that
// follows is needed because the class declares Q_OBJECT in this source file.
QTEST_MAIN(OpenEntityWindowTest)
#include "open_entity_window_test.moc"
