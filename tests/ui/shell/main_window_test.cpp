// The main entity window: loading marks the entity in use and checks its
// index; closing releases it.
#include "ui/shell/main_window.h"

#include "app_state_fixture.h"
#include "store/asset_protocols.h"
#include "store/control.h"
#include "store/entity.h"
#include "store/entity_session.h"
#include "store/key_index.h"
#include "test_support.h"
#include "ui/common/app_state.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::readFileBytes;

namespace {

QAction* findAction(QWidget* window, const QString& caption) {
    // Matches the full caption, & mnemonics included, and returns the first match or null.
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == caption) return a;
    return nullptr;
}

// The object name of the modal window the action opens (closed at once), or "".
QString windowOpenedBy(QAction* action) {
    QString opened;
    // If the action opens no modal, the name stays empty. A modal that does open is closed at
    // once, so the caller can go on.
    withModal([&] { action->trigger(); },
              [&](QWidget* modal) {
                  opened = modal->objectName();
                  modal->close();
              });
    return opened;
}

QString label(QWidget* window, const char* name) {
    auto* l = window->findChild<QLabel*>(name);
    return l ? l->text() : QString("<none>");
}

const char* const kDiffers =
    "Warning: Index and record Numbers Differ\nYou will need to ReBuild Index";

} // namespace

class MainWindowTest : public AppStateFixture {
    Q_OBJECT

    std::string controlFile() const { return env->programFolder() + "CONacme.DAM"; }
    // Bytes 1 to 3 of the control file hold the in-use marker: "XGB" while the window holds the
    // entity, "RGB" once it is released.
    std::string marker() const { return readFileBytes(controlFile()).substr(1, 3); }

    void makeEntity(const std::string& optionalData = "N") {
        // The title and year come from the sample control. optionalData is the profile-style "N"
        // or "Y", converted to YesNo.
        Control c = vardelin::test::sampleYearControl({.title = "Acme Pty Ltd"});
        c.optionalDataInput = codeFromText<YesNo>(optionalData);
        // A separate Entity creates the files, so state->entity is still closed when the test
        // starts.
        Entity maker(state->settings);
        QVERIFY(createEntity(maker, "acme", c).ok());
    }

    // Writes records straight into the record file and counts them in the
    // control file, leaving the index as it was.
    void writeRecordsBehindTheIndex(int count) {
        Entity e(state->settings);
        e.entityCode = "acme";
        e.setFileNames();
        QVERIFY(e.openEntityFiles().ok());
        QVERIFY(e.GetControl().ok());
        // Records are numbered from 1 with codes A1, A2 and so on. Only the record file and the
        // control count change, so the index's count no longer matches.
        for (int n = 1; n <= count; ++n) {
            Asset a;
            a.assetCode = "A" + std::to_string(n);
            a.description = "Asset";
            QVERIFY(e.PutRecord(n, a).ok());
        }
        e.control.recordCount = count;
        QVERIFY(e.PutControl().ok());
    }

    // What the open-entity window leaves behind before the main window shows.
    void chooseEntity() {
        // Messages from opening the entity go to a separate sink, so the test's messages hold only
        // what the main window shows.
        ScriptedMessages quiet;
        QVERIFY(openEntityForWork(state->entity, "acme", "", quiet).ok());
    }

    KeyIndex treeControl() {
        KeyIndex index(state->entity.indexFile(), state->settings.keyCodes);
        // QVERIFY returns on failure, which would not compile in a function returning KeyIndex, so
        // it runs inside a void lambda.
        [&] { QVERIFY(index.getTreeControl().ok()); }();
        return index;
    }

private slots:
    void loadingMarksInUseAndClosingReleases() {
        makeEntity();
        chooseEntity();
        {
            MainWindow w(*state, messages);
            QCOMPARE(w.windowTitle(), QString("VARDELIN"));
            QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
            // Constructing the window is enough to write the in-use marker.
            QCOMPARE(marker(), std::string("XGB"));
            QVERIFY(state->entity.entityOpen);
            // One spelling of the code: capitals, as the open window lists it.
            QCOMPARE(label(&w, "entity"), QString("ACME"));
            QCOMPARE(label(&w, "name"), QString("Acme Pty Ltd"));
            QCOMPARE(label(&w, "totalAssets"), QString("0"));
            // The year dates come from the sample control and are shown day first.
            QCOMPARE(label(&w, "yearStart"), QString("01/07/2025"));
            QCOMPARE(label(&w, "yearEnd"), QString("30/06/2026"));
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(!w.isVisible());
            // Escape closes the window with the Closed result.
            QCOMPARE(w.result(), int(MainWindow::Closed));
        }
        // Once the window is gone, the marker reads released and the entity is no longer open.
        QCOMPARE(marker(), std::string("RGB"));
        QVERIFY(!state->entity.entityOpen);
    }

