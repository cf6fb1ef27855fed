// "Add/Edit Assets", driven as a user would: new codes, the brought-forward
// check on Accept, the additions that rebuild the index, Edit Code, the rate
// a new asset takes, the fields that follow the register, and the main
// window's total.
#include "ui/assets/asset_window.h"

#include "app_state_fixture.h"
#include "foundation/dates.h"
#include "store/asset_protocols.h"
#include "store/entity_session.h"
#include "store/key_index.h"
#include "test_support.h"
#include "ui/assets/asset_code_box.h"
#include "ui/assets/other_details_window.h"
#include "ui/common/app_state.h"
#include "ui/shell/main_window.h"
#include "widget_lookup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::readFileBytes;

namespace {

// The line edit of that name in a window, as every field helper and test looks fields up.
QLineEdit* field(QWidget* window, const char* name) {
    return child<QLineEdit>(window, name);
}

// The question asked when a code not in the index is entered; a Yes lets the window start a new
// record.
std::string newCodeQuestion(const std::string& code) {
    return "New Code " + code +
           " - Add to Index\n\nYou will need to enter all data and press Accept key before record "
           "and index is updated.\n\nContinue?";
}

// A question whose figure the test does not fix.
bool sawStart(const ScriptedMessages& messages, std::string_view start) {
    // rfind from position 0 can match only at the start, so this is a prefix test that ignores the
    // figure after it.
    for (const auto& shown : messages.shown)
        if (shown.text.rfind(start, 0) == 0) return true;
    return false;
}

void settle() {
    // Run twice so events posted while the first pass runs, such as those after a focus change,
    // are handled before the test checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Types a code into the box and leaves it with Enter, as a user does.
void enterCode(QWidget* window, const std::string& code) {
    auto* box = child<AssetCodeBox>(window, "code");
    // MouseFocusReason gives focus as a click would; clearCode then empties any earlier code, so
    // the typed text is the whole code.
    box->setFocus(Qt::MouseFocusReason);
    settle();
    box->clearCode();
    QTest::keyClicks(box, QString::fromStdString(code));
    // Return leaves the box, which is when the window looks the code up or asks about a new one.
    QTest::keyClick(box, Qt::Key_Return);
    settle();
}

// Replaces a field's text by typing and leaves it with Tab.
void type(QWidget* window, const char* name, const QString& text) {
    QLineEdit* f = field(window, name);
    f->setFocus(Qt::MouseFocusReason);
    settle();
    // selectAll makes the typed text replace the field's contents rather than add to them.
    f->selectAll();
    QTest::keyClicks(f, text);
    // Tab leaves the field, so its check on leaving runs before the test goes on.
    QTest::keyClick(f, Qt::Key_Tab);
    settle();
}

// With VARDELIN_SHOTS set, a picture of the window for a developer to look at.
void saveShot(QWidget* window, const char* name) {
    // Without the variable nothing is saved; the picture goes into that folder under `name`.
    if (const char* folder = std::getenv("VARDELIN_SHOTS"))
        window->grab().save(QString("%1/%2.png").arg(folder, name));
}

} // namespace

// Each test builds entity ACME in the fixture's state, then drives an AssetWindow or MainWindow
// with the fixture's scripted messages and checks the saved records and the index.
class AssetWindowTest : public AppStateFixture {
    Q_OBJECT

