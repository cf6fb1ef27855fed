// The disposal window: choosing an asset, the date checks, the flag Accept
// stores, and the unsell.
#include "ui/assets/disposal_window.h"

#include "app_state_fixture.h"
#include "asset_register.h"
#include "foundation/text.h"
#include "widget_lookup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Record numbers of the two assets makeAcme writes, in its order.
constexpr int kCar = 1;
constexpr int kDesk = 2;

// Moves the focus to the field before typing, so the Enter sent later by pressEnter reaches this
// field.
void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
}

// Sends Enter to whichever widget holds the focus, so each press follows the window's own moves of
// the focus rather than a fixed widget.
void pressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class DisposalWindowTest : public AppStateFixture {
    Q_OBJECT

    std::unique_ptr<DisposalWindow> window;
    QComboBox* code = nullptr;
    QLineEdit* date = nullptr;
    QLineEdit* price = nullptr;
    QCheckBox* box = nullptr;
    QPushButton* accept = nullptr;
    QPushButton* unsell = nullptr;

    // Looks up every control by object name, then waits until the window is active so the keys
    // sent later reach it.
    void open() {
        window = std::make_unique<DisposalWindow>(*state, messages);
        code = child<QComboBox>(window.get(), "code");
        date = child<QLineEdit>(window.get(), "saleDate");
        price = child<QLineEdit>(window.get(), "salePrice");
        box = child<QCheckBox>(window.get(), "balancingCharge");
        accept = child<QPushButton>(window.get(), "acceptButton");
        unsell = child<QPushButton>(window.get(), "unsellButton");
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Types the code and presses Enter, which leaves the box for the date.
    void choose(const QString& assetCode) {
        typeInto(code, assetCode);
        pressEnter();
        QApplication::processEvents();
    }

    // Writes a sale straight into the stored record without going through the window. This sets up
    // an asset that is already sold before the window opens.
    void sell(int recordNo, const std::string& saleDate, float salePrice, SaleFlag flag) {
        Asset a = recordAt(state->entity, recordNo);
        a.saleDate = saleDate;
        a.salePrice = salePrice;
        a.saleFlag = flag;
        QVERIFY(state->entity.PutRecord(recordNo, a).ok());
    }

    // The state the window returns to after a save or an unsell: every field empty, the box
    // unticked and both buttons disabled.
    void verifyCleared() {
        QVERIFY(code->currentText().isEmpty());
        QVERIFY(child<QLabel>(window.get(), "description")->text().isEmpty());
        QVERIFY(date->text().isEmpty());
        QVERIFY(price->text().isEmpty());
        QVERIFY(!box->isChecked());
        QVERIFY(!accept->isEnabled());
        QVERIFY(!unsell->isEnabled());
    }

    // CAR becomes record 1 and DESK record 2, matching kCar and kDesk.
    bool makeAcme() {
        return makeRegister(*state, {registerAsset("CAR", "Sedan"), registerAsset("DESK", "Desk")});
    }

private slots:

    // Typed with the keys a user presses, Enter moving code, date, price and
    // then to Accept; ticking the box first stores "Y", else Accept stores "N".
    void acceptStoresTheSaleWithTheFlagOfTheBox_data() {
        // Each row runs the test once. The flag is carried as an int and compared as an int
        // against the stored SaleFlag.
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("flag");
        QTest::newRow("box left alone") << false << int(SaleFlag::Sold);
        QTest::newRow("box ticked first") << true << int(SaleFlag::SoldWithCharge);
    }
    void acceptStoresTheSaleWithTheFlagOfTheBox() {
        QFETCH(bool, tick);
        QFETCH(int, flag);
        QVERIFY(makeAcme());
        open();
        QVERIFY(!accept->isEnabled());
        choose("CAR");
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(child<QLabel>(window.get(), "description")->text(), QString("Sedan"));
        QVERIFY(accept->isEnabled());
        QVERIFY(!unsell->isEnabled());
        // An unsold asset shows a price of 0. The selectAll below makes the typed price replace
        // it.
        QCOMPARE(price->text(), QString("0"));
        if (tick) {
            // Alt+B ticks the box while the date still holds the focus. QTRY waits until the tick
            // shows.
            QTest::keyClick(date, Qt::Key_B, Qt::AltModifier);
            QTRY_VERIFY(box->isChecked());
        }
        typeInto(date, "3/2/26");
        pressEnter();
        // On Enter the short date 3/2/26 is written out in full: day and month get two digits and
        // 26 becomes 2026.
        QCOMPARE(date->text(), QString("03/02/2026"));
        QCOMPARE(QApplication::focusWidget(), price);
        price->selectAll();
        QTest::keyClicks(price, "12500.50");
        pressEnter();
        QCOMPARE(QApplication::focusWidget(), accept);
        pressEnter();
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());

        const Asset stored = recordAt(state->entity, kCar);
        QCOMPARE(int(stored.saleFlag), flag);
        QCOMPARE(stored.saleDate, std::string("03/02/2026"));
        // The typed "12500.50" is stored as the float 12500.5.
        QCOMPARE(stored.salePrice, 12500.5f);
        // DESK is untouched: only the chosen record is written.
        QCOMPARE(int(recordAt(state->entity, kDesk).saleFlag), int(SaleFlag::NotSold));
        verifyCleared();
        // The window stays open for the next asset after a save.
        QVERIFY(window->isVisible());
    }

    // A stored sale is shown as it was typed; one question takes it back and
    // writes the record.
    void unsellClearsTheSaleAfterOneQuestion() {
        QVERIFY(makeAcme());
        // CAR is sold beforehand with the charge flag, so the window must show the box ticked and
        // enable Unsell.
        sell(kCar, "03/02/2026", 12500.5f, SaleFlag::SoldWithCharge);
        open();
        // Picked from the list: the first row in key order.
        QTest::keyClick(code, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(code->view()->isVisible());
        QTest::keyClick(code->view(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), date);
        QCOMPARE(code->currentText(), QString("CAR"));
        QCOMPARE(date->text(), QString("03/02/2026"));
        // The stored 12500.5 is shown with two decimals.
        QCOMPARE(price->text(), QString("12500.50"));
        QVERIFY(box->isChecked());
        QVERIFY(unsell->isEnabled());

        QTest::mouseClick(unsell, Qt::LeftButton); // answered No
        // With No, the record keeps its flag and Unsell stays available.
        QCOMPARE(int(recordAt(state->entity, kCar).saleFlag), int(SaleFlag::SoldWithCharge));
        QVERIFY(unsell->isEnabled());

        // Cleared so that the count below covers only the second click.
        messages.shown.clear();
        messages.answers = {true};
        QTest::mouseClick(unsell, Qt::LeftButton);
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text,
                 std::string("Are you sure that you want to Unsell this Asset?"));
        QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
        // The question has No preselected.
        QVERIFY(messages.shown[0].defaultNo);
        const Asset stored = recordAt(state->entity, kCar);
        QVERIFY(isBlank(stored.saleDate));
        QCOMPARE(stored.salePrice, 0.0f);
        QCOMPARE(int(stored.saleFlag), int(SaleFlag::NotSold));
        verifyCleared();
    }

    // A refused date keeps the focus and is never written, by Enter or Accept.
    void refusedDatesKeepTheFocus_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        // One date falls before CAR's acquisition date; the other names a day February does not
        // have.
        QTest::newRow("before acquisition") << "30/06/2023"
                                            << "Sale Date before Acquisition Date";
        QTest::newRow("no such day") << "31/02/2026"
                                     << "Invalid Date Date";
    }
    void refusedDatesKeepTheFocus() {
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QVERIFY(makeAcme());
        open();
        choose("CAR");
        typeInto(date, typed);
        pressEnter();
        QApplication::processEvents();
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, warning.toStdString());
        QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
        QCOMPARE(QApplication::focusWidget(), date);
        // A refused date stays exactly as typed and is not reformatted.
        QCOMPARE(date->text(), typed);

        QTest::keyClick(date, Qt::Key_A, Qt::AltModifier); // Accept by its shortcut
        // Accept is refused with a second warning and the date is not stored. QTRY allows for the
        // shortcut being handled after the key event.
        QTRY_COMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(QApplication::focusWidget(), date);
        QVERIFY(isBlank(recordAt(state->entity, kCar).saleDate));
        QVERIFY(accept->isEnabled());
    }

    void aCodeNotThereIsNamedAndCleared() {
        QVERIFY(makeAcme());
        open();
        choose("VAN");
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, std::string("Code VAN Does NOT Exist"));
        QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
        // The warning comes with exactly one beep.
        QCOMPARE(messages.beeps, 1);
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), code);
        QVERIFY(code->currentText().isEmpty());
        QVERIFY(!accept->isEnabled());
    }

    // Within a run the window comes back at the size and place it was left.
    void reopensWhereItWasLeft() {
        QVERIFY(makeAcme());
        open();
        // Both the place and the size are moved off their defaults, so a window that merely
        // reopened at its defaults could not match by chance.
        const QRect left(window->pos() + QPoint(37, 23), window->size() + QSize(60, 10));
        window->setGeometry(left);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // open builds a new window object, so the geometry it matches must have been kept outside
        // the closed window.
        open();
        QCOMPARE(window->geometry(), left);
    }

    void escapeExits() {
        QVERIFY(makeAcme());
        open();
        choose("CAR");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        // Escape with nothing typed asks nothing and writes nothing.
        QCOMPARE(int(recordAt(state->entity, kCar).saleFlag), int(SaleFlag::NotSold));
    }

    void leavingWithATypedSaleAsksFirst() {
        QVERIFY(makeAcme());
        open();
        choose("CAR");
        typeInto(date, "3/2/26");
        // Another asset would be shown over the sale typed: asked, No keeps it.
        messages.answers = {false};
        // Empties the box so that choose types DESK on its own instead of adding to CAR.
        code->setEditText("");
        choose("DESK");
        QVERIFY(messages.askedWithNoPreselected("Discard the changes to CAR?"));
        QCOMPARE(code->currentText(), QString("CAR"));
        QCOMPARE(date->text(), QString("03/02/2026"));
        messages.shown.clear();
        messages.answers = {false};
        // Escape asks the same question. With No the window stays open and the typed sale stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(messages.askedWithNoPreselected("Discard the changes to CAR?"));
        QVERIFY(window->isVisible());
        QCOMPARE(date->text(), QString("03/02/2026"));
        // Yes discards the typed sale. Exit then closes the window without writing the record.
        messages.answers = {true};
        click(window.get(), "exitButton");
        QVERIFY(!window->isVisible());
        QCOMPARE(int(recordAt(state->entity, kCar).saleFlag), int(SaleFlag::NotSold));
    }

    // The year ends 30/06/2026: a later sale would not show in its reports.
    void aSaleAfterThePeriodIsSavedOnlyWhenConfirmed() {
        QVERIFY(makeAcme());
        open();
        // The first pass answers No and the second Yes. After the No, the window is closed (Yes to
        // discarding the typed date) and reopened, so the Yes pass starts with no edits pending.
        for (bool yes : {false, true}) {
            choose("CAR");
            typeInto(date, "1/7/26");
            pressEnter();
            messages.answers = {yes};
            QTest::mouseClick(accept, Qt::LeftButton);
            QVERIFY(messages.askedWithNoPreselected(
                "The Disposal Date 01/07/2026 is after the end of the current period, 30/06/2026."
                "\nThe reports of this period will show the asset as held.\n\nSave the sale?"));
            const Asset stored = recordAt(state->entity, kCar);
            // Trimmed before the compare, so a blank stored date compares as empty.
            QCOMPARE(QString::fromStdString(trim(stored.saleDate)),
                     QString(yes ? "01/07/2026" : ""));
            if (!yes) {
                QCOMPARE(QApplication::focusWidget(), date); // still there to be mended
                QCOMPARE(date->text(), QString("01/07/2026"));
                messages.answers = {true};
                window->reject();
                open();
            }
        }
    }

    void aNegativeSalePriceIsRefused() {
        QVERIFY(makeAcme());
        open();
        choose("CAR");
        typeInto(date, "3/2/26");
        pressEnter();
        price->selectAll();
        // selectAll makes "-5" replace the shown 0 instead of being added to it.
        QTest::keyClicks(price, "-5");
        QTest::mouseClick(accept, Qt::LeftButton);
        QVERIFY2(messages.saw("Sale Price cannot be below 0"), messages.transcript().c_str());
        // The focus goes back to the price to be mended, and the record keeps NotSold.
        QCOMPARE(QApplication::focusWidget(), price);
        QCOMPARE(int(recordAt(state->entity, kCar).saleFlag), int(SaleFlag::NotSold));
    }
};

// QTEST_MAIN runs each private slot as a test, and each _data slot feeds the test of the same
// name. The moc include serves the Q_OBJECT class declared in this file.
QTEST_MAIN(DisposalWindowTest)
#include "disposal_window_test.moc"
