// Page Setup and Printer Mode Report Settings.
#include "app_state_fixture.h"
#include "ui/printing/page_measure.h"
#include "ui/printing/page_setup_window.h"
#include "ui/printing/printer_mode_window.h"
#include "ui/shell/start_window.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <fstream>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// An A4 page, 297 x 210 mm, with the printer's strips given in millimetres.
PageMeasure a4(double top = 0, double bottom = 0, double left = 0, double right = 0) {
    // PageMeasure is filled as length, width, then the four strips, all in twips. 297 mm becomes
    // about 16838 twips and 210 mm about 11906, so a strip of 6.35 mm comes out as 360 twips.
    const auto t = [](double mm) { return unitToTwips(mm, MeasureUnit::Millimetres); };
    return {t(297), t(210), {t(top), t(bottom), t(left), t(right)}};
}

// Returns a line edit's text when one carries the name, and otherwise reads the label of that
// name. Editable margins and read-only page sizes can then be checked the same way.
QString shown(QWidget* window, const char* name) {
    if (auto* box = window->findChild<QLineEdit*>(name)) return box->text();
    return window->findChild<QLabel*>(name)->text();
}

// Clears the box, then types the text key by key, as a user would. Each character therefore passes
// through the window's key handling, which is where refused characters beep.
void retype(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

} // namespace

// Each slot starts from the fixture's `state`, `messages` and `env`. It rewrites the profile file
// before opening a window, so margins, unit and bold come from known lines.
class PageSetupWindowTest : public AppStateFixture {
    Q_OBJECT

    // The regional setting metric, and any page setup lines given.
    void writeProfile(const std::string& vardelinLines = "") {
        // Opened in binary mode, so the `\r\n` line ends reach the file unchanged. Opening the
        // stream truncates the file, so earlier slots leave no lines behind.
        std::ofstream(env->profilePath(), std::ios::binary)
            << "[intl]\r\niMeasure=0\r\n"
            << (vardelinLines.empty() ? "" : "[VARDELIN]\r\n" + vardelinLines);
    }
    std::string profileText() const {
        QFile f(QString::fromStdString(env->profilePath()));
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }

private slots:
    // With `[intl] iMeasure=0` and no margin lines, the boxes show the 720-twip default. That is
    // 12.70 mm in metric and 0.50 in imperial.
    void opensInTheRegionalUnitAndShowsThePageAndDefaults() {
        writeProfile();
        PageSetupWindow window(*state, messages, nullptr, a4());
        QVERIFY(window.findChild<QRadioButton*>("metricOption")->isChecked());
        for (const char* box : {"topBox", "bottomBox", "leftBox", "rightBox"})
            QCOMPARE(shown(&window, box), QString("12.70"));
        QCOMPARE(shown(&window, "lengthValue"), QString("297.00"));
        QCOMPARE(shown(&window, "widthValue"), QString("210.00"));
        QVERIFY(window.findChild<QCheckBox*>("boldBox")->isChecked());
        QVERIFY(window.findChild<QPushButton*>("okButton")->isDefault());

        // Switching the unit re-renders the margins and the page size at once. 297 mm / 25.4 gives
        // 11.69 and 210 mm gives 8.27.
        window.findChild<QRadioButton*>("imperialOption")->setChecked(true);
        QCOMPARE(shown(&window, "topBox"), QString("0.50"));
        QCOMPARE(shown(&window, "lengthValue"), QString("11.69"));
        QCOMPARE(shown(&window, "widthValue"), QString("8.27"));
    }

