/*
 * Edits the classification rows of the Control record in place: description, two GL codes, and tax
 * and book rates. Each cell change is written at once into control_ through itemChanged. Text
 * cells pass through Windows-1252 conversion and quoteSafe, and rates are parsed as numbers. The
 * delegate's Enter handler moves along the row, skipping hidden columns. done commits an open cell
 * before closing.
 */
#include "ui/entity/classification_grid_window.h"

#include "foundation/text.h"
#include "store/control.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/entity/grid_entry_delegate.h"
#include "ui_classification_grid_window.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vardelin::ui {
namespace {

// kCode is never filled here; kColumns is the column count and bounds the Enter walk.
enum Column { kCode, kDescription, kGlCost, kGlDep, kTaxRate, kBookRate, kColumns };

QString rateText(double rate) {
    // Up to 15 significant digits, so 0.2 shows as "0.2" and 12.5 as "12.5".
    return QString::number(rate, 'g', 15);
}

} // namespace

ClassificationGridWindow::ClassificationGridWindow(Control& control, QWidget* parent)
    : QDialog(parent), control_(control),
      form_(std::make_unique<::Ui::ClassificationGridWindow>()) {
    form_->setupUi(this);
    delegate_ = new GridEntryDelegate(this);
    delegate_->setColumnMode(kTaxRate, KeyFilterMode::Decimal);
    delegate_->setColumnMode(kBookRate, KeyFilterMode::Decimal);
    grid_ = form_->grid;
    // The row count comes from classDescription; the other class arrays are indexed by the same
    // row.
    setUpGridWindow(this, grid_, form_->exitButton,
                    static_cast<int>(control_.classDescription.size()), delegate_);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        grid_->setItem(row, kDescription,
                       new QTableWidgetItem(toQString(control_.classDescription[row])));
        grid_->setItem(row, kGlCost, new QTableWidgetItem(toQString(control_.classGlCost[row])));
        grid_->setItem(row, kGlDep, new QTableWidgetItem(toQString(control_.classGlDep[row])));
        for (int column : {kTaxRate, kBookRate}) {
            double rate =
                column == kTaxRate ? control_.classTaxRate[row] : control_.classBookRate[row];
            auto* item = new QTableWidgetItem(rateText(rate));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, column, item);
        }
    }
    // A register of one book has no rates of the other.
    if (control_.registerType == RegisterType::Tax) grid_->setColumnHidden(kBookRate, true);
    if (control_.registerType == RegisterType::BookValue) grid_->setColumnHidden(kTaxRate, true);

    auto* header = grid_->horizontalHeader();
    header->setSectionResizeMode(kDescription, QHeaderView::Stretch);
    for (int column : {kGlCost, kGlDep, kTaxRate, kBookRate}) grid_->setColumnWidth(column, 80);
    delegate_->onEnter = [this](const QModelIndex& index) { onEnter(index); };
    connect(grid_, &QTableWidget::itemChanged, this, &ClassificationGridWindow::onCellChanged);
    grid_->setCurrentCell(0, kDescription);
    showRows(grid_, 20, 640);
    centreOnScreen(this);
}

ClassificationGridWindow::~ClassificationGridWindow() = default;

void ClassificationGridWindow::onCellChanged(QTableWidgetItem* item) {
    const int row = item->row();
    const int column = item->column();
    if (column == kTaxRate || column == kBookRate) {
        double& rate =
            column == kTaxRate ? control_.classTaxRate[row] : control_.classBookRate[row];
        QString typed = item->text().trimmed();
        bool numeric = true;
        double value = typed.isEmpty() ? 0 : typed.toDouble(&numeric);
        if (numeric) rate = value;
        // What is not a number (a lone "-") shows the rate kept.
        QSignalBlocker block(grid_);
        item->setText(rateText(rate));
        return;
    }
    // Converting to Windows-1252 turns characters that have no form in it into "?", and quoteSafe
    // may change the text further.
    std::string text = quoteSafe(toCp1252(item->text()));
    switch (column) {
    case kDescription:
        control_.classDescription[row] = text;
        break;
    case kGlCost:
        control_.classGlCost[row] = text;
        break;
    case kGlDep:
        control_.classGlDep[row] = text;
        break;
    default:
        return;
    }
    // The cell is rewritten only when conversion changed the text, so it shows what control_ now
    // holds.
    if (QString shown = toQString(text); shown != item->text()) {
        QSignalBlocker block(grid_);
        item->setText(shown);
    }
}

void ClassificationGridWindow::onEnter(const QModelIndex& index) {
    // Enter steps along the row, then to the next row's classification.
    int row = index.row();
    int column = index.column() + 1;
    while (column < kColumns && grid_->isColumnHidden(column)) ++column;
    if (column >= kColumns) {
        // Enter in the last cell of the last row stays there.
        if (row + 1 >= grid_->rowCount()) return;
        ++row;
        column = kDescription;
    }
    grid_->setCurrentCell(row, column);
}

void ClassificationGridWindow::done(int result) {
    // Text still in an open editor reaches itemChanged, and so control_, before the dialog closes.
    commitOpenCell(grid_);
    QDialog::done(result);
}

} // namespace vardelin::ui