    void commandsOfLaterWindowsArePresentButDisabled() {
        makeEntity();
        chooseEntity();
        MainWindow w(*state, messages);
        const std::set<QString> working = {"&Add/Edit Asset",
                                           "Add Assets",
                                           "&Disposal of Asset",
                                           "Sell Asset",
                                           "&Edit Entity Details",
                                           "&Update CPI Table",
                                           "Re-Build &Index",
                                           "Compress Record &File",
                                           "&System Check",
                                           "New &Year",
                                           "New &Month",
                                           "&Change Commencement Date",
                                           "C&hange Method",
                                           "Change &Ledger Details",
                                           "Change Cl&assification",
                                           "De&preciation Calc Analysis",
                                           "&Reports",
                                           "&Depreciation Schedule",
                                           "&Journal Entries",
                                           "&Asset Movement Report",
                                           "&Capital Gains Report",
                                           "L&ist Assets",
                                           "&List Asset Ledgers in Work Area",
                                           "Default Report &Options",
                                           "Print Reports",
                                           "E&xport Data",
                                           "Impor&t Assets",
                                           "E&mail Data",
                                           "&Backup Entity",
                                           "Du&plicate Entity",
                                           "&Rename Entity",
                                           "Save",
                                           "&Exit",
                                           "Exit"};
        // With optionalDataInput "N", the Other Details Report is present but disabled.
        const QStringList later = {"&Other Details Report"}; // optionalDataInput "N"
        for (const QString& caption : working) {
            QAction* a = findAction(&w, caption);
            QVERIFY2(a && a->isEnabled(), qPrintable(caption));
        }
        for (const QString& caption : later) {
            QAction* a = findAction(&w, caption);
            QVERIFY2(a && !a->isEnabled(), qPrintable(caption));
        }
        // A menu with a working item is enabled.
        QVERIFY(findAction(&w, "New &Period")->isEnabled());
        QVERIFY(findAction(&w, "&Utilities")->isEnabled());
    }

    void theOtherDetailsReportFollowsOptionalDataInput() {
        Control c = newEntityControl();
        c.optionalDataInput = YesNo::No;
        // Availability depends only on the control's optionalDataInput.
        QVERIFY(!otherDetailsReportAvailable(c));
        c.optionalDataInput = YesNo::Yes;
        QVERIFY(otherDetailsReportAvailable(c));
    }

    void differingCountsWarnAndRebuild() {
        makeEntity();
        writeRecordsBehindTheIndex(2);
        chooseEntity();
        // The rebuild prompt asks for the record count and gets 2, the number written behind the
        // index.
        messages.inputs = {"2"}; // the rebuild asks for the right number of records
        MainWindow w(*state, messages);
        QVERIFY2(messages.saw(kDiffers), messages.transcript().c_str());
        QCOMPARE(messages.shown.front().kind, MessageKind::Information);
        // The warning is first, as Information; the second message is the rebuild's prompt.
        QVERIFY(messages.shown.size() >= 2);
        QVERIFY(messages.shown[1].text.ends_with("Enter Correct Number"));
        KeyIndex index = treeControl();
        // After the rebuild, both keys are in the index and the next record number is the count
        // plus one: 2 + 1 = 3.
        QCOMPARE(index.nextRecordNo, 3);
        QCOMPARE(index.keyCount, 2);
        // The total label shows the rebuilt count, not the index's old one.
        QCOMPARE(label(&w, "totalAssets"), QString("2"));
    }

    void switchingTheCodeWidthRebuildsWithoutAsking() {
        makeEntity();
        writeRecordsBehindTheIndex(1);
        {
            // An index that agrees with the records, in the 8-bit form.
            Entity e(state->settings);
            e.entityCode = "acme";
            e.setFileNames();
            QVERIFY(e.openEntityFiles().ok());
            KeyIndex index(e.indexFile(), state->settings.keyCodes);
            QVERIFY(index.getTreeControl().ok());
            // nextRecordNo 2 agrees with the single record, so the only mismatch left is the code
            // width.
            index.nextRecordNo = 2;
            QVERIFY(index.putTreeControl().ok());
        }
        // The settings now use the seven-bit form, unlike the index on disk.
        state->settings.keyCodes = KeyCodeWidth::sevenBit();
        chooseEntity();
        MainWindow w(*state, messages);
        // No messages: the rebuild for the width change asks nothing.
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        KeyIndex index = treeControl();
        QCOMPARE(index.codeWidth, 2);
        const Result<KeySearch> searched = index.keySearch("A1");
        // A1 is found under the rebuilt index's new code width.
        QVERIFY(searched && *searched == KeySearch::Found);
    }

