/*
 * Edits the control's cost centre names in a two-column grid with one row for each entry of
 * costCentreName. Each edit to a description is written straight into the control, so the control
 * keeps the edits whichever way the window closes. Enter moves down the description column.
 */
#include "shell/cost_centre_grid_window.h"

#include "common/text_conversion.h"
#include "common/window_placement.h"
#include "foundation/text.h"
#include "shell/grid_entry_delegate.h"
#include "store/control.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vardelin::ui {
namespace {
constexpr int kCodeColumn = 0;
constexpr int kDescriptionColumn = 1;
} // namespace

CostCentreGridWindow::CostCentreGridWindow(Control& control, QWidget* parent)
    : QDialog(parent), control_(control) {
    delegate_ = new GridEntryDelegate(this);
    grid_ =
        buildGridWindow(this, tr("Enter Cost Centre Descriptions"), {tr("Code"), tr("Description")},
                        static_cast<int>(control_.costCentreName.size()), delegate_);
    grid_->horizontalHeader()->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setItem(row, kDescriptionColumn,
                       new QTableWidgetItem(toQString(control_.costCentreName[row])));
    delegate_->onEnter = [this](const QModelIndex& index) { onEnter(index); };
    connect(grid_, &QTableWidget::itemChanged, this, &CostCentreGridWindow::onCellChanged);
    grid_->setCurrentCell(0, kDescriptionColumn);
    showRows(grid_, 16, 400);
    centreOnScreen(this);
}

void CostCentreGridWindow::onCellChanged(QTableWidgetItem* item) {
    if (item->column() != kDescriptionColumn) return;
    // The text is stored after quoteSafe. If that changed it, the cell shows the stored form, with
    // the grid's signals blocked so that setText does not run this slot again.
    std::string text = quoteSafe(toCp1252(item->text()));
    control_.costCentreName[item->row()] = text;
    if (QString shown = toQString(text); shown != item->text()) {
        QSignalBlocker block(grid_);
        item->setText(shown);
    }
}

void CostCentreGridWindow::onEnter(const QModelIndex& index) {
    // On the last row Enter leaves the current cell where it is.
    if (index.row() + 1 < grid_->rowCount())
        grid_->setCurrentCell(index.row() + 1, kDescriptionColumn);
}

void CostCentreGridWindow::done(int result) {
    // A cell still being edited is committed first, so its itemChanged reaches the control before
    // the window closes.
    commitOpenCell(grid_);
    QDialog::done(result);
}

} // namespace vardelin::ui