    // The twips column is typed value × 1440 per inch. For example 25.4 mm gives 1440, .3 in gives
    // 432 and 1.25 in gives 1800. A leading point is accepted and shown back as 0.30.
    void okWritesTheMarginsAndReadsThemBack_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("twips");
        QTest::addColumn<QString>("reopened");
        QTest::newRow("mm unchanged") << "metricOption"
                                      << "12.70" << 720 << "12.70";
        QTest::newRow("mm inch") << "metricOption"
                                 << "25.4" << 1440 << "25.40";
        QTest::newRow("mm zero") << "metricOption"
                                 << "0" << 0 << "0.00";
        QTest::newRow("inches unchanged") << "imperialOption"
                                          << "0.50" << 720 << "0.50";
        QTest::newRow("inches") << "imperialOption"
                                << "1.25" << 1800 << "1.25";
        QTest::newRow("inches fraction") << "imperialOption"
                                         << ".3" << 432 << "0.30";
    }
    void okWritesTheMarginsAndReadsThemBack() {
        QFETCH(QString, unit);
        QFETCH(QString, typed);
        QFETCH(int, twips);
        QFETCH(QString, reopened);
        // The existing `iautowide` line must survive the write and stay first in the `[VARDELIN]`
        // section.
        writeProfile("iautowide=1\r\n");
        {
            // The inner scope destroys the window before the file is read back.
            PageSetupWindow window(*state, messages, nullptr, a4());
            window.findChild<QRadioButton*>(unit)->setChecked(true);
            retype(window.findChild<QLineEdit*>("leftBox"), typed);
            window.findChild<QPushButton*>("okButton")->click();
            QCOMPARE(window.result(), int(QDialog::Accepted));
        }
        // The chosen unit is stored as `iMeasure` under `[VARDELIN]`, 1 for imperial and 0 for
        // metric. The untouched margins stay 720, and `prtbold=0` records the ticked bold box.
        const int measure = unit == "imperialOption" ? 1 : 0;
        const std::string expected =
            "[VARDELIN]\r\niautowide=1\r\niMeasure=" + std::to_string(measure) +
            "\r\nitmgn=720\r\nibmgn=720\r\n"
            "ilmgn=" +
            std::to_string(twips) + "\r\nirmgn=720\r\nprtbold=0\r\n";
        // Only a substring is searched for, because the `[intl]` section precedes the written
        // block.
        QVERIFY2(profileText().find(expected) != std::string::npos, profileText().c_str());
        // A fresh window must pick up both the stored unit and the stored margin, formatted to two
        // decimals.
        PageSetupWindow again(*state, messages, nullptr, a4());
        QVERIFY(again.findChild<QRadioButton*>(unit)->isChecked());
        QCOMPARE(shown(&again, "leftBox"), reopened);
        QVERIFY(messages.shown.empty());
    }

    // Top and bottom together may not exceed a quarter of the length, and left and right a quarter
    // of the width. 60 + 12.7 = 72.7 ≤ 74.25 passes, while 61.6 + 12.7 = 74.3 fails. 39.8 + 12.7 =
    // 52.5 sits exactly on the limit and passes, and 39.9 gives 52.6 and fails.
    void marginsThatAreNoNumberOrTooWideKeepOkDisabled_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // A quarter of the page: 74.25 mm of length, 52.5 mm of width.
        QTest::newRow("top 60 with bottom 12.7") << "topBox"
                                                 << "60" << true;
        QTest::newRow("top 61.6 with bottom 12.7") << "topBox"
                                                   << "61.6" << false;
        QTest::newRow("right 39.8 with left 12.7") << "rightBox"
                                                   << "39.8" << true;
        QTest::newRow("right 39.9 with left 12.7") << "rightBox"
                                                   << "39.9" << false;
        QTest::newRow("empty") << "bottomBox"
                               << "" << false;
        QTest::newRow("point") << "leftBox"
                               << "." << false;
        QTest::newRow("two points") << "leftBox"
                                    << "1.2.3" << false;
    }
    void marginsThatAreNoNumberOrTooWideKeepOkDisabled() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        writeProfile();
        const std::string before = profileText();
        PageSetupWindow window(*state, messages, nullptr, a4());
        retype(window.findChild<QLineEdit*>(box), typed);
        auto* ok = window.findChild<QPushButton*>("okButton");
        QCOMPARE(ok->isEnabled(), enabled);
        // OK stays the default button only while it is enabled.
        QCOMPARE(ok->isDefault(), enabled);
        // Clicking a disabled OK does nothing, so `result()` keeps `Rejected` and the profile must
        // be byte-for-byte unchanged.
        ok->click();
        QCOMPARE(window.result(), int(enabled ? QDialog::Accepted : QDialog::Rejected));
        if (!enabled) QCOMPARE(profileText(), before);
    }

    void topSixtyAndBottomTwentyOnA4DisableOkUntilCorrected() {
        writeProfile();
        PageSetupWindow window(*state, messages, nullptr, a4());
        retype(window.findChild<QLineEdit*>("topBox"), "60");
        retype(window.findChild<QLineEdit*>("bottomBox"), "20"); // 80 > 74.25
        auto* ok = window.findChild<QPushButton*>("okButton");
        QVERIFY(!ok->isEnabled());
        // 60 + 14 = 74 ≤ 74.25 re-enables OK without reopening the window.
        retype(window.findChild<QLineEdit*>("bottomBox"), "14");
        QVERIFY(ok->isEnabled());
        ok->click();
        // Millimetres are rounded to the nearest twip: 60 × 1440 / 25.4 = 3401.6 gives 3402, and
        // 14 mm = 793.7 gives 794.
        QCOMPARE(state->profile.getInt("VARDELIN", "itmgn", 0), 3402);
        QCOMPARE(state->profile.getInt("VARDELIN", "ibmgn", 0), 794);
    }

    void aSeventhCharacterOrALetterBeepsAndIsRefused() {
        writeProfile();
        PageSetupWindow window(*state, messages, nullptr, a4());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* top = window.findChild<QLineEdit*>("topBox");
        top->setFocus();
        // Lets the focus-in handling run, so the whole text is selected before it is checked.
        QTest::qWait(0);
        QCOMPARE(top->selectedText(), QString("12.70")); // entering a box selects it all
        retype(top, "12.345");
        QCOMPARE(messages.beeps, 0);
        // "12.345" already holds six characters. The seventh, "6", beeps even though it is a
        // digit, and the letter beeps as well, giving two beeps with the text unchanged.
        QTest::keyClicks(top, "6");
        QTest::keyClicks(top, "x");
        QCOMPARE(top->text(), QString("12.345"));
        QCOMPARE(messages.beeps, 2);
        QCOMPARE(QApplication::focusWidget(), top);
        // "a", "-" and "," each beep and are dropped, adding 3 beeps to reach 5 and leaving "15".
        retype(top, "a-1,5");
        QCOMPARE(top->text(), QString("15"));
        QCOMPARE(messages.beeps, 5);
    }

    void marginsInsideThePrintersStripsAreToldButSaved() {
        writeProfile();
        // The left strip of 15 mm is wider than the 12.70 mm default margin, so the window warns
        // once it has opened. `qWait(0)` lets that warning show.
        PageSetupWindow window(*state, messages, nullptr, a4(5, 5, 15, 5));
        QTest::qWait(0);
        const std::string told = "Current printer cannot print outside these margins\n"
                                 "Left: \t15.00mm\t\tRight:  \t5.00mm\n"
                                 "Top:  \t5.00mm\t\tBottom: \t5.00mm";
        QCOMPARE(messages.transcript(), told);
        window.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The second message is the same warning, repeated when OK is pressed, yet 720 is still
        // saved.
        QCOMPARE(messages.shown.size(), size_t(2));
        QCOMPARE(state->profile.getInt("VARDELIN", "ilmgn", 0), 720);
    }

    void printerMarginsAlwaysShowsTheStripsInTheUnit() {
        writeProfile("iMeasure=1\r\n");
        // With `iMeasure=1` the unit is inches. The 6.35 mm strip equals 0.25 in, and the 0.5 in
        // margin clears it, so nothing is shown on opening.
        PageSetupWindow window(*state, messages, nullptr, a4(0, 0, 6.35, 0));
        QTest::qWait(0);
        QVERIFY(messages.shown.empty());
        // The button lists the strips on request even when no margin falls inside them.
        window.findChild<QPushButton*>("printerMarginsButton")->click();
        QCOMPARE(messages.transcript(),
                 std::string("Current printer cannot print outside these margins\n"
                             "Left: \t0.25\"\t\tRight:  \t0.00\"\n"
                             "Top:  \t0.00\"\t\tBottom: \t0.00\""));
    }

    void boldUntickedStoresOneAndCancelStoresNothing() {
        // The stored value is inverted: `prtbold=0` opens with bold ticked, and an unticked box is
        // stored as 1.
        writeProfile("prtbold=0\r\n");
        {
            PageSetupWindow window(*state, messages, nullptr, a4());
            window.findChild<QCheckBox*>("boldBox")->setChecked(false);
            retype(window.findChild<QLineEdit*>("topBox"), "20");
            const std::string before = profileText();
            // Cancel discards both the bold change and the typed top margin, so the file must
            // match the snapshot taken just before.
            window.findChild<QPushButton*>("cancelButton")->click();
            QCOMPARE(profileText(), before);
        }
        PageSetupWindow window(*state, messages, nullptr, a4());
        window.findChild<QCheckBox*>("boldBox")->setChecked(false);
        window.findChild<QPushButton*>("okButton")->click();
        QCOMPARE(state->profile.getInt("VARDELIN", "prtbold", 0), 1);
        // The second window opens from the profile, so the cancelled top of 20 is absent and 720
        // is written.
        QCOMPARE(state->profile.getInt("VARDELIN", "itmgn", 0), 720);
    }

    void theChosenOrientationHoldsForTheRestOfTheRun() {
        QCOMPARE(state->printerMode, PrinterMode::AsSetUp);
        {
            PrinterModeWindow window(*state);
            QVERIFY(window.findChild<QRadioButton*>("defaultOption")->isChecked());
            window.findChild<QRadioButton*>("landscapeOption")->setChecked(true);
            // The choice lives in `state->printerMode`, so it outlasts the window.
            window.findChild<QPushButton*>("exitButton")->click();
        }
        QCOMPARE(state->printerMode, PrinterMode::Landscape);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Portrait);
        // `applyPrinterMode` overrides the printer's own portrait setting with the stored
        // landscape mode. `measurePage` then reports the width as the longer side.
        QVERIFY(applyPrinterMode(*state, printer, nullptr));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        const PageMeasure page = measurePage(*state);
        QVERIFY(page.width > page.length);

        PrinterModeWindow again(*state);
        QVERIFY(again.findChild<QRadioButton*>("landscapeOption")->isChecked());
        again.findChild<QRadioButton*>("otherOption")->setChecked(true);
        // The radio buttons write the mode as soon as they toggle, with no Exit needed.
        QCOMPARE(state->printerMode, PrinterMode::AskEachTime);
        again.findChild<QRadioButton*>("portraitOption")->setChecked(true);
        QCOMPARE(state->printerMode, PrinterMode::Portrait);
    }

    void withNoPrinterTheWindowSaysSo() {
        // The empty printer list and the "None" text can only be checked on a machine without
        // printers.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer installed");
        PrinterModeWindow window(*state);
        QCOMPARE(window.findChild<QListWidget*>("printerList")->count(), 0);
        QCOMPARE(shown(&window, "defaultPrinter"), QString("None - no printer is installed"));
        QVERIFY(!window.findChild<QPushButton*>("changeDefaultButton")->isEnabled());
    }

    void theStartWindowAndPrintSetupOpenThem() {
        writeProfile();
        StartWindow start(*state, messages);
        // `withModal` fires the action, hands the modal dialog it opens to the callback, and
        // returns whether one opened. Rejecting closes it so the outer call can return.
        QVERIFY(withModal([&] { start.action("&Printer Selection")->trigger(); },
                          [](QWidget* modal) {
                              QCOMPARE(modal->windowTitle(),
                                       QString("Printer Mode Report Settings"));
                              static_cast<QDialog*>(modal)->reject();
                          }));
        QVERIFY(
            withModal([&] { start.action("P&age Setup")->trigger(); },
                      [](QWidget* page) {
                          QCOMPARE(page->windowTitle(), QString("Page Setup"));
                          // Nested: Print Setup inside Page Setup must open a `PrinterModeWindow`
                          // modal over it. That modal is rejected before the Page Setup dialog
                          // itself is closed.
                          QVERIFY(withModal(
                              [&] { page->findChild<QPushButton*>("printSetupButton")->click(); },
                              [](QWidget* mode) {
                                  QVERIFY(qobject_cast<PrinterModeWindow*>(mode));
                                  static_cast<QDialog*>(mode)->reject();
                              }));
                          static_cast<QDialog*>(page)->reject();
                      }));
    }
};

QTEST_MAIN(PageSetupWindowTest)
#include "page_setup_window_test.moc"
