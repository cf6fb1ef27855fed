// The entity window: new-entity code checks, dates, register type, the
// commencement date, saving, the refused close and the service word.
#include "foundation/file_ops.h"
#include "store/entity_files.h"
#include "store/entity_lock.h"
#include "store/entity_session.h"
#include "test_support.h"
#include "ui/common/app_state.h"
#include "ui/common/text_conversion.h"
#include "ui/entity/description_grid_window.h"
#include "ui/entity/entity_window.h"
#include "ui_test_support.h"
#include "widget_lookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

struct Fixture {
    TempEnvironment env; // before the state, which reads the environment
    // Records the messages the window shows and its beeps, and supplies answers to its questions
    // from the answers list; the tests inspect it through shown, beeps, saw, transcript and
    // askedWithNoPreselected.
    ScriptedMessages messages;
    AppState state;
    // The window takes its mode when it is constructed, so a test that wants NewEntity must set
    // this before calling showWindow.
    EntityWindow::Mode mode = EntityWindow::Mode::EditDetails;
    Fixture() {
        // The environment is set up before the day-first order is chosen, so a typed "30/06/2025"
        // reads as 30 June and "31/02/2025" is an impossible date.
        state.initialise();
        state.settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
    }

    // The title "Sample Pty Ltd" is what the edit tests read back from disk to show that a refused
    // or cancelled edit wrote nothing.
    Control sampleControl() const {
        return vardelin::test::sampleYearControl({.title = "Sample Pty Ltd"});
    }
    // An entity on disk; with assets its control file counts them.
    void makeEntity(const std::string& code, const Control& control, int assets = 0) {
        Entity entity(state.settings);
        QVERIFY(createEntity(entity, code, control).ok());
        // With zero assets the control stays as createEntity wrote it. Otherwise it is read back
        // first so that every other field comes from disk, then only recordCount is changed and
        // written.
        if (assets > 0) {
            QVERIFY(entity.GetControl().ok());
            entity.control.recordCount = assets;
            QVERIFY(entity.PutControl().ok());
        }
    }
    // As the main window leaves it for the entity window: released, named.
    void openForEdit(const std::string& code) {
        // Only the code and file names are set and nothing is opened, so the window itself must
        // deal with the files.
        state.entity.entityCode = code;
        state.entity.setFileNames();
        mode = EntityWindow::Mode::EditDetails;
    }
    Control readControl(const std::string& code) {
        // A separate Entity reads the file as it is on disk, independent of the window's and the
        // state's copies. The status from GetControl is not checked, so a missing file yields
        // whatever control the Entity holds.
        Entity entity(state.settings);
        entity.entityCode = code;
        entity.setFileNames();
        entity.GetControl();
        return entity.control;
    }
    bool controlFileExists(const std::string& code) const {
        // File names are built straight from the settings, so this works even when no entity was
        // ever created for the code.
        return fileExists(
            setFileNames(state.settings.workDirectory, state.settings.programFolder, code)
                .controlFile);
    }
    std::unique_ptr<EntityWindow> showWindow() {
        auto window = std::make_unique<EntityWindow>(state, messages, mode);
        window->show();
        // Returns null if the window never becomes active. Focus checks and key clicks need an
        // active window, so every test starts with QVERIFY(window).
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }
};

