// The bulk-change windows driven as a user would: the code, classification
// and cost-centre ranges limiting a change, the valuation date's refusals,
// and a run stopped part way keeping whole assets only.
#include "ui/changes/change_class_window.h"
#include "ui/changes/change_method_window.h"
#include "ui/changes/reposition_window.h"
#include "ui/shell/main_window.h"

#include "../assets/asset_register.h"
#include "app_state_fixture.h"
#include "assets/bulk_changes.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// A QLineEdit has its text selected first, so the typed value replaces it. Other widgets, such as
// combo boxes, receive the keys without a selection.
void typeInto(QWidget* field, const QString& value) {
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    QTest::keyClicks(field, value);
}

// Tabbing out of the focused widget triggers the field's on-leave check. processEvents lets that
// check and any message run before the next assertion.
void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

QString label(QWidget* window, const char* name) {
    return child<QLabel>(window, name)->text();
}

// Builds a register asset with the given classification and cost centre, both narrowed to the
// record's 16-bit fields.
Asset placed(const std::string& code, int classification, int costCentre) {
    Asset a = registerAsset(code, "Item " + code);
    a.classificationNo = static_cast<std::int16_t>(classification);
    a.costCentreNo = static_cast<std::int16_t>(costCentre);
    return a;
}

} // namespace

class BulkChangeWindowsTest : public AppStateFixture {
    Q_OBJECT

    template <class W> std::unique_ptr<W> open() {
        auto w = std::make_unique<W>(*state, messages);
        w->show();
        [&] { QVERIFY(QTest::qWaitForWindowActive(w.get())); }();
        return w;
    }

private slots:
    // Only the asset inside the code range, classification 1 and cost
    // centre 1 gets the new rate and type.
    void changeMethodKeepsToItsRanges() {
        // Only D passes every range. A is before the From code B, B is classification 2, C is cost
        // centre 2, and E is after the To code D. Setting both To boxes to index 0 limits the
        // change to classification 1 and cost centre 1.
        QVERIFY(makeRegister(*state, {placed("A", 1, 1), placed("B", 2, 1), placed("C", 1, 2),
                                      placed("D", 1, 1), placed("E", 1, 1)}));
        std::vector<Asset> before;
        // Record numbers are 1-based and follow the order the assets were given.
        for (int recordNo = 1; recordNo <= 5; ++recordNo)
            before.push_back(recordAt(state->entity, recordNo));
        auto w = open<ChangeMethodWindow>();
        QCOMPARE(w->windowTitle(), QString("Change Asset Parameters"));
        QCOMPARE(child<QLineEdit>(w.get(), "rate")->text(), QString("30"));
        QVERIFY(child<QRadioButton>(w.get(), "diminishingValue")->isChecked());
        QVERIFY(!child<QGroupBox>(w.get(), "iterationFrame")->isVisible());
        auto* toClass = child<QComboBox>(w.get(), "toClass");
        QCOMPARE(toClass->count(), 20);
        QCOMPARE(toClass->currentIndex(), 19);
        QCOMPARE(child<QComboBox>(w.get(), "toCostCentre")->count(), 100);
        QCOMPARE(label(w.get(), "fromAssetEnd"), QString("FIRST"));

        typeInto(child<QLineEdit>(w.get(), "rate"), "15");
        typeInto(child<QComboBox>(w.get(), "fromAsset"), "B");
        tab();
        QCOMPARE(label(w.get(), "fromAssetEnd"), QString("B"));
        toClass->setCurrentIndex(0);
        child<QComboBox>(w.get(), "toCostCentre")->setCurrentIndex(0);
        // Accept by its accelerator, the To code typed but its box not left.
        auto* to = child<QComboBox>(w.get(), "toAsset");
        typeInto(to, "D");
        // Alt+A presses Accept while focus is still in the To box. This shows the typed To code is
        // used even though the box was never left.
        QTest::keyClick(to, Qt::Key_A, Qt::AltModifier);
        // QTRY_COMPARE polls while processing events until the status reads Finished or the
        // timeout expires.
        QTRY_COMPARE(label(w.get(), "statusPanel"), QString("Finished"));
        QCOMPARE(label(w.get(), "toAssetEnd"), QString("D"));

        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QVERIFY(child<QGroupBox>(w.get(), "iterationFrame")->isVisible());
        QVERIFY(!child<QPushButton>(w.get(), "acceptButton")->isEnabled());
        QVERIFY(child<QComboBox>(w.get(), "fromAsset")->currentText().isEmpty());
        for (int recordNo = 1; recordNo <= 5; ++recordNo) {
            const Asset a = recordAt(state->entity, recordNo);
            const Asset& was = before[static_cast<std::size_t>(recordNo - 1)];
            // Every asset outside the ranges must compare equal to its whole record from before
            // the run.
            if (a.assetCode != "D") {
                QCOMPARE(a, was);
                continue;
            }
            QCOMPARE(a.taxRate, 15.0f);
            QCOMPARE(a.bookRate, 15.0f);
            QCOMPARE(a.taxMethod, Method::DiminishingValue);
            QCOMPARE(a.bookMethod, Method::DiminishingValue);
        }
    }