    // Entity ACME, year 2025-26, commencing 1 July 2023, with these assets.
    // Loaded as the main window loads it, unless `loaded` is false: then
    // chosen only, as the open-entity window leaves it for the main window.
    void makeRegister(RegisterType type, std::vector<Asset> assets = {},
                      void (*adjust)(Control&) = nullptr, bool loaded = true) {
        state->settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        state->settings.workDirectory = state->settings.programFolder;
        Control c = vardelin::test::sampleYearControl(
            {.title = "Acme Pty Ltd", .commencement = "01/07/2023"});
        c.roundingFlag = YesNo::No;
        c.registerType = type;
        // The adjust hook runs after these defaults and before createEntity, so a test can change
        // any control field the entity is made with.
        if (adjust) adjust(c);
        ScriptedMessages quiet;
        Entity maker(state->settings);
        // QVERIFY returns from this void helper on failure, leaving the test with a partial
        // register.
        QVERIFY(createEntity(maker, "ACME", c));
        QVERIFY(openEntityForWork(state->entity, "ACME", "", quiet));
        // Unloaded, the entity is only chosen; the main window test relies on MainWindow loading
        // it itself.
        if (!loaded) return;
        QVERIFY(loadEntity(state->entity, quiet));
        // Assets go in through addAsset in the order given, so the first is record 1, the second
        // record 2.
        for (Asset& a : assets) QVERIFY(addAsset(state->entity, a, quiet));
    }

    // A prime-cost tax asset of 1000 at 10%.
    static Asset taxAsset(const std::string& code, const std::string& acquired, double wdv) {
        Asset a;
        a.assetCode = code;
        a.description = "Item " + code;
        a.acquisitionDate = a.taxDepreciationDate = acquired;
        a.taxCost = 1000;
        // The written-down value the asset is entered with; tests pick it to agree or disagree
        // with what the register calculates at commencement.
        a.taxOriginalWdv = wdv;
        a.taxRate = 10;
        return a;
    }

    std::unique_ptr<AssetWindow> open() {
        auto window = std::make_unique<AssetWindow>(*state, messages);
        window->show();
        // Gives nullptr when the window never becomes active; each test's QVERIFY(w) then stops
        // it.
        if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
        settle();
        return window;
    }

    Asset record(int recordNo) {
        Asset a;
        // qFatal aborts the whole run, not just this test, when a record cannot be read.
        if (!state->entity.GetRecord(recordNo, a)) qFatal("no record %d", recordNo);
        return a;
    }

    std::string files() {
        const EntityFileNames& f = state->entity.files;
        // The record and index files' bytes together; equal before and after shows nothing was
        // written.
        return readFileBytes(f.recordFile) + readFileBytes(f.indexFile);
    }

    KeyIndex treeControl() {
        KeyIndex index(state->entity.indexFile(), state->settings.keyCodes);
        // Reads the index's tree control so a test can check its node and key counts.
        if (!index.getTreeControl()) qFatal("no tree control");
        return index;
    }

private slots:
    void aNewCodeIsWrittenOnlyByAccept() {
        makeRegister(RegisterType::TaxAndBook, {taxAsset("OLD", "01/07/2024", 1000)});
        const std::string before = files();
        {
            auto w = open();
            QVERIFY(w);
            // This Yes answers the new-code question.
            messages.answers = {true};
            enterCode(w.get(), "NEW");
            QVERIFY2(messages.saw(newCodeQuestion("NEW")), messages.transcript().c_str());
            QVERIFY(child<QPushButton>(w.get(), "acceptButton")->isEnabled());
            // For a new code the pooled box shows and Edit Code stays hidden.
            QVERIFY(child<QCheckBox>(w.get(), "pooled")->isVisible());
            QVERIFY(!child<QPushButton>(w.get(), "editCodeButton")->isVisible());
            type(w.get(), "description", "Forklift");
            messages.answers = {true}; // discard what was typed
            // Esc goes to whichever widget has focus, as a user's key would; the queued Yes
            // answers the discard question.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY(messages.askedWithNoPreselected("Discard the changes to NEW?"));
            QVERIFY(!w->isVisible());
        }
        // Same bytes and still one record: the discarded new code touched neither file.
        QCOMPARE(files(), before);
        QCOMPARE(state->entity.control.recordCount, 1);

        // A second window adds the same code for real, this time through Accept.
        auto w = open();
        QVERIFY(w);
        messages.answers = {true};
        enterCode(w.get(), "NEW");
        type(w.get(), "description", "Forklift");
        type(w.get(), "acquisitionDate", "1/8/2025");
        // A date typed without leading zeros is shown in full day-first form on leaving the field.
        QCOMPARE(field(w.get(), "acquisitionDate")->text(), QString("01/08/2025"));
        type(w.get(), "taxCost", "12500.50");
        type(w.get(), "taxRate", "20");
        type(w.get(), "bookCost", "12500.5");
        type(w.get(), "privateUse", "10");
        click(w.get(), "acceptButton");
        QCOMPARE(state->entity.control.recordCount, 2);
        const Asset saved = record(2);
        QCOMPARE(saved.assetCode, std::string("NEW"));
        QCOMPARE(saved.description, std::string("Forklift"));
        QCOMPARE(saved.acquisitionDate, std::string("01/08/2025"));
        // Only the acquisition date was typed; both depreciation dates take it.
        QCOMPARE(saved.taxDepreciationDate, std::string("01/08/2025"));
        QCOMPARE(saved.bookDepreciationDate, std::string("01/08/2025"));
        // Both 12500.50 and 12500.5 were typed; the saved cost is 12500.5.
        QCOMPARE(saved.taxCost, 12500.5);
        QCOMPARE(saved.taxRate, 20.0f);
        QCOMPARE(saved.privateUsePercent, 10.0f);
        // The window is empty again, ready for the next code.
        QVERIFY(!child<QPushButton>(w.get(), "acceptButton")->isEnabled());
        QCOMPARE(field(w.get(), "description")->text(), QString());
        // additions counts the records this window added; the rebuild test shows it going back to
        // 0.
        QCOMPARE(w->additions(), 1);
    }

