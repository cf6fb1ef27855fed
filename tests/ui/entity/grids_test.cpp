// The cost-centre, classification and other-detail grids of the entity window.
#include "store/control.h"
#include "ui/entity/classification_grid_window.h"
#include "ui/entity/description_grid_window.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace vardelin;
using namespace vardelin::ui;

namespace {

// Opens the cell's editor, types into it and ends the entry with `key`.
void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text,
                  Qt::Key key = Qt::Key_Return) {
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    // Opening the editor moves the focus to it, so the focused widget is taken as the cell editor,
    // and the test fails if that is not a line edit.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Clearing first makes the typed text replace the cell's old content.
    editor->clear();
    QTest::keyClicks(editor, text);
    // The ending key both commits the entry and decides where the current cell moves.
    QTest::keyClick(editor, key);
}

bool showAndActivate(QWidget* window) {
    // The window must be active for the cell editor to receive the focus that typeIntoCell relies
    // on.
    window->show();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class GridsTest : public QObject {
    Q_OBJECT
private slots:
    void costCentresStoreDescriptionsWithApostrophes() {
        Control control = newEntityControl();
        // The window edits this control in place, so its fields are read right after each entry.
        DescriptionGridWindow window(DescriptionGridWindow::Descriptions::CostCentres, control);
        QVERIFY(showAndActivate(&window));
        QTableWidget* grid = window.grid();
        QCOMPARE(grid->rowCount(), 100);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Code"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QString("Description"));
        // The codes run from 1 to 100, so row 99 shows "100", and the code column cannot be
        // edited.
        QCOMPARE(grid->item(99, 0)->text(), QString("100"));
        QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsEditable));

        typeIntoCell(grid, 2, 1, "Main \"Store\"");
        QCOMPARE(control.costCentreName[2], std::string("Main 'Store'"));
        QCOMPARE(grid->item(2, 1)->text(), QString("Main 'Store'"));
        // Enter goes on to the next cost centre.
        QCOMPARE(grid->currentRow(), 3);
        QCOMPARE(grid->currentColumn(), 1);
        // Tab from a description goes on to the next one, past the code column.
        typeIntoCell(grid, 4, 1, "Depot", Qt::Key_Tab);
        QCOMPARE(control.costCentreName[4], std::string("Depot"));
        QCOMPARE(grid->currentRow(), 5);
        QCOMPARE(grid->currentColumn(), 1);
        // Cost centres beyond 20 live on another line of the control file.
        typeIntoCell(grid, 99, 1, "Last");
        QCOMPARE(control.costCentreName[99], std::string("Last"));
    }

    void otherDetailsStoreTheSevenCaptionsAndEscLeaves() {
        Control control = newEntityControl();
        DescriptionGridWindow window(DescriptionGridWindow::Descriptions::OtherDetails, control);
        QVERIFY(showAndActivate(&window));
        QTableWidget* grid = window.grid();
        QCOMPARE(window.windowTitle(), QString("Enter Other Detail Descriptions"));
        // There are seven rows, and the last shows the default caption "Other Details (2)".
        QCOMPARE(grid->rowCount(), 7);
        QCOMPARE(grid->item(6, 1)->text(), QString("Other Details (2)"));

        // Escape still stores the typed caption.
        typeIntoCell(grid, 0, 1, "Serial \"No\"", Qt::Key_Escape);
        QCOMPARE(control.otherDetailLabel[0], std::string("Serial 'No'"));
        // Polled, since the window closes only after the key has been handled.
        QTRY_VERIFY(!window.isVisible());
    }

    void classificationsStoreTextsAndRates() {
        Control control = newEntityControl();
        ClassificationGridWindow window(control);
        QVERIFY(showAndActivate(&window));
        QTableWidget* grid = window.grid();
        QCOMPARE(window.windowTitle(), QString("Edit Classifications"));
        // The grid has 20 rows, one for each classification.
        QCOMPARE(grid->rowCount(), 20);
        const QStringList headers = {"Column", "Classification", "GL Cost",
                                     "GL Dep", "Tax %",          "Book %"};
        for (int column = 0; column < headers.size(); ++column)
            QCOMPARE(grid->horizontalHeaderItem(column)->text(), headers[column]);

        // Enter moves along the row: classification, GL cost, GL dep, tax %, book %.
        typeIntoCell(grid, 0, 1, "Plant \"A\"");
        QCOMPARE(grid->currentColumn(), 2);
        typeIntoCell(grid, 0, 2, "1-200");
        QCOMPARE(grid->currentColumn(), 3);
        typeIntoCell(grid, 0, 3, "1-300");
        QCOMPARE(grid->currentColumn(), 4);
        // The rate columns refuse letters.
        typeIntoCell(grid, 0, 4, "a12.5x");
        QCOMPARE(grid->currentColumn(), 5);
        typeIntoCell(grid, 0, 5, "b7.5");
        // Enter on book %, the last column, moves to the next row's classification and skips
        // column 0.
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 1);

        QCOMPARE(control.classDescription[0], std::string("Plant 'A'"));
        QCOMPARE(control.classGlCost[0], std::string("1-200"));
        QCOMPARE(control.classGlDep[0], std::string("1-300"));
        QCOMPARE(control.classTaxRate[0], 12.5);
        QCOMPARE(control.classBookRate[0], 7.5);
        QCOMPARE(grid->item(0, 4)->text(), QString("12.5"));

        // A rate cleared is 0; a lone sign is no number and keeps the rate.
        typeIntoCell(grid, 0, 5, "");
        QCOMPARE(control.classBookRate[0], 0.0);
        typeIntoCell(grid, 0, 4, "-");
        QCOMPARE(control.classTaxRate[0], 12.5);
        // After the lone "-" the cell shows the kept 12.5 again.
        QCOMPARE(grid->item(0, 4)->text(), QString("12.5"));
    }

    void aOneBookRegisterHasNoRateOfTheOtherBook_data() {
        QTest::addColumn<QString>("registerType");
        QTest::addColumn<bool>("taxShown");
        QTest::addColumn<bool>("bookShown");
        QTest::newRow("tax") << "T" << true << false;
        QTest::newRow("book") << "B" << false << true;
        QTest::newRow("tax and book") << "O" << true << true;
    }
    void aOneBookRegisterHasNoRateOfTheOtherBook() {
        QFETCH(QString, registerType);
        QFETCH(bool, taxShown);
        QFETCH(bool, bookShown);
        Control control = newEntityControl();
        control.registerType = *parseCode<RegisterType>(registerType.toStdString());
        ClassificationGridWindow window(control);
        // The window is never shown. Column 4 holds tax % and column 5 book %, and a one-book
        // register hides the column of the other book.
        QCOMPARE(!window.grid()->isColumnHidden(4), taxShown);
        QCOMPARE(!window.grid()->isColumnHidden(5), bookShown);
    }
};

// Each private slot runs as a test, with its _data slot's rows supplied through QFETCH.
QTEST_MAIN(GridsTest)
#include "grids_test.moc"