// Types into a field as a user would and leaves it with Tab.
void typeAndLeave(QWidget* window, const char* name, const QString& text) {
    auto* field = child<QLineEdit>(window, name);
    // Tab as the focus reason makes entering the field look like a user tabbing in, and
    // processEvents lets the window's focus-in handling run before any typing.
    field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Selecting everything first means the keys replace the old text rather than adding to it.
    field->selectAll();
    QTest::keyClicks(field, text);
    // Tab leaves the field, which is when the window checks and normalises what was typed. The
    // second processEvents lets that handling finish before the test looks.
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Chooses a register type with the keyboard: Home is "Tax", End "Tax & Book",
// and "Book" is the one after "Tax".
void chooseRegisterType(QWidget* window, int index) {
    auto* list = child<QComboBox>(window, "registerType");
    list->setFocus();
    // Index 0 is Home and index 2 is End. Index 1 is reached by Home and then one Down.
    QTest::keyClick(list, index == 2 ? Qt::Key_End : Qt::Key_Home);
    if (index == 1) QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

} // namespace

class EntityWindowTest : public QObject {
    Q_OBJECT
private slots:
    void okWaitsForAValidUnusedCode() {
        Fixture f;
        // An entity coded "Exist" is already on disk, so that a later code differing only in
        // letter case collides with it.
        f.makeEntity("Exist", f.sampleControl());
        f.mode = EntityWindow::Mode::NewEntity;
        auto window = f.showWindow();
        QVERIFY(window);
        auto* ok = child<QPushButton>(window.get(), "okButton");
        auto* code = child<QLineEdit>(window.get(), "entityCode");
        QVERIFY(code->isVisible());
        // In new-entity mode the code field is shown and OK stays disabled until an acceptable
        // code has been left.
        QVERIFY(!ok->isEnabled());

        // The message names every character refused, the "/" typed among them.
        typeAndLeave(window.get(), "entityCode", "AB/C");
        QVERIFY2(f.messages.saw("Can't use . or ? or * Characters, nor / or \\ or control "
                                "characters"),
                 f.messages.transcript().c_str());
        QCOMPARE(f.messages.shown.back().kind, MessageKind::Error);
        // The refused code costs exactly one beep, and beeps are counted cumulatively across the
        // test.
        QCOMPARE(f.messages.beeps, 1);
        // Polled rather than checked once, since the focus has to return to the code field through
        // the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), code);
        QVERIFY(!ok->isEnabled());

        typeAndLeave(window.get(), "entityCode", "NEW1");
        // A valid code not yet on disk enables OK.
        QVERIFY(ok->isEnabled());

        // An existing entity in another letter case: refused, forgotten, OK off again.
        f.messages.shown.clear();
        typeAndLeave(window.get(), "entityCode", "eXIST");
        QCOMPARE(f.messages.transcript(), std::string("Entity Already Exists"));
        // The second refusal brings the running beep count from 1 to 2.
        QCOMPARE(f.messages.beeps, 2);
        QVERIFY(code->text().isEmpty());
        QVERIFY(!ok->isEnabled());
    }

    void yearEndMayEqualButNotPrecedeTheStart_data() {
        QTest::addColumn<QString>("yearEnd");
        QTest::addColumn<bool>("accepted");
        // The start is 01/07/2025 in both rows, so the same day is accepted and 30/06/2025, one
        // day earlier, is refused.
        QTest::newRow("same day") << "01/07/2025" << true;
        QTest::newRow("a day earlier") << "30/06/2025" << false;
    }
    void yearEndMayEqualButNotPrecedeTheStart() {
        QFETCH(QString, yearEnd);
        QFETCH(bool, accepted);
        Fixture f;
        f.mode = EntityWindow::Mode::NewEntity;
        auto window = f.showWindow();
        QVERIFY(window);
        typeAndLeave(window.get(), "entityCode", "Short");
        typeAndLeave(window.get(), "commencementDate", "01/07/2025");
        typeAndLeave(window.get(), "yearStartDate", "01/07/2025");
        typeAndLeave(window.get(), "yearEndDate", yearEnd);
        // Earlier messages are dropped so that the accepted row can demand that OK showed none.
        f.messages.shown.clear();
        click(window.get(), "okButton");
        // The control file exists only if OK went ahead with the save.
        QCOMPARE(f.controlFileExists("Short"), accepted);
        if (accepted) {
            QCOMPARE(window->result(), int(QDialog::Accepted));
            QVERIFY(f.messages.shown.empty());
        } else {
            QCOMPARE(f.messages.transcript(), std::string("End Date Before Start Date"));
            // The refusal puts the focus on the year start field, not on the end date that was
            // typed.
            QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window.get(), "yearStartDate"));
            QVERIFY(window->isVisible());
        }
    }

    void okRefusesMissingOrInvalidDates() {
        Fixture f;
        f.mode = EntityWindow::Mode::NewEntity;
        auto window = f.showWindow();
        QVERIFY(window);
        typeAndLeave(window.get(), "entityCode", "Dates");
        // 31 February does not exist, so leaving the field reports an invalid start and keeps the
        // focus there.
        typeAndLeave(window.get(), "yearStartDate", "31/02/2025");
        QVERIFY(f.messages.saw("Invalid Start Date"));
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(window.get(), "yearStartDate"));

        // OK with no year end: the start is fixed first, then the end is missing.
        child<QLineEdit>(window.get(), "yearStartDate")->setText("1/7/2025");
        f.messages.shown.clear();
        click(window.get(), "okButton");
        QCOMPARE(f.messages.transcript(), std::string("Invalid End Date"));
        // OK has rewritten "1/7/2025" as "01/07/2025" before it reports the missing end date.
        QCOMPARE(child<QLineEdit>(window.get(), "yearStartDate")->text(), QString("01/07/2025"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window.get(), "yearEndDate"));
        // No control file is written when the dates are refused.
        QVERIFY(!f.controlFileExists("Dates"));
    }

    void aFileErrorIsShownAndTheWindowStays() {
        Fixture f;
        // The work directory points into a folder that was never made, so creating the entity's
        // files must fail.
        f.state.settings.workDirectory = f.env.programFolder() + "missing/folder";
        f.mode = EntityWindow::Mode::NewEntity;
        auto window = f.showWindow();
        QVERIFY(window);
        typeAndLeave(window.get(), "entityCode", "Lost");
        typeAndLeave(window.get(), "commencementDate", "01/07/2025");
        typeAndLeave(window.get(), "yearStartDate", "01/07/2025");
        typeAndLeave(window.get(), "yearEndDate", "30/06/2026");
        click(window.get(), "okButton");
        // The folder's absence, naming the folder, in an error box.
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QCOMPARE(f.messages.shown.back().kind, MessageKind::Error);
        QCOMPARE(f.messages.shown.back().text,
                 "Path Not Found\n" + f.env.programFolder() + "missing/folder");
        QVERIFY(window->isVisible());
    }

    void aNewEntityHasItsFilesAndTheNewEntityDefaults() {
        Fixture f;
        f.mode = EntityWindow::Mode::NewEntity;
        auto window = f.showWindow();
        QVERIFY(window);
        typeAndLeave(window.get(), "entityCode", "Acme");
        // The double quotes typed here are stored as apostrophes, as the next check shows.
        typeAndLeave(window.get(), "registerTitle", "Acme \"Best\" Pty");
        // Six digits "010725" are expanded to "01/07/2025", and eight digits "30062026" to
        // "30/06/2026".
        typeAndLeave(window.get(), "commencementDate", "010725");
        typeAndLeave(window.get(), "yearStartDate", "1/7/2025");
        typeAndLeave(window.get(), "yearEndDate", "30062026");
        QCOMPARE(child<QLineEdit>(window.get(), "registerTitle")->text(),
                 QString("Acme 'Best' Pty"));
        QCOMPARE(child<QLineEdit>(window.get(), "commencementDate")->text(), QString("01/07/2025"));
        QCOMPARE(child<QLineEdit>(window.get(), "yearEndDate")->text(), QString("30/06/2026"));
        // The car limit of the year just typed is proposed.
        QCOMPARE(child<QLineEdit>(window.get(), "luxuryLimit")->text(), QString("69674"));
        click(window.get(), "okButton");
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY2(f.messages.shown.empty(), f.messages.transcript().c_str());

        // Accepting the window leaves the new code in the shared state, together with its file
        // names.
        QCOMPARE(f.state.entity.entityCode, std::string("Acme"));
        for (const std::string& file :
             {f.state.entity.files.recordFile, f.state.entity.files.indexFile,
              f.state.entity.files.sizeFile, f.state.entity.files.controlFile})
            QVERIFY2(fileExists(file), file.c_str());

        // The whole control is compared with ==, so every field not set below must keep its
        // newEntityControl value.
        Control expected = newEntityControl();
        expected.inUseMarker = InUseMarker::Released; // released until the main window opens it
        expected.registerTitle = "Acme 'Best' Pty";
        expected.commencementDate = "01/07/2025";
        // For a new entity the current period is the same as the financial year entered.
        expected.yearStartDate = expected.currentPeriodStart = "01/07/2025";
        expected.yearEndDate = expected.currentPeriodEnd = "30/06/2026";
        expected.entityLuxuryLimit = 69674;
        QVERIFY(f.readControl("Acme") == expected);
    }

    void registerTypeSetsTheDefaultBook() {
        Fixture f;
        Control stored = f.sampleControl();
        stored.registerType = RegisterType::Tax;
        // A tax register is stored with the book default, to show that opening the window corrects
        // it.
        stored.defaultBook = Book::BookValue;
        f.makeEntity("Types", stored);
        f.openForEdit("Types");
        auto window = f.showWindow();
        QVERIFY(window);
        // Opening applies the rule: a tax register reports tax.
        QCOMPARE(window->control().defaultBook, Book::Tax);

        struct Step {
            int choice;
            const char* type;
            const char* book;
        };
        // Choosing Book sets the book default to B. Tax & Book ("O") leaves whichever default came
        // before, B in the second step and T in the fourth, while Tax sets T.
        const Step steps[] = {{1, "B", "B"}, {2, "O", "B"}, {0, "T", "T"}, {2, "O", "T"}};
        for (const Step& step : steps) {
            chooseRegisterType(window.get(), step.choice);
            QCOMPARE(window->control().registerType, *parseCode<RegisterType>(step.type));
            QCOMPARE(window->control().defaultBook, *parseCode<Book>(step.book));
        }
    }

    void changingTheCommencementDateOfAnEntityWithAssetsAsks() {
        Fixture f;
        // Three recorded assets make the commencement date guarded.
        f.makeEntity("Assets", f.sampleControl(), 3);
        f.openForEdit("Assets");
        auto window = f.showWindow();
        QVERIFY(window);
        auto* field = child<QLineEdit>(window.get(), "commencementDate");

        // Entering the field warns, with a beep.
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(f.messages.saw(
            "Are you sure that you want to edit the Commencement Date\nDoing so will invalidate "
            "all written down values that you entered when setting up Vardelin"));
        QCOMPARE(f.messages.beeps, 1);

        const std::string question =
            "WARNING: The commencement date should not be changed after assets have been added. "
            "Are you sure that you want to change it?";
        f.messages.shown.clear();
        // The question about the change is answered No.
        f.messages.answers = {false};
        field->selectAll();
        QTest::keyClicks(field, "01/07/2024");
        QTest::keyClick(field, Qt::Key_Tab);
        // The question is asked with No as the preselected answer.
        QVERIFY(f.messages.askedWithNoPreselected(question));
        // After No the field shows the stored 01/07/2025 again and the window's control is
        // unchanged.
        QCOMPARE(field->text(), QString("01/07/2025"));
        QCOMPARE(window->control().commencementDate, std::string("01/07/2025"));

        f.messages.answers = {true};
        // Answering Yes keeps the new date, and OK then writes it to disk.
        typeAndLeave(window.get(), "commencementDate", "01/07/2024");
        QCOMPARE(window->control().commencementDate, std::string("01/07/2024"));
        click(window.get(), "okButton");
        QCOMPARE(f.readControl("Assets").commencementDate, std::string("01/07/2024"));
    }

    void editedDetailsAreSavedMarkedInUse() {
        Fixture f;
        f.makeEntity("Edit", f.sampleControl());
        f.openForEdit("Edit");
        auto window = f.showWindow();
        QVERIFY(window);
        // In edit mode the code cannot be changed, OK is enabled at once and the focus starts on
        // the register title.
        QVERIFY(!child<QLineEdit>(window.get(), "entityCode")->isVisible());
        QVERIFY(child<QPushButton>(window.get(), "okButton")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window.get(), "registerTitle"));

        typeAndLeave(window.get(), "registerTitle", "Say \"Hi\"");
        // Quotes are turned into apostrophes in the GL depreciation field too, giving "6'100".
        typeAndLeave(window.get(), "glDepreciation", "6\"100");
        typeAndLeave(window.get(), "luxuryLimit", "57581");
        typeAndLeave(window.get(), "yearStartDate", "01/07/2026");
        typeAndLeave(window.get(), "yearEndDate", "30/06/2027");
        auto* active = child<QCheckBox>(window.get(), "costCentresActive");
        auto* button = child<QPushButton>(window.get(), "costCentresButton");
        // The cost-centre button stays disabled until cost centres are marked active.
        QVERIFY(!button->isEnabled());
        active->click();
        QVERIFY(button->isEnabled());
        click(window.get(), "okButton");
        QCOMPARE(window->result(), int(QDialog::Accepted));

        Control saved = f.readControl("Edit");
        // A saved edit is marked InUse, whereas a newly created entity is left Released.
        QCOMPARE(saved.inUseMarker, InUseMarker::InUse);
        QCOMPARE(saved.registerTitle, std::string("Say 'Hi'"));
        QCOMPARE(saved.glDepreciation, std::string("6'100"));
        // The limit is stored as a number, so it is compared with 57581.0.
        QCOMPARE(saved.entityLuxuryLimit, 57581.0);
        QCOMPARE(saved.costCentresActive, YesNo::Yes);
        QCOMPARE(saved.currentPeriodStart, std::string("01/07/2026"));
        QCOMPARE(saved.currentPeriodEnd, std::string("30/06/2027"));
    }

    // Another running copy at work on the entity: the save is refused with
    // error 70, the window stays and the control file is left as it was.
    void anEditWaitsForAnotherCopyHoldingTheEntity() {
        Fixture f;
        f.makeEntity("Held", f.sampleControl());
        f.openForEdit("Held");
        // A write lock taken on the same folder and code stands for the other running copy.
        EntityLock other;
        QVERIFY(
            other.acquire(fileops::folderOf(f.state.entity.files.recordFile), "Held", Access::write)
                .ok());
        auto window = f.showWindow();
        QVERIFY(window);
        typeAndLeave(window.get(), "registerTitle", "Changed");
        click(window.get(), "okButton");
        QVERIFY(window->isVisible());
        // The disk still holds the sample title after the refused save.
        QCOMPARE(f.readControl("Held").registerTitle, std::string("Sample Pty Ltd"));
        QVERIFY2(!f.messages.shown.empty() && f.messages.shown.back().kind == MessageKind::Error,
                 f.messages.transcript().c_str());

        other.release();
        // Once the lock is released, pressing OK again in the same window saves and closes it.
        click(window.get(), "okButton");
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(f.readControl("Held").registerTitle, std::string("Changed"));
    }

    void onlyOkOrCancelLeave() {
        Fixture f;
        f.makeEntity("Stay", f.sampleControl());
        f.openForEdit("Stay");
        auto window = f.showWindow();
        QVERIFY(window);
        // Closing the window any other way is refused: close() returns false and the window stays
        // open.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(f.messages.transcript(),
                 std::string("You Must Exit by choosing OK or Cancel\nFrom The Edit Form"));
        QCOMPARE(f.messages.shown.back().kind, MessageKind::Error);

        // Esc in a field is Cancel, which asks before typed changes are lost:
        // No stays with them, Yes leaves and nothing is written.
        typeAndLeave(window.get(), "registerTitle", "Changed");
        f.messages.answers = {false};
        QTest::keyClick(child<QLineEdit>(window.get(), "taxFileNumber"), Qt::Key_Escape);
        // The question names the entity code in capitals, "STAY" for "Stay".
        QVERIFY(f.messages.askedWithNoPreselected("Discard the changes to STAY?"));
        QVERIFY(window->isVisible());
        QCOMPARE(child<QLineEdit>(window.get(), "registerTitle")->text(), QString("Changed"));
        f.messages.answers = {true};
        QTest::keyClick(child<QLineEdit>(window.get(), "taxFileNumber"), Qt::Key_Escape);
        // Yes closes the window as rejected without writing the typed title.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QCOMPARE(f.readControl("Stay").registerTitle, std::string("Sample Pty Ltd"));
    }

    void cancelWithNothingTypedLeavesWithoutAQuestion() {
        Fixture f;
        f.makeEntity("Calm", f.sampleControl());
        f.openForEdit("Calm");
        auto window = f.showWindow();
        QVERIFY(window);
        // With no typed changes, Cancel closes at once and shows no message.
        click(window.get(), "cancelButton");
        QVERIFY(!window->isVisible());
        QVERIFY2(f.messages.shown.empty(), f.messages.transcript().c_str());
    }

    void theServiceWordRevealsTheRecordCount_data() {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<bool>("revealed");
        // Only "Zebrax" is configured and revealing. With nothing configured, typing "Zebrax"
        // reveals nothing, and "Zebra1" typed exactly still reveals nothing.
        QTest::newRow("configured") << "Zebrax" << true;
        QTest::newRow("not configured") << "" << false;
        QTest::newRow("not six letters") << "Zebra1" << false;
    }
    void theServiceWordRevealsTheRecordCount() {
        QFETCH(QString, configured);
        QFETCH(bool, revealed);
        Fixture f;
        // The profile key is written only for the rows that configure a word.
        if (!configured.isEmpty())
            f.state.profile.setString("VARDELIN", "serviceword", configured.toStdString());
        f.makeEntity("Count", f.sampleControl(), 3);
        f.openForEdit("Count");
        auto window = f.showWindow();
        QVERIFY(window);
        auto* password = child<QLineEdit>(window.get(), "password");
        auto* count = child<QLineEdit>(window.get(), "recordCount");
        // The record count field is hidden until the word is recognised.
        QVERIFY(!count->isVisible());
        password->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(password, configured.isEmpty() ? "Zebrax" : configured);
        QCOMPARE(count->isVisible(), revealed);
        if (!revealed) {
            // When nothing is revealed, the typed text remains the entity password in the window's
            // control.
            QCOMPARE(window->control().entityPassword, password->text().toStdString());
            return;
        }
        // On recognition the password field is emptied and the focus moves to the record count.
        QVERIFY(password->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), count);
        QCOMPARE(count->text(), QString("3"));
        QTest::keyClicks(count, "12");
        // The result is 12, not 312, so the typed digits replace the 3 that was shown.
        QCOMPARE(window->control().recordCount, 12);
    }

    void theGridsEditTheWindowsFields() {
        Fixture f;
        f.makeEntity("Grid", f.sampleControl());
        f.openForEdit("Grid");
        auto window = f.showWindow();
        QVERIFY(window);
        // Marking cost centres active enables the button that opens their grid.
        child<QCheckBox>(window.get(), "costCentresActive")->click();
        bool opened =
            withModal([&] { child<QPushButton>(window.get(), "costCentresButton")->click(); },
                      [&](QWidget* modal) {
                          auto* grid = qobject_cast<DescriptionGridWindow*>(modal);
                          QVERIFY(grid);
                          QCOMPARE(grid->objectName(), QString("costCentreGridWindow"));
                          QCOMPARE(grid->windowTitle(), QString("Enter Cost Centre Descriptions"));
                          // Row 1, column 1 is the description of the second cost centre.
                          grid->grid()->setCurrentCell(1, 1);
                          grid->grid()->editItem(grid->grid()->item(1, 1));
                          // The open cell's editor, whether or not the focus has reached it.
                          auto* editor = grid->grid()->viewport()->findChild<QLineEdit*>();
                          QVERIFY(editor);
                          editor->clear();
                          QTest::keyClicks(editor, "North \"Depot\"");
                          // Esc keeps what was typed and leaves the grid.
                          QTest::keyClick(editor, Qt::Key_Escape);
                      });
        QVERIFY(opened);
        // The grid writes straight into the entity window's control, at index 1 and with
        // apostrophes for the quotes.
        QCOMPARE(window->control().costCentreName[1], std::string("North 'Depot'"));
        click(window.get(), "okButton");
        // OK then saves the grid's change along with the rest of the control.
        QCOMPARE(f.readControl("Grid").costCentreName[1], std::string("North 'Depot'"));
    }
};

// QTEST_MAIN creates the application and runs each private slot, feeding a slot the rows from its
// _data slot.
QTEST_MAIN(EntityWindowTest)
#include "entity_window_test.moc"
