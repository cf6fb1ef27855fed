// The report selection windows: Print Selection over the demonstration
// register, its Report Options, the Default Answers and the ledger listing's
// entity range.
#include "../assets/asset_register.h"
#include "app_state_fixture.h"
#include "reports/report_option_checks.h"
#include "reports/text_report_writer.h"
#include "ui/assets/asset_window.h"
#include "ui/common/app_state.h"
#include "ui/reports/default_answers_window.h"
#include "ui/reports/display_window.h"
#include "ui/reports/ledger_selection_window.h"
#include "ui/reports/print_selection_window.h"
#include "ui/reports/report_options_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Looks up a descendant by object name and asks whether it would be visible if the window were
// shown, so the check works on windows that are never shown; a name that no child carries reads as
// hidden.
bool shownIn(QWidget* window, const char* name) {
    auto* w = window->findChild<QWidget*>(name);
    return w && w->isVisibleTo(window);
}

} // namespace

// Each private slot is one Qt Test case, run in the order declared; the fixture supplies the
// shared state, the scripted message sink, the demonstration loader and the click and modal
// helpers used below.
class SelectionWindowsTest : public AppStateFixture {
    Q_OBJECT

    ReportOptions demoOptions() const {
        // Every case starts from the entity's stored defaults, so a change made for one case never
        // carries into the next.
        return ReportOptions::fromControlDefaults(state->entity.control);
    }

private slots:
    // Each refusal of "R&eturn to Report" beeps, warns and puts the focus on
    // the control to change; the window stays open.
    void returnToReportRefusals() {
        openDemo();
        // A case changes one copy of the defaults, then names the warning text expected and the
        // object name of the control that should take the focus.
        struct Case {
            const char* what;
            std::function<void(ReportOptions&)> change;
            const char* message;
            const char* focus;
        };
        const Case cases[] = {
            {"period before the year", [](ReportOptions& o) { o.periodStartDate = "01/01/1990"; },
             kDatesOutOfRange, "fromDate"},
            {"period after the year", [](ReportOptions& o) { o.periodEndDate = "12/12/2999"; },
             kDatesOutOfRange, "fromDate"},
            {"asset codes reversed",
             [](ReportOptions& o) {
                 o.reportFromAsset = "ZZZ";
                 o.reportToAsset = "AAA";
             },
             kFromCodeBeforeToCode, "fromAsset"},
            {"added and disposed both",
             [](ReportOptions& o) {
                 o.reportOnlyNewlyAdded = YesNo::Yes;
                 o.reportOnlyNewlyDisposed = YesNo::Yes;
             },
             kAddedAndDisposedBoth, "onlyNewlyDisposed"},
        };
        // The window is built afresh for each case from a fresh copy of the defaults, so only that
        // case's change is in force.
        for (const Case& c : cases) {
            ReportOptions o = demoOptions();
            c.change(o);
            // The message sink is replaced per case so that the counts of exactly one message and
            // one beep belong to this case alone.
            messages = ScriptedMessages();
            ReportOptionsWindow w(*state, messages, ReportNo::DepreciationSchedule, o);
            w.show();
            // The focus check below only means something once the window is active.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            click(&w, "returnButton");
            QVERIFY2(w.isVisible(), c.what);
            QCOMPARE(messages.shown.size(), size_t(1));
            QCOMPARE(messages.shown[0].text, std::string(c.message));
            QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
            QCOMPARE(messages.beeps, 1);
            // The refused control must hold the focus, so the user can change it at once.
            QVERIFY2(w.focusWidget() && w.focusWidget()->objectName() == c.focus, c.what);
        }
        // Options that pass close the window with what was chosen.
        ReportOptionsWindow w(*state, messages, ReportNo::DepreciationSchedule, demoOptions());
        // This window is never shown; the click still runs the checks and accepts.
        w.findChild<QCheckBox*>("includeSubTotals")->setChecked(true);
        w.findChild<QLineEdit*>("fromAsset")->setText(" CAR ");
        click(&w, "returnButton");
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.options().reportIncludeSubTotals, YesNo::Yes);
        // The asset code is kept trimmed of the spaces typed round it.
        QCOMPARE(w.options().reportFromAsset, std::string("CAR"));
    }

    // A date box that holds no date is refused when the window is left by
    // the button's accelerator, which leaves no box.
    void anInvalidDateIsRefusedBeforeTheChecks() {
        openDemo();
        ReportOptionsWindow w(*state, messages, ReportNo::DepreciationSchedule, demoOptions());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A day past the end of its month, so the box holds text that is no date.
        w.findChild<QLineEdit*>("toDate")->setText("31/02/2026");
        click(&w, "returnButton");
        QVERIFY(w.isVisible());
        // Only the date message appears: the option checks are not reached, so none of their
        // warnings follow.
        QCOMPARE(messages.transcript(), std::string("Invalid Date"));
        // The focus goes back to the box whose text was refused.
        QCOMPARE(w.focusWidget()->objectName(), QString("toDate"));
    }

    // What each report has no use for is not asked; the FIRST and LAST
    // markers stand beside empty code boxes.
    void questionsShownByReport() {
        openDemo();
        struct Case {
            ReportNo report;
            QStringList shown, hidden;
        };
        // For each report, the object names that must be shown and those that must be hidden.
        const Case cases[] = {
            {ReportNo::DepreciationSchedule,
             {"book", "fromDate", "printReconciliation", "sort", "firstLabel", "lastLabel"},
             {"index1999"}},
            {ReportNo::Movement, {"onlyNewlyAdded", "printZeroWdv"}, {"printReconciliation"}},
            {ReportNo::Journals,
             {"onlyNewlyAdded", "fromDate"},
             {"sort", "printReconciliation", "includeSubTotals", "includeAssetCodes",
              "printZeroWdv"}},
            {ReportNo::CapitalProfits,
             {"index1999", "includeSubTotals"},
             {"printReconciliation", "onlyNewlyAdded", "onlyNewlyDisposed", "printZeroWdv"}},
            {ReportNo::ListAssets,
             {"sort", "fromAsset", "showTodaysDate"},
             {"book", "fromDate", "toDate", "includeAssetCodes", "includeSubTotals",
              "onlyNewlyAdded", "printZeroWdv"}},
        };
        // The windows are not shown; the visibility helper judges each control against its own
        // window.
        for (const Case& c : cases) {
            ReportOptionsWindow w(*state, messages, c.report, demoOptions());
            for (const QString& name : c.shown)
                QVERIFY2(shownIn(&w, qPrintable(name)), qPrintable(name));
            for (const QString& name : c.hidden)
                QVERIFY2(!shownIn(&w, qPrintable(name)), qPrintable(name));
        }
        QCOMPARE(reportOptionsCaption(ReportNo::CapitalProfits),
                 QString("Capital Profits Report Options"));
        // The capital gains run option is off until chosen, and not an answer.
        ReportOptionsWindow w(*state, messages, ReportNo::CapitalProfits, demoOptions());
        // The capital gains option starts off even though the defaults come from the stored
        // control.
        QVERIFY(!w.options().indexTo1999);
        w.findChild<QCheckBox*>("index1999")->setChecked(true);
        click(&w, "returnButton");
        QVERIFY(w.options().indexTo1999);
    }

    // Accepted answers are stored, and the next window starts from them;
    // cancelled ones are not.
    void defaultAnswersAreStoredOnAccept() {
        openDemo();
        {
            // The block ends the window before the stored control is read back.
            DefaultAnswersWindow w(*state, messages);
            QCOMPARE(w.findChild<QCheckBox*>("includeSubTotals")->text(),
                     QString("Include &Subtotals"));
            w.findChild<QCheckBox*>("includeSubTotals")->setChecked(true);
            w.findChild<QComboBox*>("sort")->setCurrentIndex(kSortClassOnly);
            w.findChild<QLineEdit*>("toAsset")->setText("M");
            click(&w, "acceptButton");
            QCOMPARE(w.result(), int(QDialog::Accepted));
        }
        // Accepting the answers must raise no message at all.
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        // A separate entity reads the control record back, so the checks see what was stored
        // rather than the state held in memory.
        Entity reader(state->settings);
        reader.entityCode = state->entity.entityCode;
        reader.setFileNames();
        QVERIFY(reader.GetControl().ok());
        QCOMPARE(reader.control.includeSubTotals, YesNo::Yes);
        QCOMPARE(reader.control.defaultSortOption, std::int16_t(kSortClassOnly));
        QCOMPARE(reader.control.defaultToAsset, std::string("M"));
        {
            // A new selection window starts from the answers just stored.
            PrintSelectionWindow selection(*state, messages, ReportNo::DepreciationSchedule);
            QCOMPARE(selection.options().reportIncludeSubTotals, YesNo::Yes);
            QCOMPARE(selection.options().reportSortOption, std::int16_t(kSortClassOnly));
        }
        {
            DefaultAnswersWindow w(*state, messages);
            QCOMPARE(w.findChild<QLineEdit*>("toAsset")->text(), QString("M"));
            // The LAST marker is hidden because the to-asset box now holds a code.
            QVERIFY(!shownIn(&w, "lastLabel"));
            w.findChild<QCheckBox*>("includeSubTotals")->setChecked(false);
            w.findChild<QCheckBox*>("onlyNewlyAdded")->setChecked(true);
            w.findChild<QCheckBox*>("onlyNewlyDisposed")->setChecked(true);
            // Both "only newly" boxes ticked is refused with its warning, and the window is then
            // cancelled.
            click(&w, "acceptButton");
            QCOMPARE(messages.transcript(), std::string(kAddedAndDisposedBoth));
            click(&w, "cancelButton");
        }
        // Neither the stored record nor the in-memory control takes the cancelled change.
        QVERIFY(reader.GetControl().ok());
        QCOMPARE(reader.control.includeSubTotals, YesNo::Yes);
        QCOMPARE(state->entity.control.includeSubTotals, YesNo::Yes);
    }

    // "&Display" produces the report in the display window, and the
    // selection stays open for another output.
    void displayOpensTheReport() {
        openDemo();
        PrintSelectionWindow w(*state, messages, ReportNo::DepreciationSchedule);
        QVERIFY(w.findChild<QLabel*>("reportName")->text().contains("Depreciation Schedule"));
        // The search button and the choices frame depend on the report and the register in use.
        QVERIFY(shownIn(&w, "searchButton")); // the demonstration register searches
        QVERIFY(!shownIn(&w, "choicesFrame"));
        w.show();
        QWidget* shown = nullptr;
        // The first lambda triggers the click; the second runs on the modal window that opens, and
        // the result tells whether one opened.
        QVERIFY(withModal([&] { click(&w, "displayButton"); },
                          [&](QWidget* window) {
                              shown = window;
                              QVERIFY(qobject_cast<DisplayWindow*>(window));
                              window->close();
                          }));
        // The display window must really have opened, not just the click returned.
        QVERIFY(shown);
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        // Closing the display leaves the selection open for another output.
        QVERIFY(w.isVisible());
    }

    // A run with nothing in it (capital profits of a register without a
    // sale) is only told: no display window, no printing, no file chooser.
    void aReportWithNothingInItOpensNoOutput() {
        QVERIFY(makeRegister(*state, {registerAsset("CAR", "Car"), registerAsset("DESK", "Desk")}));
        PrintSelectionWindow w(*state, messages, ReportNo::CapitalProfits);
        w.show();
        // Each output button is tried in turn on the same selection window.
        for (const char* output : {"displayButton", "printButton", "fileButton"}) {
            // Cleared so the transcript holds only this click's message.
            messages.shown.clear();
            // No modal window may open for any of the three outputs.
            QVERIFY2(
                !withModal([&] { click(&w, output); }, [](QWidget* opened) { opened->close(); }),
                output);
            QCOMPARE(messages.transcript(), std::string(kNothingToReport));
            // The empty run is told as information, not as a warning.
            QCOMPARE(messages.shown.front().kind, MessageKind::Information);
            QVERIFY(w.isVisible());
        }
    }

    void windowOnlyChoicesByReport() {
        openDemo();
        PrintSelectionWindow movement(*state, messages, ReportNo::Movement);
        QVERIFY(shownIn(&movement, "printDisposalAnalysis"));
        // The movement report offers the disposal analysis and has it on from the start.
        QVERIFY(movement.options().printDisposalAnalysis);
        QVERIFY(!shownIn(&movement, "summaryListOnly"));
        PrintSelectionWindow other(*state, messages, ReportNo::OtherDetails);
        QVERIFY(!shownIn(&other, "summaryListOnly"));
        QVERIFY(shownIn(&other, "otherDetailChoice"));
        // The chosen index passes through to the options as it stands.
        other.findChild<QComboBox*>("otherDetailChoice")->setCurrentIndex(6);
        QCOMPARE(other.options().otherDetailChoice, 6);
        PrintSelectionWindow journals(*state, messages, ReportNo::Journals);
        // The journals report's options carry no sort.
        QCOMPARE(journals.options().reportSortOption, std::int16_t(kSortNone));
    }

    // The asset window's "&Depreciation Schedule" opens the schedule's
    // selection, which then offers no second asset window.
    void theAssetWindowOpensTheScheduleSelection() {
        openDemo();
        AssetWindow assets(*state, messages);
        assets.show();
        QVERIFY(QTest::qWaitForWindowActive(&assets));
        // Starts as true so the check below fails if the modal handler never ran.
        bool assetButtonEnabled = true;
        QVERIFY(withModal([&] { click(&assets, "scheduleButton"); },
                          [&](QWidget* window) {
                              auto* selection = qobject_cast<PrintSelectionWindow*>(window);
                              QVERIFY(selection);
                              assetButtonEnabled =
                                  window->findChild<QPushButton*>("assetButton")->isEnabled();
                              window->close();
                          }));
        // The selection opened from the asset window has its asset button disabled.
        QVERIFY(!assetButtonEnabled);
        PrintSelectionWindow listing(*state, messages, ReportNo::ListAssets);
        // Opened directly, the listing's selection keeps its asset button enabled.
        QVERIFY(listing.findChild<QPushButton*>("assetButton")->isEnabled());
        assets.reject();
    }

    void ledgerRangeBackwardsIsRefused() {
        openDemo();
        LedgerSelectionWindow w(*state, messages);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Typed key by key, as a user types, rather than set as text.
        QTest::keyClicks(w.findChild<QLineEdit*>("fromEntity"), "D");
        QTest::keyClicks(w.findChild<QLineEdit*>("toEntity"), "AA");
        const bool opened = withModal([&] { click(&w, "displayButton"); },
                                      [](QWidget* window) { window->close(); });
        // A backwards range opens no display and warns instead.
        QVERIFY(!opened);
        QCOMPARE(messages.transcript(), std::string(kToBeforeFrom));
        QCOMPARE(messages.shown[0].kind, MessageKind::Warning);
        // Emptied, the box means the last entity: the listing, which holds
        // DEMO, opens.
        w.findChild<QLineEdit*>("toEntity")->clear();
        // An emptied to-entity box is stored as a single 0xFF character rather than as an empty
        // string.
        QCOMPARE(w.options().reportToEntity, std::string(1, '\xFF'));
        // A fresh sink, so the check below sees only the second click's messages.
        messages = ScriptedMessages();
        QVERIFY(withModal([&] { click(&w, "displayButton"); },
                          [](QWidget* window) { window->close(); }));
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }
};

// Creates the application object and runs every slot; the moc include is needed because the class
// is declared with Q_OBJECT inside this source file.
QTEST_MAIN(SelectionWindowsTest)
#include "selection_windows_test.moc"