    void rebuildingFromTheMenuShowsTheNewCount() {
        makeEntity();
        chooseEntity();
        MainWindow w(*state, messages);
        Asset a;
        a.assetCode = "CAR1";
        a.description = "Sedan";
        // The record and count are written after the window opened, so only the menu rebuild
        // brings them into the index.
        QVERIFY(state->entity.PutRecord(1, a).ok());
        state->entity.control.recordCount = 1;
        QVERIFY(state->entity.PutControl().ok());
        // The rebuild prompt asks for the record count and is answered with 1.
        messages.inputs = {"1"};
        findAction(&w, "Re-Build &Index")->trigger();
        const Result<KeySearch> searched = treeControl().keySearch("CAR1");
        QVERIFY(searched && *searched == KeySearch::Found);
        // The total label is refreshed after the menu rebuild.
        QCOMPARE(label(&w, "totalAssets"), QString("1"));
    }

    // Each command that needs assets says so, with the stop icon, and opens
    // no window.
    void commandsWithoutAssetsAreRefused() {
        makeEntity();
        chooseEntity();
        MainWindow w(*state, messages);
        w.show();
        for (const char* caption :
             {"Compress Record &File", "&Disposal of Asset", "Sell Asset", "&Delete an Asset",
              "De&preciation Calc Analysis", "&Depreciation Schedule", "Print Reports",
              "&Journal Entries", "&Asset Movement Report", "&Capital Gains Report",
              "L&ist Assets"}) {
            // Messages are cleared on each pass, so each command must show exactly one message by
            // itself.
            messages.shown.clear();
            // The closing lambda only runs if a modal does open; withModal returning false shows
            // the command stopped first.
            const bool opened = withModal([&] { findAction(&w, caption)->trigger(); },
                                          [](QWidget* window) { window->close(); });
            QVERIFY2(!opened, caption);
            QCOMPARE(messages.shown.size(), size_t(1));
            QCOMPARE(messages.shown[0].text, std::string("No Assets in Register"));
            QCOMPARE(messages.shown[0].kind, MessageKind::Error);
        }
    }

    // The ledger listing and the default answers need no assets; a report
    // of a register with assets opens its selection window.
    void reportWindowsOpen() {
        // "Y" makes the Other Details Report available.
        makeEntity("Y");
        chooseEntity();
        MainWindow w(*state, messages);
        w.show();
        QVERIFY(findAction(&w, "&Other Details Report")->isEnabled());
        const std::pair<const char*, const char*> empty[] = {
            {"&List Asset Ledgers in Work Area", "LedgerSelectionWindow"},
            {"Default Report &Options", "DefaultAnswersWindow"}};
        for (const auto& [caption, window] : empty)
            QCOMPARE(windowOpenedBy(findAction(&w, caption)), QString(window));
        Asset a;
        a.assetCode = "CAR1";
        a.description = "Sedan";
        // Adding CAR1 after the window exists is enough for both print commands to open the
        // selection window.
        QVERIFY(addAsset(state->entity, a, messages).ok());
        for (const char* caption : {"Print Reports", "&Other Details Report"})
            QCOMPARE(windowOpenedBy(findAction(&w, caption)), QString("PrintSelectionWindow"));
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }

    // The total shown follows a delete made in the window it opens.
    void theAssetTotalFollowsTheDeleteWindow() {
        makeEntity();
        chooseEntity();
        MainWindow w(*state, messages);
        for (const char* code : {"CAR1", "VAN2"}) {
            Asset a;
            a.assetCode = code;
            a.description = "Vehicle";
            // Assets are added after the window is built. The label below still shows 0, because
            // the window has not re-read the count.
            QVERIFY(addAsset(state->entity, a, messages).ok());
        }
        w.show();
        QCOMPARE(label(&w, "totalAssets"), QString("0"));
        // The single Yes confirms the delete question.
        messages.answers = {true};
        const bool opened = withModal([&] { findAction(&w, "&Delete an Asset")->trigger(); },
                                      [&](QWidget* window) {
                                          QVERIFY(QTest::qWaitForWindowActive(window));
                                          auto* code = window->findChild<QComboBox*>("code");
                                          QTest::keyClicks(code, "CAR1");
                                          QTest::keyClick(code, Qt::Key_Return);
                                          // Processing events lets the delete finish before Escape
                                          // closes the window.
                                          QApplication::processEvents();
                                          QTest::keyClick(window, Qt::Key_Escape);
                                      });
        QVERIFY(opened);
        QVERIFY2(messages.saw("Delete Code CAR1 from Index"), messages.transcript().c_str());
        // Once the delete window closes, the total is re-read: two assets minus CAR1 leaves 1.
        QCOMPARE(label(&w, "totalAssets"), QString("1"));
    }

