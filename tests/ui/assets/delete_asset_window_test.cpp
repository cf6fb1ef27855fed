// The delete window: the look-up, the question, the record-removing delete
// and the checks that keep index and records together.
#include "ui/assets/delete_asset_window.h"

#include "app_state_fixture.h"
#include "asset_register.h"
#include "store/system_check.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Reads the whole file as raw bytes so a test can compare it before and after. A file that cannot
// be opened reads as the non-empty marker "<missing>", so a missing file never looks like an empty
// one.
QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each slot runs against the state and message recorder inherited from AppStateFixture, and builds
// its own register before opening the window.
class DeleteAssetWindowTest : public AppStateFixture {
    Q_OBJECT

    std::unique_ptr<DeleteAssetWindow> window;
    QComboBox* code = nullptr;

    // Writes the assets in the listed order, so CAR is record 1, DESK 2, LATHE 3 and VAN 4. The
    // index listings checked below rely on these numbers.
    bool makeAcme() {
        return makeRegister(*state, {registerAsset("CAR", "Sedan"), registerAsset("DESK", "Desk"),
                                     registerAsset("LATHE", "Lathe"), registerAsset("VAN", "Van")});
    }

    // Builds a fresh window each time, replacing any earlier one. The window must open with the
    // focus already in the code box. A failed QVERIFY here returns only from this helper, not from
    // the calling test.
    void open() {
        window = std::make_unique<DeleteAssetWindow>(*state, messages);
        code = window->findChild<QComboBox*>("code");
        QVERIFY(code);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), code);
    }

    // Types the code and presses Enter, which leaves the box for "&Exit".
    void enterCode(const QString& assetCode) {
        QTest::keyClicks(code, assetCode);
        QTest::keyClick(code, Qt::Key_Return);
        // Lets whatever the window does in answer to Enter (the question, the delete, the return
        // of the focus) finish before the caller checks the result.
        QApplication::processEvents();
    }

    // Passes only when the check call succeeds, no problem is flagged and the status text equals
    // kSystemCheckOk. When a problem is flagged, that status text is printed as the failure
    // message.
    void verifySystemCheckOk() {
        SystemTestResult result;
        QVERIFY(runSystemTest(state->entity, result).ok());
        QVERIFY2(!result.problem, result.statusText.c_str());
        QCOMPARE(result.statusText, std::string(kSystemCheckOk));
    }

