// The export and import windows driven as a user would: a register exported,
// its assets imported into a new entity from the main window and exported
// again to the same file; the options window keeping a backwards range; the
// refusals of OK; and the question before importing into a register in use.
#include "ui/interchange/export_options_window.h"
#include "ui/interchange/export_window.h"
#include "ui/interchange/import_window.h"
#include "ui/shell/main_window.h"

#include "../assets/asset_register.h"
#include "app_state_fixture.h"
#include "interchange/export_fields.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

namespace {

// Clicks the field list's entries for these field numbers, as the mouse does.
void chooseFields(QWidget* window, std::initializer_list<int> fields) {
    auto* list = child<QListWidget>(window, "fieldList");
    for (int n : fields) {
        QListWidgetItem* entry = list->item(n + 1); // below Select ALL and Clear ALL
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(entry).center());
    }
}

// A file chooser that answers with `path`.
InterchangeFileChooser answering(const QString& path) {
    return [path](QWidget*, const QString&, const QString&) { return path; };
}

QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(missing)";
    return file.readAll();
}

// Two assets held in both books; a description holding a comma stays one item.
std::vector<Asset> twoAssets() {
    Asset car = registerAsset("CAR", "Sedan, blue");
    car.classificationNo = 2;
    car.taxCost = 2450.5;
    car.taxOriginalWdv = 2000;
    car.bookCost = 2450.5;
    car.bookRate = 20;
    car.bookMethod = Method::DiminishingValue;
    car.bookDepreciationDate = car.acquisitionDate;
    Asset desk = registerAsset("DESK", "Oak desk", "15/03/2024");
    desk.costCentreNo = 3;
    return {car, desk};
}

// The assets in the import file's prescribed form for a register holding
// both books: group 1, then the tax and the book groups.
std::string importLines(const std::vector<Asset>& assets) {
    auto q = [](const std::string& text) { return '"' + text + '"'; };
    std::string out;
    for (const Asset& a : assets) {
        out += q(a.assetCode) + "," + q(a.description) + "," + std::to_string(a.classificationNo) +
               "," + std::to_string(a.costCentreNo) + "," + q(a.acquisitionDate) + "\r\n";
        out += exportNumberText(a.taxCost) + "," + exportNumberText(a.taxOriginalWdv) + "," +
               std::to_string(int(a.taxMethod)) + "," + exportNumberText(a.taxRate) + "," +
               q(a.taxDepreciationDate) + "\r\n";
        out += exportNumberText(a.bookCost) + "," + exportNumberText(a.bookOriginalWdv) + "," +
               std::to_string(int(a.bookMethod)) + "," + exportNumberText(a.bookRate) + "," +
               q(a.bookDepreciationDate) + "\r\n";
    }
    return out;
}

} // namespace

class InterchangeWindowsTest : public AppStateFixture {
    Q_OBJECT

    QString workPath(const char* name) {
        return QString::fromStdString(state->settings.workDirectory) + name;
    }

