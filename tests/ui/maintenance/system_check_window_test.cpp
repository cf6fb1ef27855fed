// The system check window on the demonstration register: the counts test, the
// scan that finds and repairs a record whose code was changed behind the
// index, aborting a scan, and the key listing shown in the report display.
#include "ui/maintenance/system_check_window.h"

#include "app_state_fixture.h"
#include "demo/demo_register.h"
#include "foundation/text.h"
#include "store/entity_session.h"
#include "ui/common/help_window.h"
#include "ui/reports/display_window.h"
#include "ui/shell/main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cstdlib>
#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// The record number that every change in this file is made to.
constexpr int kChangedRecord = 3;
const char* const kRepairQuestion = "Make Record Code same as Index Code?";

// Gives "<no name>" when no label has that object name, so a missing label fails the comparison
// and names itself.
QString textOf(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Gives an empty list when no list widget has that name, the same result as an empty list.
QStringList linesOf(QWidget* window, const char* name) {
    QStringList lines;
    if (auto* list = window->findChild<QListWidget*>(name))
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

// Looks buttons up by object name, not by caption.
QPushButton* button(QWidget* window, const char* name) {
    return window->findChild<QPushButton*>(name);
}

} // namespace

class SystemCheckWindowTest : public AppStateFixture {
    Q_OBJECT

    std::unique_ptr<SystemCheckWindow> open() {
        auto window = std::make_unique<SystemCheckWindow>(*state, messages);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

    // On a failed read the code becomes "<unread>", so any comparison on it fails visibly.
    Asset record(int recordNo) {
        Asset asset;
        if (!state->entity.GetRecord(recordNo, asset).ok()) asset.assetCode = "<unread>";
        return asset;
    }

    // The record's code changed in the record file only; the index keeps the
    // old one. Returns the index's code.
    std::string changeCodeBehindIndex() {
        // The code is written only through the record, leaving the index alone; the trimmed old
        // code comes back, or "<unwritten>" when the write fails.
        Asset asset = record(kChangedRecord);
        const std::string indexCode = trim(asset.assetCode);
        asset.assetCode = "ZZTOP";
        if (!state->entity.PutRecord(kChangedRecord, asset).ok()) return "<unwritten>";
        return indexCode;
    }

    // What a later check, on the files opened afresh, says.
    std::string laterCheck() {
        // Files are closed first so runSystemTest opens them again and reads what is on disk, not
        // what the session holds; a failed run returns its status message.
        state->entity.closeFiles();
        SystemTestResult result;
        if (Status s = runSystemTest(state->entity, result); !s) return s.message;
        return result.statusText;
    }

private slots:
    // Everything agrees on the register as written; an asset without a
    // description is listed and makes it a problem.
    void runTestShowsTheCounts_data() {
        // Rows: the demonstration register untouched, record 3 with no description, and record 3
        // marked luxury with a zero limit.
        QTest::addColumn<bool>("blankDescription");
        QTest::addColumn<bool>("carWithoutLimit");
        QTest::newRow("demo as written") << false << false;
        QTest::newRow("one description blank") << true << false;
        QTest::newRow("a car stored without its limit") << false << true;
    }
    void runTestShowsTheCounts() {
        QFETCH(bool, blankDescription);
        QFETCH(bool, carWithoutLimit);
        openDemo();
        std::string blankCode;
        if (blankDescription) {
            Asset asset = record(kChangedRecord);
            blankCode = trim(asset.assetCode);
            asset.description.clear();
            QVERIFY(state->entity.PutRecord(kChangedRecord, asset).ok());
        }
        std::string carCode;
        // The luxury flag is set with a zero limit, which the test must list in the car limit
        // frame.
        if (carWithoutLimit) {
            Asset asset = record(kChangedRecord);
            carCode = trim(asset.assetCode);
            asset.luxuryFlag = YesNo::Yes;
            asset.luxuryLimit = 0;
            QVERIFY(state->entity.PutRecord(kChangedRecord, asset).ok());
        }
        auto window = open();
        QVERIFY(window);
        // Before a run the panel shows its heading, and the scan frame stays hidden.
        QCOMPARE(textOf(window.get(), "statusPanel"), QString("System Status Report"));
        QCOMPARE(textOf(window.get(), "indexVersion"), QString("Index Version  - 32 Bit"));
        QVERIFY(!window->findChild<QGroupBox*>("scanFrame")->isVisible());

        QTest::mouseClick(button(window.get(), "runTestButton"), Qt::LeftButton);
        const QString count = QString::number(state->entity.control.recordCount);
        // More than 20 records guards against all four counts agreeing only because the register
        // is empty.
        QVERIFY(state->entity.control.recordCount > 20);
        for (const char* box :
             {"indexCountIndex", "indexCountRecord", "recordCountIndex", "recordCountRecord"})
            QCOMPARE(textOf(window.get(), box), count);
        QCOMPARE(textOf(window.get(), "blankCodes"), QString("0"));
        QCOMPARE(textOf(window.get(), "blankDescriptions"), QString(blankDescription ? "1" : "0"));
        QCOMPARE(linesOf(window.get(), "blankDescriptionList"),
                 blankDescription ? QStringList{QString::fromStdString(blankCode)} : QStringList{});
        // The car limit frame shows only when a car was stored without its limit.
        QCOMPARE(window->findChild<QGroupBox*>("carLimitFrame")->isVisible(), carWithoutLimit);
        QCOMPARE(linesOf(window.get(), "carLimitList"),
                 carWithoutLimit ? QStringList{QString::fromStdString(carCode)} : QStringList{});
        // Either change turns the status into the problem text.
        QCOMPARE(textOf(window.get(), "statusPanel"),
                 QString(blankDescription || carWithoutLimit ? kProblemText : "System Check OK"));
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        // With VARDELIN_SHOTS set, the car row saves a picture of the window into that folder.
        if (const char* folder = std::getenv("VARDELIN_SHOTS"); folder && carWithoutLimit)
            window->grab().save(QString("%1/system_check_car.png").arg(folder));
    }

    // The scan asks about the changed record; Yes copies the index's code
    // into it for good, No leaves it and reports the problem.
    void scanFindsACodeChangedBehindTheIndex_data() {
        // Rows: Yes repairs the record, No leaves it changed.
        QTest::addColumn<bool>("repair");
        QTest::newRow("Yes repairs") << true;
        QTest::newRow("No leaves it") << false;
    }
    void scanFindsACodeChangedBehindTheIndex() {
        QFETCH(bool, repair);
        openDemo();
        const std::string indexCode = changeCodeBehindIndex();
        // A check before the window opens must already find the problem.
        QCOMPARE(QString::fromStdString(laterCheck()), QString(kProblemText));
        auto window = open();
        QVERIFY(window);
        // A single scripted answer for the one repair question.
        messages.answers = {repair};

        QTest::mouseClick(button(window.get(), "scanButton"), Qt::LeftButton);
        // Exactly one message must have been shown, the repair question, as a warning.
        QVERIFY2(messages.saw(kRepairQuestion), messages.transcript().c_str());
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
        QVERIFY(window->findChild<QGroupBox*>("scanFrame")->isVisible());
        QVERIFY(window->findChild<QListWidget*>("recordCodeList")->isVisible());
        const QString index = QString::fromStdString(indexCode);
        QCOMPARE(linesOf(window.get(), "indexCodeList"), QStringList{index});
        QCOMPARE(linesOf(window.get(), "recordNumberList"),
                 QStringList{QString::number(kChangedRecord)});
        // After Yes the record code list shows the index code, after No the changed code.
        QCOMPARE(linesOf(window.get(), "recordCodeList"),
                 QStringList{repair ? index : QString("ZZTOP")});
        QCOMPARE(textOf(window.get(), "mismatchWarning"), QString("Finished Scanning"));
        const QString count = QString::number(state->entity.control.recordCount);
        QCOMPARE(textOf(window.get(), "scanTotal"), count);
        QCOMPARE(textOf(window.get(), "totalRecords"), count);
        QVERIFY(!button(window.get(), "abortButton")->isEnabled());
        QCOMPARE(textOf(window.get(), "statusPanel"),
                 QString(repair ? "System Status Report" : kProblemText));
        // At least two beeps: one at the mismatch, one at the end of the scan.
        QVERIFY(messages.beeps >= 2); // the mismatch and the end

        // The record on disk and a fresh check afterwards must agree with the answer given.
        QCOMPARE(trim(record(kChangedRecord).assetCode), repair ? indexCode : "ZZTOP");
        // The window is closed before laterCheck closes the files.
        window.reset();
        QCOMPARE(QString::fromStdString(laterCheck()),
                 QString(repair ? "System Check OK" : kProblemText));
    }

    // Abort, or Esc (which also closes the window once the scan has stopped),
    // ends the scan before every key was seen; nothing was asked or written.
    void abortStopsTheScan_data() {
        // Rows: the Abort button, or Esc on the window.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Abort button") << false;
        QTest::newRow("Esc") << true;
    }
    void abortStopsTheScan() {
        QFETCH(bool, escape);
        openDemo();
        changeCodeBehindIndex();
        auto window = open();
        QVERIFY(window);
        SystemCheckWindow* shown = window.get();
        // Runs at the scan's first breath.
        QTimer::singleShot(0, shown, [shown, escape] {
            QVERIFY(shown->scanning());
            if (escape)
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                QTest::mouseClick(button(shown, "abortButton"), Qt::LeftButton);
        });
        QTest::mouseClick(button(shown, "scanButton"), Qt::LeftButton);
        // The scan stopped before reaching record 3's key, so no repair question came and the
        // record keeps its changed code.
        QVERIFY(!shown->scanning());
        QCOMPARE(textOf(shown, "mismatchWarning"), QString("Terminated"));
        QCOMPARE(textOf(shown, "statusPanel"), QString(kProblemText));
        QVERIFY2(!messages.saw(kRepairQuestion), messages.transcript().c_str());
        // Esc closes the window as well; Abort leaves it open.
        QCOMPARE(shown->isVisible(), !escape);
        QVERIFY(!button(shown, "abortButton")->isEnabled());
        QVERIFY(button(shown, "runTestButton")->isEnabled());
        QCOMPARE(trim(record(kChangedRecord).assetCode), std::string("ZZTOP"));
    }

    // The number of records is asked first; giving up shows nothing, a number
    // opens the key listing in the report display.
    void listKeysShowsTheKeyListing() {
        openDemo();
        auto window = open();
        QVERIFY(window);
        // No inputs are scripted, so the input box is given up and nothing else shows.
        QTest::mouseClick(button(window.get(), "listKeysButton"), Qt::LeftButton);
        QCOMPARE(messages.shown.size(), std::size_t(1)); // the input box, given up

        // "x" is no number, so it beeps and the box asks again; "5" then opens the listing.
        messages.inputs = {"x", "5"};
        bool display = false;
        QVERIFY(withModal(
            [&] { QTest::mouseClick(button(window.get(), "listKeysButton"), Qt::LeftButton); },
            [&](QWidget* modal) {
                // The modal must be the report display, which is closed at once.
                display = qobject_cast<DisplayWindow*>(modal) != nullptr;
                modal->close();
            }));
        QVERIFY(display);
        QCOMPARE(messages.beeps, 1); // the answer that was not a number
        // Both scripted inputs must have been used.
        QVERIFY(messages.inputs.empty());
    }

    // The notes of the window send the user to the help with F1.
    void f1OpensTheHelpOfTheWindow() {
        openDemo();
        auto window = open();
        QVERIFY(window);
        // F1 is pressed on a button inside the window, so the help must open for the window and
        // not for the button.
        QTest::keyClick(button(window.get(), "runTestButton"), Qt::Key_F1);
        QDialog* help = helpWindow();
        QVERIFY(help && help->isVisible());
        auto* browser = help->findChild<QTextBrowser*>();
        QVERIFY(browser);
        // The help page is checked by its file name alone.
        QCOMPARE(browser->source().fileName(), QString("system-check.html"));
        help->close();
    }

    // The main window's "&Utilities" item opens the window on its entity.
    void theMainWindowOpensIt() {
        // The register is opened for work without loading it, with messages going to the counted
        // sink.
        QVERIFY(writeDemoWorkDirectory(state->settings, state->settings.workDirectory).ok());
        QVERIFY(openEntityForWork(state->entity, kDemoEntityCode, "", messages).ok());
        MainWindow main(*state, messages);
        QAction* item = nullptr;
        // The action looked for is "&System Check"; the last match wins when more than one carries
        // that text.
        for (QAction* a : main.findChildren<QAction*>())
            if (a->text() == "&System Check") item = a;
        QVERIFY(item && item->isEnabled());
        QString status;
        QVERIFY(withModal([&] { item->trigger(); },
                          [&](QWidget* modal) {
                              QVERIFY(qobject_cast<SystemCheckWindow*>(modal));
                              // The test is run inside the modal and its status is kept for the
                              // check after the modal closes.
                              QTest::mouseClick(button(modal, "runTestButton"), Qt::LeftButton);
                              status = textOf(modal, "statusPanel");
                              // Esc closes the modal so withModal returns.
                              QTest::keyClick(modal, Qt::Key_Escape);
                          }));
        QCOMPARE(status, QString("System Check OK"));
        // The main window is closed before it leaves scope.
        main.reject();
    }
};

QTEST_MAIN(SystemCheckWindowTest)
#include "system_check_window_test.moc"