private slots:
    // The last record only loses its key; a middle one takes the last
    // record's place. Each time the box is emptied and keeps the focus.
    void deletingTheLastAndAMiddleRecord() {
        QVERIFY(makeAcme());
        open();
        QCOMPARE(window->findChild<QGroupBox*>("entityFrame")->title(), QString("Entity - ACME"));
        QCOMPARE(window->findChild<QLabel*>("registerTitle")->text(), QString("Acme Pty Ltd"));

        // One Yes for each of the two deletes that follow.
        messages.answers = {true, true};
        enterCode("VAN");
        QVERIFY2(messages.askedWithNoPreselected("Delete Code VAN from Index"),
                 messages.transcript().c_str());
        QCOMPARE(messages.shown.back().kind, MessageKind::Question);
        // VAN was record 4, the last one, so only its key goes: the count drops from 4 to 3 and
        // the other numbers stay as they were.
        QCOMPARE(state->entity.control.recordCount, 3);
        QCOMPARE(indexListing(state->entity), QString("CAR 1, DESK 2, LATHE 3"));
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(code->currentText().isEmpty());

        // DESK is record 2 and is not the last. LATHE, then the last record at 3, moves into
        // record 2, so the index reads "CAR 1, LATHE 2".
        enterCode("DESK");
        // Exactly one more message, the second question, and nothing else was shown.
        QCOMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(state->entity.control.recordCount, 2);
        QCOMPARE(indexListing(state->entity), QString("CAR 1, LATHE 2"));
        QCOMPARE(recordAt(state->entity, 2).description, std::string("Lathe"));
        QCOMPARE(QApplication::focusWidget(), code);

        QTest::keyClick(code, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(messages.shown.size(), size_t(2)); // the counts agree on closing
        // After a delete and a move, the system check still finds index and records agreeing.
        verifySystemCheckOk();
    }

    void answeringNoChangesNothing() {
        QVERIFY(makeAcme());
        // Both files are copied byte for byte before the window opens. No answer is queued, so the
        // question gets a No, and the copies prove that nothing was written.
        const QByteArray records = fileBytes(state->entity.files.recordFile);
        const QByteArray index = fileBytes(state->entity.files.indexFile);
        open();
        enterCode("DESK");
        QVERIFY(messages.askedWithNoPreselected("Delete Code DESK from Index"));
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(code->currentText().isEmpty());
        // Closes the window through reject, so any close-time work runs before the files are
        // compared.
        window->reject();
        QCOMPARE(fileBytes(state->entity.files.recordFile), records);
        QCOMPARE(fileBytes(state->entity.files.indexFile), index);
        QCOMPARE(state->entity.control.recordCount, 4);
    }

    void aCodeNotThereIsNamedAndNothingAsked() {
        QVERIFY(makeAcme());
        open();
        // TRUCK is none of the four codes, so a single warning and one beep are expected.
        enterCode("TRUCK");
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, std::string("Code TRUCK Does NOT Exist"));
        QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
        QCOMPARE(messages.beeps, 1);
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(code->currentText().isEmpty());
        QCOMPARE(state->entity.control.recordCount, 4);
    }

    // A key that leads to another asset's record is never deleted: the index
    // is rebuilt from what the records hold and nothing is asked.
    void aDamagedIndexIsRebuiltNotDeletedFrom() {
        QVERIFY(makeAcme());
        // Overwrites record 2 with BENCH while the index still maps DESK to 2, so DESK's key now
        // leads to another asset's record.
        QVERIFY(state->entity.PutRecord(2, registerAsset("BENCH", "Bench")).ok());
        open();
        enterCode("DESK");
        QVERIFY2(messages.saw("Index Corrupted\nRe-Index"), messages.transcript().c_str());
        QCOMPARE(messages.shown[0].kind, MessageKind::Error);
        QVERIFY(!messages.saw("Delete Code DESK from Index"));
        // The rebuilt index takes its keys from the records: BENCH appears at 2, DESK is gone, and
        // the count stays 4.
        QCOMPARE(indexListing(state->entity), QString("CAR 1, VAN 4, BENCH 2, LATHE 3"));
        QCOMPARE(state->entity.control.recordCount, 4);
    }

    // Closing finds an index that counts other records than the control file
    // and rebuilds it.
    void closingRebuildsAnIndexThatCountsOtherwise() {
        QVERIFY(makeAcme());
        open();
        {
            // Opens the index outside the window. The block scope destroys this KeyIndex before
            // reject runs.
            KeyIndex index(state->entity.indexFile(), state->settings.keyCodes);
            QVERIFY(index.getTreeControl().ok());
            // Sets the index's next record number to 9 while the control file counts 4, which
            // gives closing a mismatch to find.
            index.nextRecordNo = 9;
            QVERIFY(index.putTreeControl().ok());
        }
        messages.inputs = {"4"}; // the rebuild asks for the number of records
        // Closing shows the Information warning, then rebuilds, taking "4" as the record count.
        // After that the system check passes.
        window->reject();
        QVERIFY2(messages.saw("Warning: Index and record Numbers Differ\n"
                              "You will need to ReBuild Index"),
                 messages.transcript().c_str());
        QCOMPARE(messages.shown[0].kind, MessageKind::Information);
        verifySystemCheckOk();
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. The moc include is
// needed because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DeleteAssetWindowTest)
#include "delete_asset_window_test.moc"