    void editEntityDetailsReleasesAndSaysSo() {
        makeEntity();
        chooseEntity();
        MainWindow w(*state, messages);
        w.show();
        findAction(&w, "&Edit Entity Details")->trigger();
        // The command hides the window with the EditEntity result and releases the entity, as
        // Escape does.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(MainWindow::EditEntity));
        QVERIFY(!state->entity.entityOpen);
        QCOMPARE(marker(), std::string("RGB"));
    }

    void anEntityAnotherCopyHoldsGivesTheLongError70() {
        makeEntity();
        Entity holder(state->settings);
        holder.entityCode = "acme";
        holder.setFileNames();
        // The holder opens the files first, so the window's own attempt to take the entity fails.
        QVERIFY(holder.openEntityFiles().ok());
        chooseEntity();
        // The control file is saved now, so the final check can show the window never wrote to it.
        const std::string before = readFileBytes(controlFile());
        {
            MainWindow w(*state, messages);
            QVERIFY2(!messages.shown.empty(), "no message");
            const std::string& text = messages.shown.front().text;
            QVERIFY2(text.starts_with("Error 70 - Disk Write Protected\nYou have probably already "
                                      "opened the current data file "),
                     text.c_str());
            QVERIFY(text.ends_with("your current access should be permitted."));
            QCOMPARE(messages.shown.front().kind, MessageKind::Error);
            QVERIFY(!state->entity.entityOpen);
            // The entity is not held, but its details are still read and shown.
            QCOMPARE(label(&w, "name"), QString("Acme Pty Ltd"));
            // Read-only: nothing in it can write over the other copy's work.
            QCOMPARE(w.windowTitle(), QString("VARDELIN - Read Only"));
            for (const char* writing :
                 {"&Add/Edit Asset", "Add Assets", "&Disposal of Asset", "Sell Asset",
                  "&Delete an Asset", "&Edit Entity Details", "&Update CPI Table",
                  "Re-Build &Index", "Compress Record &File", "New &Year", "New &Month",
                  "&Change Commencement Date", "C&hange Method", "Change &Ledger Details",
                  "Change Cl&assification", "&Backup Entity", "Save", "Du&plicate Entity",
                  "&Rename Entity"})
                QVERIFY2(!findAction(&w, writing)->isEnabled(), writing);
            // System Check is disabled as well, while Exit stays enabled so the window can still
            // be closed.
            QVERIFY(!findAction(&w, "&System Check")->isEnabled());
            QVERIFY(findAction(&w, "&Exit")->isEnabled());
        }
        // The window closed without touching the other copy's entity.
        QCOMPARE(readFileBytes(controlFile()), before);
    }

    // Two running copies: what one saved while the other held the entity is
    // kept when the holder closes; only the marker changes.
    void closingKeepsWhatWasSavedMeanwhile() {
        makeEntity();
        chooseEntity();
        {
            MainWindow w(*state, messages);
            QVERIFY(state->entity.entityOpen);
            Entity other(state->settings);
            other.entityCode = "acme";
            other.setFileNames();
            // A second Entity writes a new title while the window holds the entity, as another
            // running copy would.
            QVERIFY(other.GetControl().ok());
            other.control.registerTitle = "Renamed Pty Ltd";
            QVERIFY(other.PutControl().ok());
            // Rejecting closes the window; the scope's end then destroys it, which is where the
            // release is written.
            w.reject();
        }
        Entity reader(state->settings);
        reader.entityCode = "acme";
        reader.setFileNames();
        QVERIFY(reader.GetControl().ok());
        QCOMPARE(reader.control.registerTitle, std::string("Renamed Pty Ltd"));
        // The new title survives the close, so closing rewrites the marker only, not the control
        // record the window read earlier.
        QCOMPARE(reader.control.inUseMarker, InUseMarker::Released);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