    // The valuation date is checked on leaving it (inside the year) and on
    // Accept (after the year start); each refusal keeps the focus there.
    void repositionRefusesTheYearStartAndDatesOutsideTheYear() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Sedan")}));
        const Asset before = recordAt(state->entity, 1);
        auto w = open<RepositionWindow>();
        QCOMPARE(w->windowTitle(), QString("Change Aquistion Parameters"));
        auto* date = child<QLineEdit>(w.get(), "valuationDate");
        // The date starts at the year start. Accept pressed at once is refused with exactly one
        // message, and the focus goes to the date.
        QCOMPARE(date->text(), QString("01/07/2025"));
        QCOMPARE(label(w.get(), "statusPanel"), QString("Reposition Asset Costs"));
        child<QPushButton>(w.get(), "acceptButton")->click();
        QCOMPARE(messages.transcript(), std::string("Date Must be later than Year Start Date"));
        QCOMPARE(QApplication::focusWidget(), date);
        // 1/7/2026 lies outside the financial year. The focus is checked with QTRY because it may
        // return to the field only after queued events.
        typeInto(date, "1/7/2026");
        tab();
        QVERIFY(messages.saw("Date Must be in Nominated Financial Year"));
        QTRY_COMPARE(QApplication::focusWidget(), date);
        // A one-digit day and a two-digit year are expanded to 02/07/2025 on leaving the field.
        // Leaving it alone writes nothing to the record; only Accept does.
        typeInto(date, "2/7/25");
        tab();
        QCOMPARE(date->text(), QString("02/07/2025"));
        QCOMPARE(recordAt(state->entity, 1), before);
        messages.shown.clear();
        child<QPushButton>(w.get(), "acceptButton")->click();
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QCOMPARE(recordAt(state->entity, 1).acquisitionDate, std::string("02/07/2025"));
    }

    void aCodeLongerThanEightCharactersIsRefused() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Sedan")}));
        auto w = open<ChangeClassWindow>();
        auto* from = child<QComboBox>(w.get(), "fromAsset");
        // Nine characters is one over the eight allowed, so the From end label stays at FIRST.
        typeInto(from, "123456789");
        tab();
        QCOMPARE(messages.transcript(), std::string(kCodeTooLongForRange));
        QTRY_COMPARE(QApplication::focusWidget(), from);
        QCOMPARE(label(w.get(), "fromAssetEnd"), QString("FIRST"));
    }

    // Exit during the run stops it before the next asset: the assets changed
    // so far keep the change, the rest are untouched, the window says how
    // many and closes.
    void exitPartWayKeepsWholeAssets() {
        std::vector<Asset> assets;
        // All nine assets start in classification 3. Index 2 of the original box selects 3 and
        // index 6 of the new box selects 7, as the checks below confirm.
        for (int i = 0; i < 9; ++i) assets.push_back(placed("A" + std::to_string(i), 3, 1));
        QVERIFY(makeRegister(*state, assets));
        auto w = open<ChangeClassWindow>();
        QCOMPARE(w->windowTitle(), QString("Globally Change Classifications"));
        child<QComboBox>(w.get(), "originalClass")->setCurrentIndex(2);
        child<QComboBox>(w.get(), "newClass")->setCurrentIndex(6);
        auto* exit = child<QPushButton>(w.get(), "exitButton");
        // The zero-delay shot queues the Exit click. It only runs once the Accept run processes
        // events, which the checks below show happens after the first asset.
        QTimer::singleShot(0, exit, [exit] { exit->click(); });
        child<QPushButton>(w.get(), "acceptButton")->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(messages.transcript(), bulkStoppedText(1));
        QCOMPARE(recordAt(state->entity, 1).classificationNo, 7);
        for (int recordNo = 2; recordNo <= 9; ++recordNo)
            QCOMPARE(recordAt(state->entity, recordNo).classificationNo, 3);
        // The index order and record numbers are unchanged by a classification change.
        QCOMPARE(indexListing(state->entity),
                 QString("A0 1, A1 2, A2 3, A3 4, A4 5, A5 6, A6 7, A7 8, A8 9"));
    }

    // The main window's items open the windows their captions name.
    void theMainWindowOpensEachWindow() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Sedan")}));
        MainWindow main(*state, messages);
        // Each menu caption is paired with the window title it should open.
        const std::pair<const char*, const char*> items[] = {
            {"&Change Commencement Date", "Change Commencement Date"},
            {"C&hange Method", "Change Asset Parameters"},
            {"Change &Ledger Details", "Change Aquistion Parameters"},
            {"Change Cl&assification", "Globally Change Classifications"}};
        for (const auto& [caption, title] : items) {
            QAction* action = nullptr;
            for (QAction* a : main.findChildren<QAction*>())
                if (a->text() == caption) action = a;
            QVERIFY2(action && action->isEnabled(), caption);
            QVERIFY(withModal([&] { action->trigger(); },
                              [&](QWidget* window) {
                                  QCOMPARE(window->windowTitle(), QString(title));
                                  child<QPushButton>(window, "exitButton")->click();
                              }));
        }
        // Closes the main window, which was never run modally.
        main.reject();
    }
};

QTEST_MAIN(BulkChangeWindowsTest)
#include "bulk_change_windows_test.moc"
