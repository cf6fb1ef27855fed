// The CPI table window: entering, refusing and saving figures, moving with
// Enter, and where the grid opens.
#include "ui/engine/cpi_window.h"

#include "foundation/file_errors.h"
#include "ui/common/app_state.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Grid column of the June quarter; grid column 0 shows the year, so the table's index for June is
// kJune - 1, that is 1.
constexpr int kJune = 2;

// Each test gets its own temporary folder and state: day-first dates, the work directory set to
// the program folder where SHCON.DAT is read and written, and today fixed at 15/08/2026.
struct Fixture {
    TempEnvironment env;
    AppState state;
    ScriptedMessages messages;

    Fixture() {
        state.settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        state.settings.workDirectory = state.settings.programFolder;
        state.settings.todayText = "15/08/2026";
    }
    std::string cpiPath() const { return env.programFolder() + "SHCON.DAT"; }
    QByteArray cpiBytes() const {
        QFile file(QString::fromStdString(cpiPath()));
        // A missing file reads as "<missing>", so it never compares equal to a real file, even an
        // empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // A saved table with one figure, 150 for June 2025.
    void writeSample() const {
        CpiTable table;
        // Figures are held in hundredths: 15000 is shown as 150, and 123.4 would be stored as
        // 12340.
        table.rows[2025 - kCpiFirstYear][kJune - 1] = 15000;
        QVERIFY(writeCpiTable(cpiPath(), table).ok());
    }
    std::unique_ptr<CpiWindow> open() {
        auto window = std::make_unique<CpiWindow>(state, messages);
        window->show();
        // Returns nullptr when the window never becomes active; each caller checks the pointer
        // with QVERIFY.
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        return window;
    }
};

QTableWidget* gridOf(QWidget* window) {
    return window->findChild<QTableWidget*>();
}

QPushButton* button(QWidget* window, const QString& text) {
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Types as the user does: the first key opens the cell's editor, the rest go
// to whatever holds the focus then.
void type(const QString& keys) {
    // Each character is one key press; the target is looked up again for every key because the
    // first key moves the focus into the cell's editor.
    for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void pressEnter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Selects a cell of a year and quarter (1 March ... 4 December).
void goTo(QTableWidget* grid, int year, int quarter) {
    grid->setFocus();
    // The quarter doubles as the grid column since column 0 holds the year; e.g. 2025, quarter 2
    // selects row 2025 - kCpiFirstYear, column 2.
    grid->setCurrentCell(year - kCpiFirstYear, quarter);
}

} // namespace

class CpiWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Every row starts from the sample of 150 in June 2025; a refused figure leaves 15000 and
    // "150", and letters are dropped as typed, so "1a2b" is entered as 12, stored as 1200 without
    // a warning.
    void figuresUpToThreeHundredAndTwentyAreStored_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("320 is the largest figure") << "320" << true << 32000.0f << "320";
        QTest::newRow("320.01 is refused") << "320.01" << false << 15000.0f << "150";
        QTest::newRow("a decimal figure") << "123.4" << true << 12340.0f << "123.4";
        QTest::newRow("letters are refused as typed") << "1a2b" << true << 1200.0f << "12";
    }
    void figuresUpToThreeHundredAndTwentyAreStored() {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        QFETCH(float, value);
        QFETCH(QString, shown);
        Fixture f;
        f.writeSample();
        auto window = f.open();
        QVERIFY(window);
        QTableWidget* grid = gridOf(window.get());
        QCOMPARE(grid->item(2025 - kCpiFirstYear, kJune)->text(), QString("150"));

        goTo(grid, 2025, kJune);
        type(typed);
        pressEnter();

        // table() is the window's figures in memory; nothing is written to the file until Accept.
        QCOMPARE(window->table().rows[2025 - kCpiFirstYear][kJune - 1], value);
        QCOMPARE(grid->item(2025 - kCpiFirstYear, kJune)->text(), shown);
        if (stored) {
            QVERIFY2(f.messages.shown.empty(), f.messages.transcript().c_str());
            QCOMPARE(f.messages.beeps, 0);
        } else {
            // A refused figure gives exactly one warning and one beep, with the text checked word
            // for word.
            QCOMPARE(f.messages.shown.size(), std::size_t(1));
            QCOMPARE(f.messages.shown[0].kind, MessageKind::Warning);
            QCOMPARE(f.messages.shown[0].text, std::string("CPI Figure too large: Re-Enter"));
            QCOMPARE(f.messages.beeps, 1);
            // The cell stays current for the figure to be entered again.
            QCOMPARE(grid->currentRow(), 2025 - kCpiFirstYear);
            QCOMPARE(grid->currentColumn(), kJune);
        }
        QVERIFY(window->isVisible());
    }