    void aBroughtForwardAssetIsCheckedOnlyWhenItsWdvDisagrees() {
        // 1000 at 10% prime cost held from 1 July 2021: 800 at commencement.
        makeRegister(RegisterType::Tax,
                     {taxAsset("CLOSE", "01/07/2021", 801), taxAsset("FAR", "01/07/2022", 800),
                      taxAsset("LATER", "01/08/2024", 1)});
        // Worked numbers: 1000 less 100 a year for the two years to 1 July 2023 gives 800. CLOSE's
        // 801 is expected to pass; FAR, held from 1 July 2022, would be 900, 100 above its 800, so
        // it is questioned; LATER is acquired after commencement, so its 1 is not checked.
        auto w = open();
        QVERIFY(w);
        // Both codes exist, so no new-code question comes; the empty transcript below shows no
        // check question came either.
        for (const char* code : {"CLOSE", "LATER"}) {
            enterCode(w.get(), code);
            type(w.get(), "description", QString("Checked ") + code);
            click(w.get(), "acceptButton");
        }
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QCOMPARE(record(1).description, std::string("Checked CLOSE"));
        QCOMPARE(record(3).description, std::string("Checked LATER"));

        enterCode(w.get(), "FAR");
        // Yes to the inconsistency question lets the window calculate the acquisition date from
        // the entered WDV.
        messages.answers = {true};
        click(w.get(), "acceptButton");
        QVERIFY2(sawStart(messages, "Depreciation Date Inconsistent with Data\nCalculated and "
                                    "entered WDV differ by"),
                 messages.transcript().c_str());
        const Asset found = record(2);
        const DateSettings& dates = state->settings.dates;
        // 800 is two years' depreciation from commencement, so the calculated date must land
        // within three days of 1 July 2021.
        QVERIFY2(
            std::abs(dayNumber(dates, found.acquisitionDate) - dayNumber(dates, "01/07/2021")) <= 3,
            found.acquisitionDate.c_str());
        // The tax depreciation date follows the calculated acquisition date.
        QCOMPARE(found.taxDepreciationDate, found.acquisitionDate);
        QCOMPARE(child<QLabel>(w.get(), "status")->text(),
                 QString::fromStdString("Acquisition date has been CALCULATED as " +
                                        found.acquisitionDate));
    }

