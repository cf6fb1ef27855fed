// The New Year, New Period and Change Commencement Date windows driven as a
// user would: the proposals, the refusals on leaving a field, the main
// window's details after a change, and a commencement run stopped part way.
#include "ui/changes/commencement_window.h"
#include "ui/changes/new_period_window.h"
#include "ui/changes/new_year_window.h"
#include "ui/shell/main_window.h"

#include "../assets/asset_register.h"
#include "app_state_fixture.h"
#include "assets/period_changes.h"
#include "test_support.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

QString text(QWidget* window, const char* name) {
    if (auto* edit = window->findChild<QLineEdit*>(name)) return edit->text();
    return child<QLabel>(window, name)->text();
}

void retype(QWidget* window, const char* name, const QString& value) {
    auto* field = child<QLineEdit>(window, name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, value);
}

void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// Held since 1 July 2020 at prime cost 10 % of 1000 in both books, with the
// WDVs entered at the commencement date 1 July 2023.
Asset heldAsset(const std::string& code, double taxWdv, double bookWdv) {
    Asset a = registerAsset(code, "Held " + code, "01/07/2020");
    a.bookDepreciationDate = a.acquisitionDate;
    a.taxCost = a.bookCost = 1000;
    a.taxRate = a.bookRate = 10;
    a.taxMethod = a.bookMethod = Method::PrimeCost;
    a.taxOriginalWdv = taxWdv;
    a.bookOriginalWdv = bookWdv;
    return a;
}

} // namespace

class PeriodWindowsTest : public AppStateFixture {
    Q_OBJECT

    Control stored() {
        Entity other(state->settings);
        other.entityCode = state->entity.entityCode;
        other.setFileNames();
        [&] { QVERIFY(other.GetControl().ok()); }();
        return other.control;
    }

