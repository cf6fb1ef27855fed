// The asset-code drop-down: rows in key order with each asset's code and
// description, the first code not less than a typed text, and a reload that
// keeps what is typed.
#include "ui/assets/asset_code_box.h"

#include "app_state_fixture.h"
#include "demo/demo_register.h"
#include "store/asset.h"
#include "store/asset_list.h"
#include "store/key_index.h"
#include "ui/common/app_state.h"

#include <QAbstractItemView>
#include <QTest>

#include <string>
#include <vector>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;

// Each test opens the demo register in the fixture's state and works on a fresh AssetCodeBox.
class AssetCodeBoxTest : public AppStateFixture {
    Q_OBJECT
    // The demo register, open; its codes in key order.
    std::vector<std::string> openDemo() {
        state->settings.dates = DateSettings::forOrder(DateOrder::DayFirst);
        state->settings.todayText = "13/12/2026";
        // The demo files are written into the program folder, which is also made the work
        // directory, so the entity opens from there.
        state->settings.workDirectory = state->settings.programFolder;
        if (!writeDemoWorkDirectory(state->settings, state->settings.programFolder)) return {};
        Entity& entity = state->entity;
        entity.entityCode = kDemoEntityCode;
        entity.setFileNames();
        // An empty list from any failed step makes the callers' size or emptiness checks fail.
        if (!entity.GetControl() || !entity.openEntityFiles()) return {};
        std::vector<std::string> codes;
        // The record numbers come back in the index's key order, so `codes` is the order the box
        // must show.
        for (int recordNo : loadAssetList(entity, std::string_view("\0", 1))) {
            Asset asset;
            if (!entity.GetRecord(recordNo, asset)) return {};
            codes.push_back(asset.assetCode);
        }
        return codes;
    }

private slots:
    void rowsShowCodeAndDescriptionInKeyOrder() {
        const std::vector<std::string> codes = openDemo();
        // The demo register is expected to hold 40 assets.
        QCOMPARE(static_cast<int>(codes.size()), 40);
        AssetCodeBox box;
        QVERIFY(box.reload(state->entity).ok());
        QCOMPARE(box.rows(), 40);
        for (int row = 0; row < box.rows(); ++row) {
            QCOMPARE(box.model()->index(row, 0).data().toString().toStdString(), codes[row]);
            Asset asset;
            QVERIFY(state->entity.GetRecord(box.recordNoAt(row), asset).ok());
            QCOMPARE(asset.assetCode, codes[row]);
            QCOMPARE(box.model()->index(row, 1).data().toString().toStdString(), asset.description);
            // Compares padKey forms rather than raw codes, matching the index's order, where a
            // shorter code comes before a longer one.
            if (row > 0) QVERIFY(padKey(codes[row - 1]) < padKey(codes[row]));
        }
        QCOMPARE(box.model()->headerData(0, Qt::Horizontal).toString(), QString("Code"));
        QCOMPARE(box.model()->headerData(1, Qt::Horizontal).toString(),
                 QString("Asset Description"));
    }

    void typedTextFindsTheFirstCodeNotLess() {
        const std::vector<std::string> codes = openDemo();
        QVERIFY(!codes.empty());
        AssetCodeBox box;
        QVERIFY(box.reload(state->entity).ok());
        // `last` is the final row; one past it is what rowAtOrAfter must give for a text above
        // every code.
        const int last = box.rows() - 1;
        const struct {
            std::string typed;
            int row;
        } cases[] = {
            {"", 0},
            {codes[0], 0},
            {codes[7], 7},
            // Between two codes: the next one, in the index's order, where a
            // shorter code comes before every longer one.
            {"MV007", 6},
            {"BLC999", 7},
            {codes[last], last},
            {std::string(8, '\xFF'), last + 1}, // above every code
        };
        // Each typed text must map to its row; an empty text maps to row 0.
        for (const auto& c : cases) QCOMPARE(box.rowAtOrAfter(c.typed), c.row);

        // Typing moves the list there without changing what is typed.
        box.show();
        box.setFocus();
        // Typing codes[12] moves the list's current row to 12 while the box keeps the typed text
        // as its code.
        QTest::keyClicks(&box, QString::fromStdString(codes[12]));
        QCOMPARE(box.view()->currentIndex().row(), 12);
        QCOMPARE(box.code(), codes[12]);
    }

    void reloadKeepsTheTextAndChoosingARowSignals() {
        const std::vector<std::string> codes = openDemo();
        QVERIFY(!codes.empty());
        AssetCodeBox box;
        // A code set before the reload, matching no row, survives the reload and leaves no row
        // current, so currentIndex is -1.
        box.setCode("NEW1");
        QVERIFY(box.reload(state->entity).ok());
        QCOMPARE(box.code(), std::string("NEW1"));
        QCOMPARE(box.currentIndex(), -1);

        int chosen = -1;
        connect(&box, &AssetCodeBox::rowChosen, this, [&](int row) { chosen = row; });
        box.show();
        // The popup is opened so Return in its list view chooses the current row, emitting
        // rowChosen with 2 and taking that row's code.
        box.showPopup();
        QAbstractItemView* list = box.view();
        const QModelIndex third = list->model()->index(2, 0);
        list->setCurrentIndex(third);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(chosen, 2);
        QCOMPARE(box.code(), codes[2]);
        // clearCode empties the text as well.
        box.clearCode();
        QCOMPARE(box.code(), std::string());
    }
};

QTEST_MAIN(AssetCodeBoxTest)
#include "asset_code_box_test.moc"
