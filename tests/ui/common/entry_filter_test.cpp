// The key filters of entry fields and the check on leaving a field.
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace vardelin;
using namespace vardelin::ui;

// Each slot builds its own plain QLineEdit widgets, so nothing is shared between slots; the filter
// and the leave check are tried on bare fields, not on program windows.
class EntryFilterTest : public QObject {
    Q_OBJECT
private slots:
    void filtersTypedKeys_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each row types one string into a fresh field in one mode and names what should be left
        // in it; in Text mode every character typed is kept.
        QTest::newRow("text keeps all") << int(KeyFilterMode::Text) << "a1/.-x"
                                        << "a1/.-x";
        // A whole number keeps the minus sign and digits only: "-12.5a" loses the point and the
        // letter and leaves "-125".
        QTest::newRow("whole number") << int(KeyFilterMode::WholeNumber) << "-12.5a"
                                      << "-125";
        QTest::newRow("decimal") << int(KeyFilterMode::Decimal) << "-12.5a/"
                                 << "-12.5";
        // Dates keep digits and slashes: in "01/07-2024x" the hyphen and the x are dropped, giving
        // "01/072024".
        QTest::newRow("date") << int(KeyFilterMode::Date) << "01/07-2024x"
                              << "01/072024";
    }
    void filtersTypedKeys() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QLineEdit field;
        // The mode travels through the data table as an int and is cast back to KeyFilterMode
        // here.
        EntryFilter::install(&field, KeyFilterMode(mode));
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), kept);
    }

    void enterMovesToTheNamedField() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit;
        auto* skipped = new QLineEdit;
        auto* next = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(skipped);
        layout->addWidget(next);
        // skipped lies between first and next in the layout, so reaching next straight from first
        // shows the named field overriding the tab order.
        EntryFilter::install(first, KeyFilterMode::Text, next);
        EntryFilter::install(skipped, KeyFilterMode::Text);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
        // Without a named field, Enter goes on in the tab order.
        skipped->setFocus();
        QTest::keyClick(skipped, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
        // The Vista Enter option makes Enter a Tab: the tab order wins.
        EntryFilter::setEnterActsAsTab(true);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        // The switch is global, so it is turned off again before the comparison; a failing
        // QCOMPARE returns at once and would otherwise leave it on.
        EntryFilter::setEnterActsAsTab(false);
        QCOMPARE(QApplication::focusWidget(), skipped);
    }

    void aFailedLeaveCheckKeepsTheFocus() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* checked = new QLineEdit;
        auto* other = new QLineEdit;
        layout->addWidget(checked);
        layout->addWidget(other);
        int checks = 0;
        // The check counts its calls and passes only when the field holds exactly "ok", so it
        // fails while the field is empty.
        FieldLeave::install(checked, [&] {
            ++checks;
            return checked->text() == "ok";
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        checked->setFocus();
        // Moving the focus with a Tab reason stands for leaving the field; the focus may come back
        // only after further events, hence QTRY_COMPARE.
        other->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), checked);
        // One call shows that neither the refused move nor the return of the focus ran the check a
        // second time.
        QCOMPARE(checks, 1);
        checked->setText("ok");
        other->setFocus(Qt::TabFocusReason);
        // The short wait lets any queued return of the focus run before checking that it stayed on
        // other.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), other);
    }
};

QTEST_MAIN(EntryFilterTest)
#include "entry_filter_test.moc"