    void setYear(const std::string& start, const std::string& end) {
        Control& c = state->entity.control;
        c.yearStartDate = c.currentPeriodStart = start;
        c.yearEndDate = c.currentPeriodEnd = end;
        QVERIFY(state->entity.PutControl().ok());
    }

private slots:
    // From the main window: one calendar year on, 29 February becoming
    // 28 February; Yes sets the year and the period and the details follow.
    void newYearProposesAYearOnAndTheDetailsFollow() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Sedan")}));
        setYear("01/03/2023", "29/02/2024");
        MainWindow main(*state, messages);
        QVERIFY(withModal([&] { item(&main, "New &Year")->trigger(); },
                          [&](QWidget* w) {
                              QCOMPARE(w->windowTitle(), QString("New Year"));
                              QCOMPARE(text(w, "newStart"), QString("01/03/2024"));
                              QCOMPARE(text(w, "newEnd"), QString("28/02/2025"));
                              messages.answers = {true};
                              child<QPushButton>(w, "acceptButton")->click();
                          }));
        QVERIFY(messages.askedWithNoPreselected(kYearQuestion));
        QCOMPARE(text(&main, "yearStart"), QString("01/03/2024"));
        QCOMPARE(text(&main, "yearEnd"), QString("28/02/2025"));
        const Control c = stored();
        QCOMPARE(c.currentPeriodStart, std::string("01/03/2024"));
        QCOMPARE(c.currentPeriodEnd, std::string("28/02/2025"));
        main.reject();
    }

    // A bad date keeps the focus with its warning; a good one is shown in
    // full; closing other than by the buttons is refused; No changes nothing.
    void newYearFieldsAndClosing() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Sedan")}));
        NewYearWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        retype(&w, "newStart", "31/02/2026");
        tab();
        QVERIFY(messages.saw("Invalid Start Date"));
        QCOMPARE(messages.shown.back().kind, MessageKind::Warning);
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "newStart"));
        retype(&w, "newStart", "1/7/26");
        tab();
        QCOMPARE(text(&w, "newStart"), QString("01/07/2026"));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "newEnd"));

        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(messages.shown.back().text, std::string(kExitByOkOrCancel));
        QCOMPARE(messages.shown.back().kind, MessageKind::Error);

        messages.answers = {false};
        child<QPushButton>(&w, "acceptButton")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(stored().yearStartDate, std::string("01/07/2025"));
    }

    // A period outside the year is refused on leaving each field; one inside
    // it is stored after Yes.
    void newPeriodStaysInsideTheYear() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Sedan")}));
        NewPeriodWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(text(&w, "newStart"), QString("01/07/2025"));
        QCOMPARE(text(&w, "newEnd"), QString("30/06/2026"));
        retype(&w, "newStart", "30/06/2025");
        tab();
        QVERIFY(messages.saw("Period Start Date before Year Start Date"));
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "newStart"));
        retype(&w, "newStart", "01/08/2025");
        tab();
        retype(&w, "newEnd", "01/07/2026");
        tab();
        QVERIFY(messages.saw("Period End Date After Year End Date"));
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "newEnd"));
        retype(&w, "newEnd", "31/08/2025");
        messages.answers = {true};
        child<QPushButton>(&w, "acceptButton")->click();
        QVERIFY(messages.askedWithNoPreselected(kPeriodQuestion));
        QVERIFY(!w.isVisible());
        const Control c = stored();
        QCOMPARE(c.currentPeriodStart, std::string("01/08/2025"));
        QCOMPARE(c.currentPeriodEnd, std::string("31/08/2025"));
        QCOMPARE(c.yearStartDate, std::string("01/07/2025"));
    }

    void newYearAndMonthNeedAssets() {
        QVERIFY(makeRegister(*state, {}));
        MainWindow main(*state, messages);
        for (const char* caption : {"New &Year", "New &Month"}) {
            messages.shown.clear();
            item(&main, caption)->trigger();
            QCOMPARE(messages.transcript(), std::string("No Assets in Register"));
        }
        main.reject();
    }

    // Both books of an "O" register carry their entered WDV forward to the
    // new date: two years of prime cost 10 % less.
    void commencementChangeCarriesBothBooksForward() {
        QVERIFY(makeRegister(*state, {heldAsset("A", 700, 600), heldAsset("B", 650, 700)}));
        QCOMPARE(state->entity.control.registerType, RegisterType::TaxAndBook);
        CommencementWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(text(&w, "commencement"), QString("01/07/2023"));
        QCOMPARE(text(&w, "newDate"), QString("01/07/2025"));
        QCOMPARE(text(&w, "statusPanel"), QString("Change Commencement Date"));
        retype(&w, "newDate", "2/7/2025");
        tab();
        QVERIFY(messages.saw(kCommencementAfterYearStart));
        QTRY_COMPARE(QApplication::focusWidget(), child<QLineEdit>(&w, "newDate"));
        retype(&w, "newDate", "1/7/25");
        tab();
        QCOMPARE(text(&w, "newDate"), QString("01/07/2025"));
        QTRY_COMPARE(QApplication::focusWidget(), child<QPushButton>(&w, "okButton"));
        child<QPushButton>(&w, "okButton")->click();
        QCOMPARE(text(&w, "statusPanel"), QString("FINISHED"));
        QCOMPARE(text(&w, "commencement"), QString("01/07/2025"));
        // Two years of 100 off each entered WDV (the entity rounds to dollars).
        const Asset a = recordAt(state->entity, 1);
        const Asset b = recordAt(state->entity, 2);
        QCOMPARE(a.taxOriginalWdv, 500.0);
        QCOMPARE(a.bookOriginalWdv, 400.0);
        QCOMPARE(b.taxOriginalWdv, 450.0);
        QCOMPARE(b.bookOriginalWdv, 500.0);
        QCOMPARE(stored().commencementDate, std::string("01/07/2025"));
        QVERIFY2(messages.shown.size() == 1, messages.transcript().c_str());
    }

    // Exit during the run stops it before the next asset: every record and
    // the control file are as they were, the window says so and closes.
    void exitPartWayLeavesTheRegisterAsItWas() {
        std::vector<Asset> assets;
        for (int i = 0; i < 20; ++i) assets.push_back(heldAsset("A" + std::to_string(i), 700, 600));
        QVERIFY(makeRegister(*state, assets));
        const std::string recordsBefore =
            vardelin::test::readFileBytes(state->entity.files.recordFile);
        CommencementWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* exit = child<QPushButton>(&w, "exitButton");
        QTimer::singleShot(0, exit, [exit] { exit->click(); });
        child<QPushButton>(&w, "okButton")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(vardelin::test::readFileBytes(state->entity.files.recordFile), recordsBefore);
        QCOMPARE(stored().commencementDate, std::string("01/07/2023"));
        QCOMPARE(state->entity.control.commencementDate, std::string("01/07/2023"));
        QVERIFY(messages.saw(commencementStoppedText(state->entity.control)));
    }
};

QTEST_MAIN(PeriodWindowsTest)
#include "period_windows_test.moc"
