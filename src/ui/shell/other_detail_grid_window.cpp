/*
 * Lets the user edit the captions kept in the control record's otherDetailLabel through a
 * two-column grid of seven rows. The constructor fills the description column from the control and
 * hooks cell changes and the Enter key. Each edit is written at once into the control, after
 * conversion with toCp1252 and quoteSafe, and the cell then shows the stored form. Closing first
 * commits a cell still open in its editor, so the last edit also reaches the control.
 */
#include "shell/other_detail_grid_window.h"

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
// Only the first seven captions label fields of an asset.
constexpr int kCaptions = 7;
} // namespace

OtherDetailGridWindow::OtherDetailGridWindow(Control& control, QWidget* parent)
    : QDialog(parent), control_(control) {
    delegate_ = new GridEntryDelegate(this);
    grid_ = buildGridWindow(this, tr("Enter Other Detail Descriptions"),
                            {tr("Code"), tr("Description")}, kCaptions, delegate_);
    grid_->horizontalHeader()->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setItem(row, kDescriptionColumn,
                       new QTableWidgetItem(toQString(control_.otherDetailLabel[row])));
    delegate_->onEnter = [this](const QModelIndex& index) { onEnter(index); };
    connect(grid_, &QTableWidget::itemChanged, this, &OtherDetailGridWindow::onCellChanged);
    grid_->setCurrentCell(0, kDescriptionColumn);
    showRows(grid_, kCaptions, 400);
    grid_->setMaximumHeight(grid_->minimumHeight());
    centreOnScreen(this);
}

// Only the description column is stored. If conversion altered the text, the cell is rewritten
// with the grid's signals blocked, so this handler is not run again by its own change.
void OtherDetailGridWindow::onCellChanged(QTableWidgetItem* item) {
    if (item->column() != kDescriptionColumn) return;
    std::string text = quoteSafe(toCp1252(item->text()));
    control_.otherDetailLabel[item->row()] = text;
    if (QString shown = toQString(text); shown != item->text()) {
        QSignalBlocker block(grid_);
        item->setText(shown);
    }
}

// Enter moves down one row within the description column; on the last row it stays put.
void OtherDetailGridWindow::onEnter(const QModelIndex& index) {
    if (index.row() + 1 < grid_->rowCount())
        grid_->setCurrentCell(index.row() + 1, kDescriptionColumn);
}

// The open cell is committed before the dialog closes, on OK and on Cancel alike, so an edit still
// in its editor is not lost.
void OtherDetailGridWindow::done(int result) {
    commitOpenCell(grid_);
    QDialog::done(result);
}

} // namespace vardelin::ui
