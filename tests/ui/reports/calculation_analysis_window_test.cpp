// The calculation analysis window: its refusals (an unknown code, an invalid
// date, a period outside the year, no asset) with their messages and the
// focus; Display shows the analysis of the asset, book and period chosen, and
// File writes what the command line's report 7 writes for them.
#include "ui/reports/calculation_analysis_window.h"

#include "app_state_fixture.h"
#include "demo/demo_register.h"
#include "foundation/dates.h"
#include "report_cli.h"
#include "reports/calculation_analysis.h"
#include "reports/report_option_checks.h"
#include "test_support.h"
#include "ui/reports/display_window.h"
#include "ui/reports/report_text_area.h"
#include "ui/reports/text_file_chooser.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

QLineEdit* codeBox(QWidget* window) {
    // The code field is an editable combo box, so typing and reading go through its line edit.
    return child<QComboBox>(window, "code")->lineEdit();
}

} // namespace

class CalculationAnalysisWindowTest : public AppStateFixture {
    Q_OBJECT

    QString shifted(const std::string& date, int days) const {
        // Converts the date text to a day number, adds the signed shift, and converts back using
        // the settings' date format. A shift of -1 on the year start therefore gives the day
        // before the year.
        const auto& dates = state->settings.dates;
        return QString::fromStdString(dateFromDayNumber(dates, dayNumber(dates, date) + days));
    }

    // Clicks `button` and returns the lines of the display window it opens
    // (empty when none opens).
    QStringList displayed(CalculationAnalysisWindow& w) {
        // Stays empty when the click opens no modal dialog, which is how a refusal is detected.
        QStringList lines;
        withModal([&] { child<QPushButton>(&w, "displayButton")->click(); },
                  [&](QWidget* modal) {
                      auto* display = qobject_cast<DisplayWindow*>(modal);
                      QVERIFY(display);
                      lines = display->findChild<ReportTextArea*>()->lines();
                      // Rejecting closes the display, so `withModal` can return and the window
                      // under test stays open.
                      display->reject();
                  });
        return lines;
    }

private slots:
    void opensOnTheCurrentPeriodAndDefaultBook() {
        openDemo();
        CalculationAnalysisWindow w(*state, messages);
        // Dates and book default to the control record's current period and default book.
        QCOMPARE(w.windowTitle(), QString("Depreciation Calculation Analysis"));
        const Control& c = state->entity.control;
        QCOMPARE(child<QLineEdit>(&w, "fromDate")->text().toStdString(), c.currentPeriodStart);
        QCOMPARE(child<QLineEdit>(&w, "toDate")->text().toStdString(), c.currentPeriodEnd);
        QCOMPARE(child<QRadioButton>(&w, "taxOption")->isChecked(), c.defaultBook == Book::Tax);
        QVERIFY(!child<QGroupBox>(&w, "bookFrame")->isHidden()); // DEMO keeps both books
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }

    void refusalsKeepTheWindowWithTheFocusOnTheField_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("fromShift");   // days from the year's start
        QTest::addColumn<int>("toShift");     // days from the year's end
        QTest::addColumn<QString>("badDate"); // typed into To when given
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Shifts of -1 from the start or +1 from the end put one day outside the year. Both
        // refusals put the focus on From, whichever date is wrong. The malformed date with month
        // 31 is typed into To and keeps the focus there.
        QTest::newRow("unknown code") << "ZZZ999" << 0 << 0 << ""
                                      << "Code ZZZ999 Does NOT Exist"
                                      << "code";
        QTest::newRow("from before the year")
            << "PLT001" << -1 << 0 << "" << kDatesOutOfRange << "fromDate";
        QTest::newRow("to after the year")
            << "PLT001" << 0 << 1 << "" << kDatesOutOfRange << "fromDate";
        QTest::newRow("invalid date") << "PLT001" << 0 << 0 << "31/31/2026"
                                      << "Invalid Date"
                                      << "toDate";
        QTest::newRow("no asset") << "" << 0 << 0 << "" << kChooseAnAsset << "code";
    }
    void refusalsKeepTheWindowWithTheFocusOnTheField() {
        QFETCH(QString, code);
        QFETCH(int, fromShift);
        QFETCH(int, toShift);
        QFETCH(QString, badDate);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        openDemo();
        CalculationAnalysisWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const Control& c = state->entity.control;
        // The window is shown and active first, so the focus after the refusal can be checked.
        codeBox(&w)->setText(code);
        child<QLineEdit>(&w, "fromDate")->setText(shifted(c.yearStartDate, fromShift));
        child<QLineEdit>(&w, "toDate")
            ->setText(badDate.isEmpty() ? shifted(c.yearEndDate, toShift) : badDate);
        const QStringList shown = displayed(w);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join('\n')));
        QVERIFY2(messages.saw(message.toStdString()), messages.transcript().c_str());
        QCOMPARE(messages.shown.back().kind, MessageKind::Warning);
        // The code field is a combo box, so the expected focus target is the combo itself, not its
        // line edit.
        QWidget* expected = focus == "code" ? static_cast<QWidget*>(child<QComboBox>(&w, "code"))
                                            : child<QLineEdit>(&w, qPrintable(focus));
        QWidget* has = QApplication::focusWidget();
        // Focus may land on the combo's inner line edit, whose parent is the combo, so either
        // widget counts.
        QVERIFY2(has == expected || (has && has->parentWidget() == expected),
                 has ? qPrintable(has->objectName()) : "no focus");
        // An unknown code is cleared from the box. An empty code has nothing to clear.
        if (focus == "code" && !code.isEmpty()) QCOMPARE(codeBox(&w)->text(), QString());
    }

    void displayShowsTheAnalysisOfTheBookChosen() {
        openDemo();
        CalculationAnalysisWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        codeBox(&w)->setText("PLT001");
        // `bookOption` picks the book rather than the tax book, and the heading "BOOK
        // DEPRECIATION" confirms that choice.
        child<QRadioButton>(&w, "bookOption")->setChecked(true);
        const QString all = displayed(w).join('\n');
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QVERIFY2(all.contains("Depreciation Calculation Details"), qPrintable(all));
        QVERIFY2(all.contains("BOOK DEPRECIATION"), qPrintable(all));
        QVERIFY2(all.contains("    FILE DATA (code PLT001)"), qPrintable(all));
        QVERIFY2(all.contains("Forklift Toyota 8FG25 2.5t"), qPrintable(all));
        // After the display, the window's description label shows the chosen asset's description.
        QCOMPARE(child<QLabel>(&w, "description")->text(), QString("Forklift Toyota 8FG25 2.5t"));
        // The asset is offered again the next time the window opens.
        CalculationAnalysisWindow again(*state, messages);
        // The last asset analysed is kept in `state`, so a new window offers it again.
        QCOMPARE(codeBox(&again)->text(), QString("PLT001"));
    }

    void fileWritesTheCommandLinesAnalysis() {
        openDemo();
        CalculationAnalysisWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const Control& c = state->entity.control;
        // The period runs from 31 days after the year start to 30 days before the year end. It
        // lies inside the year, so no refusal occurs and non-default dates reach the report.
        const QString from = shifted(c.yearStartDate, 31);
        const QString to = shifted(c.yearEndDate, -30);
        codeBox(&w)->setText("MV001");
        child<QLineEdit>(&w, "fromDate")->setText(from);
        child<QLineEdit>(&w, "toDate")->setText(to);
        child<QRadioButton>(&w, "taxOption")->setChecked(true);
        const bool chose = withModal([&] { child<QPushButton>(&w, "fileButton")->click(); },
                                     [&](QWidget* modal) {
                                         // The File button opens a `TextFileChooser`. Accepting it
                                         // with `CALC.TXT` writes the analysis into the work
                                         // directory.
                                         auto* chooser = qobject_cast<TextFileChooser*>(modal);
                                         QVERIFY(chooser);
                                         chooser->selectFile("CALC.TXT");
                                         chooser->accept();
                                     });
        QVERIFY(chose);
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        const std::string dir = state->settings.workDirectory;
        const std::string written = vardelin::test::readFileBytes(dir + "CALC.TXT");
        state->entity.closeFiles(); // so that the command line may open it
        // The command line is run as report 7 with the same asset, the tax book "T" and the same
        // dates. Its output goes to `CLI.TXT` in the same directory.
        const std::string expected = cliReportBytes(
            *state,
            {kDemoEntityCode, "7", "--asset", "MV001", "--book", "T", "--from", from, "--to", to},
            QString::fromStdString(dir + "CLI.TXT"));
        QVERIFY(written.find("TAX DEPRECIATION") != std::string::npos);
        // The window's file must equal the command line's output byte for byte.
        QVERIFY(written == expected);
    }
};

// Builds `main` to run every private slot of this class in order.
QTEST_MAIN(CalculationAnalysisWindowTest)
#include "calculation_analysis_window_test.moc"