    void theFiftyFirstAdditionRebuildsTheIndex() {
        makeRegister(RegisterType::Tax);
        auto w = open();
        QVERIFY(w);
        // Codes C001, C002 and on go in ascending, each answered Yes as new and given only an
        // acquisition date.
        for (int i = 1; i <= kAdditionsBeforeRebuild + 1; ++i) {
            char code[8];
            std::snprintf(code, sizeof code, "C%03d", i);
            messages.answers = {true};
            enterCode(w.get(), code);
            type(w.get(), "acquisitionDate", "01/08/2025");
            click(w.get(), "acceptButton");
            if (i == kAdditionsBeforeRebuild) {
                // Up to the limit the additions only grow the existing index.
                QCOMPARE(w->additions(), kAdditionsBeforeRebuild);
                // Codes in order, one at a time: a chain of full nodes 2 to 4.
                QCOMPARE(treeControl().nextFreeNode, 5);
            }
        }
        // The extra addition resets the count, and the rebuilt index uses nodes past 5 while still
        // holding every key and record.
        QCOMPARE(w->additions(), 0);
        QVERIFY(treeControl().nextFreeNode > 5);
        QCOMPARE(treeControl().keyCount, kAdditionsBeforeRebuild + 1);
        QCOMPARE(state->entity.control.recordCount, kAdditionsBeforeRebuild + 1);
    }

    void editCodeRefusesAnExistingCodeAndKeepsTheRecordNumber() {
        makeRegister(RegisterType::Tax,
                     {taxAsset("A", "01/07/2024", 1000), taxAsset("B", "01/07/2024", 1000)});
        auto w = open();
        QVERIFY(w);
        enterCode(w.get(), "B");
        auto* editCode = child<QPushButton>(w.get(), "editCodeButton");
        QVERIFY(editCode->isVisible());
        // The first input, A, is refused as taken; the second, Z, is taken.
        messages.inputs = {"A", "Z"};
        click(w.get(), "editCodeButton");
        QVERIFY(messages.saw("This Code Already Exist"));
        // The renamed asset keeps record number 2, and A's record is untouched.
        QCOMPARE(record(2).assetCode, std::string("Z"));
        QCOMPARE(record(1).assetCode, std::string("A"));
        QCOMPARE(child<AssetCodeBox>(w.get(), "code")->code(), std::string("Z"));
        // After the rename Edit Code hides and Accept is disabled until a code is entered again.
        QVERIFY(!editCode->isVisible());
        QVERIFY(!child<QPushButton>(w.get(), "acceptButton")->isEnabled());
    }

    void aRateLeftEmptyTakesTheClassificationsRate() {
        makeRegister(RegisterType::TaxAndBook, {}, [](Control& c) {
            // Slot 1 of each class rate array; choosing row 1 of the classification box below
            // picks it.
            c.classTaxRate[1] = 25;
            c.classBookRate[1] = 12.5;
        });
        auto w = open();
        QVERIFY(w);
        messages.answers = {true};
        enterCode(w.get(), "CAR");
        // No rate shows before a classification and a cost are given.
        QCOMPARE(field(w.get(), "taxRate")->text(), QString());
        child<QComboBox>(w.get(), "classification")->setCurrentIndex(1);
        type(w.get(), "acquisitionDate", "01/09/2025");
        type(w.get(), "taxCost", "30000");
        // Leaving the cost fills the empty rate from the chosen classification.
        QCOMPARE(field(w.get(), "taxRate")->text(), QString("25"));
        type(w.get(), "bookCost", "30000");
        // The book rate shows with two decimals.
        QCOMPARE(field(w.get(), "bookRate")->text(), QString("12.50"));
        click(w.get(), "acceptButton");
        QCOMPARE(record(1).taxRate, 25.0f);
        QCOMPARE(record(1).bookRate, 12.5f);
        // Row 1 of the classification box saves as classification number 2.
        QCOMPARE(record(1).classificationNo, std::int16_t(2));
    }

