// The search parameters window: the items and mode typed stay for the run,
// whichever way the window is left; Clear empties them.
#include "ui/assets/search_window.h"

#include "app_state_fixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

QRadioButton* mode(QWidget* window, const char* name) {
    return window->findChild<QRadioButton*>(name);
}

// Types into the current cell (the first key opens it) and presses Enter.
void typeCell(const QString& text) {
    for (QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class SearchWindowTest : public AppStateFixture {
    Q_OBJECT

private slots:
    void itemsAndModeStayForTheRun() {
        {
            SearchWindow w(*state);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto* grid = w.findChild<QTableWidget*>("grid");
            QCOMPARE(grid->rowCount(), 10);
            QVERIFY(mode(&w, "anyItemsExist")->isChecked()); // nothing stored yet
            typeCell("forklift");
            typeCell("Depot");
            QCOMPARE(grid->currentRow(), 2);
            QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier); // "A&ll Items Exist"
            QTRY_VERIFY(mode(&w, "allItemsExist")->isChecked());
            QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier); // "&Accept"
            QTRY_VERIFY(!w.isVisible());
        }
        QCOMPARE(state->search.items[0], std::string("forklift"));
        QCOMPARE(state->search.items[1], std::string("Depot"));
        QCOMPARE(state->search.mode, SearchMode::AllItemsExist);

        // Shown again as left; Escape in an open cell keeps what it holds.
        {
            SearchWindow w(*state);
            w.show();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto* grid = w.findChild<QTableWidget*>("grid");
            QCOMPARE(grid->item(1, 0)->text(), QString("Depot"));
            QVERIFY(mode(&w, "allItemsExist")->isChecked());
            grid->setCurrentCell(2, 0);
            QTest::keyClick(&w, Qt::Key_N, Qt::AltModifier); // "&No Items Exist"
            QTRY_VERIFY(mode(&w, "noItemsExist")->isChecked());
            grid->setFocus();
            for (QChar c : QString("crane"))
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!w.isVisible());
        }
        QCOMPARE(state->search.items[2], std::string("crane"));
        QCOMPARE(state->search.mode, SearchMode::NoItemsExist);

        // Clear: no items, "Any", the focus on the grid.
        SearchWindow w(*state);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(state->search.mode, SearchMode::AnyItemsExist);
        for (const std::string& item : state->search.items) QVERIFY(item.empty());
        QCOMPARE(state->search.mode, SearchMode::AnyItemsExist);
        QVERIFY(mode(&w, "anyItemsExist")->isChecked());
        auto* grid = w.findChild<QTableWidget*>("grid");
        QCOMPARE(QApplication::focusWidget(), grid);
        QVERIFY(grid->item(0, 0)->text().isEmpty());
    }
};

QTEST_MAIN(SearchWindowTest)
#include "search_window_test.moc"