    // Exports fields 1, 2, 4, 5, 6, 11 and 13 of the open register to `path`.
    void exportThroughTheWindow(const QString& path) {
        ExportWindow w(*state, messages);
        w.chooseFile = answering(path);
        chooseFields(&w, {1, 2, 4, 5, 6, 11, 13});
        click(&w, "selectFileButton");
        QCOMPARE(child<QLabel>(&w, "fileName")->text(), "File Name: " + path);
        click(&w, "okButton");
        QCOMPARE(child<QLabel>(&w, "statusPanel")->text(), QString("FINISHED"));
    }

private slots:
    void exportedRegisterImportedIntoANewEntityGivesTheSameRecords() {
        QVERIFY(makeRegister(*state, twoAssets()));
        const std::vector<Asset> assets = {recordAt(state->entity, 1), recordAt(state->entity, 2)};
        const QString first = workPath("ACME.DIF");
        exportThroughTheWindow(first);
        QCOMPARE(contents(first), QByteArray("\"Code\",\"Description\",\"Classification\","
                                             "\"Cost Centre\",\"Cost [Tax]\",\"Depreciation "
                                             "Type [Book]\",\"Depreciation Rate [Book]\"\r\n"
                                             "\"CAR\",\"Sedan, blue\",2,1,2450.5,2,20\r\n"
                                             "\"DESK\",\"Oak desk\",1,3,30000,1,\r\n"));

        // A new entity, set up as the old one, takes the assets from the
        // main window; its total follows.
        QVERIFY(state->entity.releaseEntity().ok());
        Entity maker(state->settings);
        const Control c = vardelin::test::sampleYearControl({.commencement = "01/07/2023"});
        QVERIFY(createEntity(maker, "NEWCO", c).ok());
        QVERIFY(openEntityForWork(state->entity, "NEWCO", "", messages).ok());
        const QString data = workPath("ASSETS.DAT");
        std::ofstream(data.toStdString(), std::ios::binary) << importLines(assets);

        MainWindow main(*state, messages);
        QCOMPARE(child<QLabel>(&main, "totalAssets")->text(), QString("0"));
        QVERIFY(withModal(
            [&] { item(&main, "Impor&t Assets")->trigger(); },
            [&](QWidget* w) {
                static_cast<ImportWindow*>(w)->chooseFile = answering(data);
                click(w, "selectFileButton");
                click(w, "importButton");
                QCOMPARE(child<QLabel>(w, "statusPanel")->text(), QString("FINISHED"));
                QVERIFY(child<QLabel>(w, "importedCount")->text().startsWith("Assets Added: 2"));
                QCOMPARE(child<QLabel>(&main, "totalAssets")->text(), QString("2"));
                click(w, "exitButton");
            }));
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QCOMPARE(indexListing(state->entity), QString("CAR 1, DESK 2"));
        for (int n = 1; n <= 2; ++n) {
            const Asset& was = assets[n - 1];
            const Asset now = recordAt(state->entity, n);
            QCOMPARE(now.assetCode, was.assetCode);
            QCOMPARE(now.description, was.description);
            QCOMPARE(now.classificationNo, was.classificationNo);
            QCOMPARE(now.costCentreNo, was.costCentreNo);
            QCOMPARE(now.acquisitionDate, was.acquisitionDate);
            QCOMPARE(now.taxCost, was.taxCost);
            QCOMPARE(now.taxOriginalWdv, was.taxOriginalWdv);
            QCOMPARE(now.bookMethod, was.bookMethod);
            QCOMPARE(now.bookRate, was.bookRate);
            QCOMPARE(now.bookDepreciationDate, was.bookDepreciationDate);
        }
        const QString second = workPath("NEWCO.DIF");
        exportThroughTheWindow(second);
        QCOMPARE(contents(second), contents(first));
    }

    // The options window stays open on a backwards range, the focus in From
    // Asset; once put right its choices are the export's.
    void backwardsAssetRangeKeepsTheOptionsWindowOpen() {
        QVERIFY(makeRegister(*state, twoAssets()));
        ReportOptions options = ReportOptions::fromControlDefaults(state->entity.control);
        ExportOptionsWindow w(*state, messages, options);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* from = child<QLineEdit>(&w, "fromAsset");
        auto* to = child<QLineEdit>(&w, "toAsset");
        QCOMPARE(child<QLabel>(&w, "fromAssetEnd")->text(), QString("FIRST"));
        QTest::keyClicks(from, "DESK");
        QTest::keyClicks(to, "CAR");
        QCOMPARE(child<QLabel>(&w, "fromAssetEnd")->text(), QString());
        click(&w, "exitButton");
        QVERIFY(messages.saw("From Code before To Code"));
        QCOMPARE(messages.beeps, 1);
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), from);
        from->clear();
        QTest::keyClicks(from, "BUS");
        click(&w, "exitButton");
        QVERIFY(!w.isVisible());
        QCOMPARE(options.reportFromAsset, std::string("BUS"));
        QCOMPARE(options.reportToAsset, std::string("CAR"));
    }

    // OK's refusals, in order: no fields, then no file; nothing is written.
    void okRefusesWithoutFieldsOrFile() {
        QVERIFY(makeRegister(*state, twoAssets()));
        ExportWindow w(*state, messages);
        click(&w, "okButton");
        QVERIFY(messages.saw(kNoFieldsSelected));
        chooseFields(&w, {2});
        QVERIFY(child<QListWidget>(&w, "fieldList")->item(3)->text().endsWith("Description*"));
        click(&w, "okButton");
        QVERIFY(messages.saw(kNoDataFileSelected));
        QCOMPARE(messages.beeps, 2);
        QVERIFY(child<QLabel>(&w, "statusPanel")->isHidden());
    }

    // No to "... assets already Exist" opens no import window and leaves the
    // register as it was.
    void importIntoARegisterInUseAnsweredNoChangesNothing() {
        QVERIFY(makeRegister(*state, twoAssets()));
        MainWindow main(*state, messages);
        messages.answers = {false};
        item(&main, "Impor&t Assets")->trigger();
        QApplication::processEvents();
        QVERIFY(messages.saw("2 assets already Exist. Do you want to continue?"));
        QVERIFY(main.findChildren<ImportWindow*>().isEmpty());
        QCOMPARE(state->entity.control.recordCount, 2);
        QCOMPARE(indexListing(state->entity), QString("CAR 1, DESK 2"));
    }
};

QTEST_MAIN(InterchangeWindowsTest)
#include "interchange_windows_test.moc"