    void aPooledAssetOfThisYearIsOfferedTheHalfYearDate() {
        makeRegister(RegisterType::Tax);
        auto w = open();
        QVERIFY(w);
        // One Yes for the new-code question and one for the half-year date offer.
        messages.answers = {true, true};
        enterCode(w.get(), "POOL");
        child<QCheckBox>(w.get(), "pooled")->setChecked(true);
        type(w.get(), "acquisitionDate", "01/09/2025");
        type(w.get(), "taxCost", "5000");
        QVERIFY2(messages.saw("If acquiring Asset in Current Year, then you are eligible to 50% of "
                              "full year's depreciation\nDo you want to set Depreciation Date as "
                              "30/12/2025\n\nThis is equivalent to 50% of 1st Year's Depreciation"),
                 messages.transcript().c_str());
        // The accepted offer fills the tax date, while the acquisition date stays as typed.
        QCOMPARE(field(w.get(), "taxDate")->text(), QString("30/12/2025"));
        click(w.get(), "acceptButton");
        QCOMPARE(record(1).taxDepreciationDate, std::string("30/12/2025"));
        QCOMPARE(record(1).acquisitionDate, std::string("01/09/2025"));
    }

    void theFieldsFollowTheRegisterAndTheBoxes() {
        Asset sold = taxAsset("SOLD", "01/07/2024", 1000);
        sold.saleDate = "01/02/2026";
        sold.saleFlag = SaleFlag::Sold;
        makeRegister(RegisterType::Tax, {sold, taxAsset("KEPT", "01/07/2024", 1000)});
        auto w = open();
        QVERIFY(w);
        // A Tax register shows the tax panel only and hides the cost centre.
        QVERIFY(child<QGroupBox>(w.get(), "taxPanel")->isVisible());
        QVERIFY(!child<QGroupBox>(w.get(), "bookPanel")->isVisible());
        QVERIFY(!child<QComboBox>(w.get(), "costCentre")->isVisible());
        QCOMPARE(child<QGroupBox>(w.get(), "entityFrame")->title(), QString("Entity - ACME"));
        // No report selection is open, so the schedule can be asked for.
        QVERIFY(child<QPushButton>(w.get(), "scheduleButton")->isEnabled());

        enterCode(w.get(), "SOLD");
        // Only a sold asset shows its sale date; KEPT, loaded next, hides it.
        QVERIFY(child<QLabel>(w.get(), "saleDate")->isVisible());
        QCOMPARE(child<QLabel>(w.get(), "saleDate")->text(), QString("01/02/2026"));
        // A whole cost displays without decimals.
        QCOMPARE(field(w.get(), "taxCost")->text(), QString("1000"));
        enterCode(w.get(), "KEPT");
        QVERIFY(!child<QLabel>(w.get(), "saleDate")->isVisible());

        auto* luxury = child<QCheckBox>(w.get(), "luxury");
        QVERIFY(!field(w.get(), "luxuryLimit")->isVisible());
        // The limit field shows only while the luxury box is ticked.
        luxury->setChecked(true);
        QVERIFY(field(w.get(), "luxuryLimit")->isVisible());
        type(w.get(), "luxuryLimit", "57581");
        // Unticking keeps the typed amount: it is saved with the flag No.
        luxury->setChecked(false);
        QVERIFY(!field(w.get(), "luxuryLimit")->isVisible());

        // 101 is refused on leaving, and focus stays in the field.
        type(w.get(), "privateUse", "101");
        QVERIFY(messages.saw("Amount must be >=% and <=100%"));
        QCOMPARE(QApplication::focusWidget(), field(w.get(), "privateUse"));
        type(w.get(), "privateUse", "100");
        // 31 February is refused on leaving; the valid date typed next lets Accept save.
        type(w.get(), "taxDate", "31/02/2025");
        QVERIFY(messages.saw("Invalid Date"));
        QCOMPARE(QApplication::focusWidget(), field(w.get(), "taxDate"));
        type(w.get(), "taxDate", "1/7/2024");
        click(w.get(), "acceptButton");
        const Asset kept = record(2);
        QCOMPARE(kept.luxuryFlag, YesNo::No);
        QCOMPARE(kept.luxuryLimit, 57581.0f);
        QCOMPARE(kept.privateUsePercent, 100.0f);
    }