    // With real message boxes the warning takes the focus from the cell's
    // editor while it closes; it must still come once, whichever way the
    // editor is left.
    void theWarningComesOnceInAMessageBox_data() {
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Tab") << "tab";
        QTest::newRow("a click on another cell") << "click";
        QTest::newRow("Accept") << "accept";
    }
    // Today is blank so the grid opens at its top rows; a timer closes any real message box every
    // 10 ms and keeps its text, so a warning shown twice would appear twice in texts.
    void theWarningComesOnceInAMessageBox() {
        QFETCH(QString, leaveBy);
        TempEnvironment env;
        AppState state;
        state.settings.todayText = "";
        BoxMessages messages;
        CpiWindow window(state, messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTableWidget* grid = gridOf(&window);

        QStringList texts;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start(10);

        // 1960 is grid row 10 and quarter 2 its June column, which is rows[10][1] in the table.
        goTo(grid, 1960, 2);
        type("400");
        if (leaveBy == "enter") {
            pressEnter();
        } else if (leaveBy == "tab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else if (leaveBy == "click") {
            // A click in the centre of grid row 3, column 3 leaves the editor for another cell.
            const QRect cell = grid->visualRect(grid->model()->index(3, 3));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            QTest::mouseClick(button(&window, "&Accept"), Qt::LeftButton);
        }
        // The wait lets the timer close the box and gives a second warning, if any, time to show.
        QTest::qWait(300);
        QCOMPARE(texts, QStringList{"CPI Figure too large: Re-Enter"});
        QCOMPARE(window.table().rows[10][1], 0.0f);
        QCOMPARE(grid->item(10, 2)->text(), QString("0"));
        QVERIFY(window.isVisible());
        // The grid still takes figures.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        goTo(grid, 1961, 1);
        type("5");
        pressEnter();
        // 1961, quarter 1 is rows[11][0]; typing 5 stores 500 in hundredths.
        QCOMPARE(window.table().rows[11][0], 500.0f);
    }

    // One figure is committed with Enter and a second is left open in its editor when Accept is
    // clicked; both must reach the file.
    void acceptSavesTheWholeTable() {
        Fixture f;
        f.writeSample();
        auto window = f.open();
        QVERIFY(window);
        QTableWidget* grid = gridOf(window.get());
        goTo(grid, 1950, 1);
        type("99.5");
        pressEnter();
        // A figure still in its editor when Accept is clicked is saved too.
        goTo(grid, 2049, 4);
        type("123.4");
        QTest::mouseClick(button(window.get(), "&Accept"), Qt::LeftButton);

        QVERIFY2(f.messages.shown.empty(), f.messages.transcript().c_str());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QVERIFY(!window->isVisible());
        const QList<QByteArray> lines = f.cpiBytes().split('\n');
        QCOMPARE(lines.size(), 101); // 100 lines, each ended by CR LF
        // Each line holds a year's four quarters in hundredths, comma separated: row 0 is 1950, so
        // 99.5 in March becomes 9950.
        QCOMPARE(lines[0], QByteArray("9950,0,0,0\r"));
        QCOMPARE(lines[2025 - kCpiFirstYear], QByteArray("0,15000,0,0\r"));
        // The last line, index 99, is 2049, whose December figure was still in its editor when
        // Accept was clicked.
        QCOMPARE(lines[99], QByteArray("0,0,0,12340\r"));
    }

    // A figure of 400 left in the editor is refused when Accept is clicked: the warning shows, the
    // window stays open and the file keeps every byte.
    void aRefusedFigureInTheEditorKeepsAcceptFromClosing() {
        Fixture f;
        f.writeSample();
        const QByteArray before = f.cpiBytes();
        auto window = f.open();
        QVERIFY(window);
        goTo(gridOf(window.get()), 2030, 1);
        type("400");
        QTest::mouseClick(button(window.get(), "&Accept"), Qt::LeftButton);
        QVERIFY(f.messages.saw("CPI Figure too large: Re-Enter"));
        QVERIFY(window->isVisible());
        QCOMPARE(f.cpiBytes(), before);
    }

    void cancelLeavesTheFileAsItWas_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Esc") << true;
    }
    void cancelLeavesTheFileAsItWas() {
        QFETCH(bool, byEscape);
        Fixture f;
        f.writeSample();
        const QByteArray before = f.cpiBytes();
        auto window = f.open();
        QVERIFY(window);
        QTableWidget* grid = gridOf(window.get());
        goTo(grid, 2025, kJune);
        type("200");
        pressEnter();
        // The June figure is committed in memory, so cancelling must discard a committed change as
        // well as the one still in its editor.
        QCOMPARE(window->table().rows[2025 - kCpiFirstYear][kJune - 1], 20000.0f);
        goTo(grid, 2026, 1);
        type("210"); // still in its editor
        if (byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(button(window.get(), "&Cancel"), Qt::LeftButton);
        QCOMPARE(window->result(), int(QDialog::Rejected));
        QVERIFY(!window->isVisible());
        // The wait lets any late commit or warning from the abandoned editor arrive before
        // checking that none was shown.
        QTest::qWait(20);
        QVERIFY2(f.messages.shown.empty(), f.messages.transcript().c_str());
        QCOMPARE(f.cpiBytes(), before);
        // The next opening reads the file again.
        CpiWindow again(f.state, f.messages);
        // A new window, not even shown, already holds the figures read from the file, so it sees
        // 150 and not the cancelled 200.
        QCOMPARE(again.table().rows[2025 - kCpiFirstYear][kJune - 1], 15000.0f);
    }

    void enterMovesAlongTheRowThenToTheNextRow() {
        Fixture f;
        auto window = f.open();
        QVERIFY(window);
        QTableWidget* grid = gridOf(window.get());
        // Starting in March of 2000, three presses of Enter move through columns 2, 3 and 4 of the
        // same row.
        goTo(grid, 2000, 1);
        const int row = 2000 - kCpiFirstYear;
        for (int column : {2, 3, 4}) {
            pressEnter();
            QCOMPARE(grid->currentRow(), row);
            QCOMPARE(grid->currentColumn(), column);
        }
        // Enter in December, here after typing a figure, goes to the next March.
        type("7");
        pressEnter();
        // The 7 typed in December is committed as 700 in rows[row][3] before Enter moves on.
        QCOMPARE(window->table().rows[std::size_t(row)][3], 700.0f);
        QCOMPARE(grid->currentRow(), row + 1);
        QCOMPARE(grid->currentColumn(), 1);
        // ... except in the last row; the window stays open throughout.
        goTo(grid, 2049, 4);
        pressEnter();
        // kCpiRows - 1 is the last row, 2049; Enter there keeps the cell where it is.
        QCOMPARE(grid->currentRow(), kCpiRows - 1);
        QCOMPARE(grid->currentColumn(), 4);
        QVERIFY(window->isVisible());
    }

    // Tab commits each figure and moves to the next quarter, where the next digit opens a new
    // editor; row 40 of the table is 1990.
    void tabbingOnKeepsEveryFigure() {
        Fixture f;
        auto window = f.open();
        QVERIFY(window);
        goTo(gridOf(window.get()), 1990, 1);
        type("1");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type("2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type("3");
        pressEnter();
        // The last commit can arrive only after further events, so the first figure is waited for
        // before the rest are compared.
        QTRY_COMPARE(window->table().rows[40][0], 100.0f);
        QCOMPARE(window->table().rows[40][1], 200.0f);
        QCOMPARE(window->table().rows[40][2], 300.0f);
    }

    // The grid opens with the year before today at the top: 2026 gives 2025 and 1952 gives 1951,
    // while 1951 gives 1950, already the top; 2050 and a blank date leave 1950 at the top.
    void opensAtLastYear_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<int>("firstYearShown");
        QTest::newRow("2026 shows 2025 first") << "15/08/2026" << 2025;
        QTest::newRow("1952 shows 1951 first") << "01/01/1952" << 1951;
        QTest::newRow("1951 stays at the top") << "31/12/1951" << 1950;
        QTest::newRow("2050 stays at the top") << "01/01/2050" << 1950;
        QTest::newRow("no date stays at the top") << "" << 1950;
    }
    void opensAtLastYear() {
        QFETCH(QString, today);
        QFETCH(int, firstYearShown);
        Fixture f;
        f.state.settings.todayText = today.toStdString();
        auto window = f.open();
        QVERIFY(window);
        QTableWidget* grid = gridOf(window.get());
        // rowAt(0) is the row at the top edge of the viewport, the first year shown.
        QCOMPARE(grid->rowAt(0), firstYearShown - kCpiFirstYear);
        QCOMPARE(grid->item(grid->rowAt(0), 0)->text(), QString::number(firstYearShown));
    }

    void fileErrorsAreShown() {
        Fixture f;
        // A folder where the table's file should be: it can be neither read
        // nor replaced.
        QVERIFY(QDir().mkpath(QString::fromStdString(f.cpiPath())));
        auto window = f.open();
        QVERIFY(window);
        QCOMPARE(f.messages.shown.size(), std::size_t(1));
        QCOMPARE(f.messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(f.messages.beeps, 1);
        CpiTable table;
        // The expected text comes from calling readCpiTable on the same path, so the test follows
        // whatever wording the file layer gives.
        QCOMPARE(f.messages.shown[0].text, readCpiTable(f.cpiPath(), table).message);
        QTest::mouseClick(button(window.get(), "&Accept"), Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), std::size_t(2));
        QCOMPARE(f.messages.shown[1].kind, MessageKind::Error);
        // Accept writes, fails, shows the write error with a second beep and keeps the window
        // open.
        QCOMPARE(f.messages.shown[1].text, writeCpiTable(f.cpiPath(), table).message);
        QCOMPARE(f.messages.beeps, 2);
        QVERIFY(window->isVisible());
        // No override cursor may be left set after the failed read and write.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(CpiWindowTest)
#include "cpi_window_test.moc"