    void enterMovesInTheOrderOfEntry() {
        makeRegister(RegisterType::TaxAndBook);
        auto w = open();
        QVERIFY(w);
        messages.answers = {true};
        enterCode(w.get(), "E");
        // Return after a new code moves to the description.
        QCOMPARE(QApplication::focusWidget(), field(w.get(), "description"));
        const char* order[] = {"description", "acquisitionDate", "taxCost",     "taxWdv",
                               "taxRate",     "taxDate",         "acceptButton"};
        for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
            // A date is typed into the acquisition field before Return; the other fields are left
            // as they are.
            if (std::string(order[i]) == "acquisitionDate")
                QTest::keyClicks(QApplication::focusWidget(), "01/08/2025");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(order[i + 1]));
        }
        // The book fields form their own chain, started from the book cost and ending at Accept.
        field(w.get(), "bookCost")->setFocus();
        for (const char* next : {"bookWdv", "bookRate", "bookDate", "acceptButton"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settle();
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
        }
    }

    void theOtherDetailsGoIntoTheAssetUnderTheEntitysCaptions() {
        makeRegister(RegisterType::Tax, {taxAsset("A", "01/07/2024", 1000)}, [](Control& c) {
            c.optionalDataInput = YesNo::Yes;
            c.otherDetailLabel[0] = "Serial";
            // Caption slots 0 and 6 are expected to label the serial number and the second other
            // detail.
            c.otherDetailLabel[6] = "Colour";
        });
        auto w = open();
        QVERIFY(w);
        enterCode(w.get(), "A");
        QVERIFY(child<QPushButton>(w.get(), "otherDetailsButton")->isVisible());
        // The first action opens the details window modally; the second works inside it, types two
        // fields and leaves with Exit, which keeps them.
        QVERIFY(withModal(
            [&] { click(w.get(), "otherDetailsButton"); },
            [](QWidget* details) {
                QCOMPARE(child<QLabel>(details, "serialNumberLabel")->text(), QString("Serial"));
                QCOMPARE(child<QLabel>(details, "otherDetails2Label")->text(), QString("Colour"));
                type(details, "serialNumber", "SN-1");
                type(details, "numberOfUnits", "3");
                click(details, "exitButton");
            }));
        click(w.get(), "acceptButton");
        // Exit kept the details in the asset, so Accept saves them with the record.
        QCOMPARE(record(1).serialNumber, std::string("SN-1"));
        QCOMPARE(record(1).numberOfUnits, 3.0f);
    }

    // Exit keeps what was typed in the asset; Esc asks, and Yes puts the
    // details back as they were.
    void escapeFromTheOtherDetailsAsksBeforeUndoingThem() {
        makeRegister(RegisterType::Tax, {taxAsset("A", "01/07/2024", 1000)},
                     [](Control& c) { c.optionalDataInput = YesNo::Yes; });
        Asset asset = taxAsset("A", "01/07/2024", 1000);
        asset.serialNumber = "SN-0";
        // The window edits `asset` in place, so its fields change as they are typed.
        OtherDetailsWindow details(asset, state->entity.control, messages);
        details.show();
        QVERIFY(QTest::qWaitForWindowActive(&details));
        type(&details, "serialNumber", "SN-1");
        type(&details, "numberOfUnits", "3");
        // No to the discard question keeps the window open and the typed serial number in the
        // asset.
        messages.answers = {false};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(messages.askedWithNoPreselected("Discard the changes to A?"));
        QVERIFY(details.isVisible());
        QCOMPARE(asset.serialNumber, std::string("SN-1"));
        messages.answers = {true};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!details.isVisible());
        // Yes restores every detail to its value when the window opened.
        QCOMPARE(asset.serialNumber, std::string("SN-0"));
        QCOMPARE(asset.numberOfUnits, 0.0f);
    }

    void theMainWindowsTotalFollowsTheAdditions() {
        // Not loaded, so the main window's own load is under test.
        makeRegister(RegisterType::Tax, {}, nullptr, false);
        MainWindow main(*state, messages);
        auto* total = child<QLabel>(&main, "totalAssets");
        QCOMPARE(total->text(), QString("0"));
        QAction* add = nullptr;
        // The Add Assets action is found by its text.
        for (QAction* a : main.findChildren<QAction*>())
            if (a->text() == "Add Assets") add = a;
        QVERIFY(add && add->isEnabled());
        QVERIFY(withModal([&] { add->trigger(); },
                          [&](QWidget* window) {
                              messages.answers = {true};
                              enterCode(window, "T1");
                              type(window, "acquisitionDate", "01/08/2025");
                              click(window, "acceptButton");
                              // The total changes as soon as Accept adds the record, while the add
                              // window is still open.
                              QCOMPARE(total->text(), QString("1"));
                              click(window, "exitButton");
                          }));
        QCOMPARE(total->text(), QString("1"));
        main.reject();
    }

    void aCarTickedWithoutAnAmountGetsTheCarLimitOfItsYear() {
        makeRegister(RegisterType::Tax);
        auto w = open();
        QVERIFY(w);
        messages.answers = {true};
        enterCode(w.get(), "CAR");
        type(w.get(), "description", "Sedan");
        type(w.get(), "acquisitionDate", "1/10/2025");
        type(w.get(), "taxCost", "95000");
        child<QComboBox>(w.get(), "taxMethod")->setCurrentIndex(1);
        type(w.get(), "taxRate", "25");
        QLineEdit* limit = field(w.get(), "luxuryLimit");
        QVERIFY(!limit->isVisible());
        // A real mouse click near the left edge, on the box's indicator, so the window reacts as
        // to a user's tick.
        QTest::mouseClick(child<QCheckBox>(w.get(), "luxury"), Qt::LeftButton, {},
                          QPoint(5, child<QCheckBox>(w.get(), "luxury")->height() / 2));
        settle();
        QVERIFY(limit->isVisible());
        // Ticked with no amount, the limit fills with the car limit for the asset's year, 69674
        // here.
        QCOMPARE(limit->text(), QString("69674"));
        saveShot(w.get(), "asset_window_car_limit");
        click(w.get(), "acceptButton");
        QCOMPARE(record(1).luxuryLimit, 69674.0f);
        QCOMPARE(record(1).luxuryFlag, YesNo::Yes);

        // Cleared, the amount is refused on Accept and nothing is saved.
        enterCode(w.get(), "CAR");
        // Re-entering CAR loads the saved record; a limit of 0 with the box still ticked must be
        // refused on Accept.
        type(w.get(), "luxuryLimit", "0");
        const std::string before = files();
        click(w.get(), "acceptButton");
        QVERIFY2(messages.saw("S57AF Amount ($) must be above 0 while S57AF Applies is ticked"),
                 messages.transcript().c_str());
        // Focus returns to the limit field so the amount can be corrected.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(limit));
        QCOMPARE(files(), before);
    }

    void amountsAreWhollyNumbersAndNeverBelowZero() {
        makeRegister(RegisterType::Tax, {taxAsset("OLD", "01/08/2025", 1000)});
        auto w = open();
        QVERIFY(w);
        enterCode(w.get(), "OLD");
        QLineEdit* cost = field(w.get(), "taxCost");

        // A second decimal point or a minus sign inside never gets in, typed or pasted.
        cost->setFocus(Qt::MouseFocusReason);
        cost->selectAll();
        QTest::keyClicks(cost, "12.34.56");
        // The second decimal point is dropped while the digits after it are kept.
        QCOMPARE(cost->text(), QString("12.3456"));
        cost->selectAll();
        // insert goes through the same filter as typing.
        cost->insert("12.34.56"); // as a paste or a drop arrives
        QCOMPARE(cost->text(), QString("12.3456"));

        // Leaving with text that is no number keeps the focus there.
        cost->selectAll();
        // A lone minus passes the keys but is no number, so leaving the field is refused.
        QTest::keyClicks(cost, "-");
        QTest::keyClick(cost, Qt::Key_Tab);
        settle();
        QVERIFY(messages.saw("Invalid amount"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cost));

        // Text that got past the keys is refused by Accept too.
        messages.shown.clear();
        const std::string before = files();
        // setText bypasses the typing filter, so Accept's own check must catch it.
        cost->setText("1.2.3");
        click(w.get(), "acceptButton");
        QVERIFY(messages.saw("Invalid amount"));
        QCOMPARE(files(), before);

        // A negative cost is refused naming the field.
        messages.shown.clear();
        // A negative figure set directly is refused with the field's name, and focus goes back to
        // it.
        cost->setText("-12000");
        click(w.get(), "acceptButton");
        QVERIFY2(messages.saw("Tax Original Cost cannot be below 0"),
                 messages.transcript().c_str());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cost));
        QCOMPARE(files(), before);
        // Record 1 keeps its cost after every refused Accept.
        QCOMPARE(record(1).taxCost, 1000.0);
    }

    void aDateFieldTakesNoLetterThroughAlt() {
        makeRegister(RegisterType::Tax, {taxAsset("OLD", "01/08/2025", 1000)});
        auto w = open();
        QVERIFY(w);
        enterCode(w.get(), "OLD");
        QLineEdit* date = field(w.get(), "acquisitionDate");
        date->setFocus(Qt::MouseFocusReason);
        // The cursor goes to the end without selecting, so any accepted character would be
        // appended.
        date->end(false);
        // Neither Alt+R, a plain X nor an inserted x may change the date.
        QTest::keyClick(date, Qt::Key_R, Qt::AltModifier);
        QTest::keyClick(date, Qt::Key_X);
        date->insert("x");
        QCOMPARE(date->text(), QString("01/08/2025"));
    }

    void leavingWithTypedChangesAsksFirst() {
        makeRegister(RegisterType::Tax, {taxAsset("OLD", "01/08/2025", 1000)});
        auto w = open();
        QVERIFY(w);
        // Nothing typed: Esc leaves without a word.
        enterCode(w.get(), "OLD");
        // With nothing changed, Esc closes without a question.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());

        w = open();
        QVERIFY(w);
        enterCode(w.get(), "OLD");
        type(w.get(), "description", "Changed");
        // No returns to the window with the text as typed, from Esc, Exit and the close button.
        for (int route = 0; route < 3; ++route) {
            // Each route starts with an empty transcript and one No answer.
            messages.shown.clear();
            messages.answers = {false};
            if (route == 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (route == 1) click(w.get(), "exitButton");
            // close() sends the same close event as the title bar's button.
            if (route == 2) w->close();
            settle();
            QVERIFY(messages.askedWithNoPreselected("Discard the changes to OLD?"));
            QVERIFY(w->isVisible());
            QCOMPARE(field(w.get(), "description")->text(), QString("Changed"));
        }
        // Another code would load over them: asked too, and No keeps them.
        messages.shown.clear();
        messages.answers = {false};
        // Entering another code over unsaved changes asks as well.
        enterCode(w.get(), "NEW");
        QVERIFY(messages.askedWithNoPreselected("Discard the changes to OLD?"));
        QCOMPARE(child<AssetCodeBox>(w.get(), "code")->code(), std::string("OLD"));
        QCOMPARE(field(w.get(), "description")->text(), QString("Changed"));

        messages.answers = {true};
        // Yes discards the changes, so the record keeps the description taxAsset gave it.
        click(w.get(), "exitButton");
        QVERIFY(!w->isVisible());
        QCOMPARE(record(1).description, std::string("Item OLD"));
    }
};

QTEST_MAIN(AssetWindowTest)
#include "asset_window_test.moc"
