/*
 * Builds a two-column grid of numbered descriptions over a name array inside the Control it is
 * given: either the cost-centre names or the first seven other-detail labels. Each cell edit is
 * written straight back into that array. The shared grid setup fills the fixed code column and
 * wires Exit and Esc. This window fills the description column, moves down on Enter and, on
 * leaving, commits any cell still open so typed text is kept.
 */
#include "ui/entity/description_grid_window.h"

#include "foundation/text.h"
#include "store/control.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/entity/grid_entry_delegate.h"
#include "ui_description_grid_window.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vardelin::ui {
namespace {
constexpr int kDescriptionColumn = 1;
constexpr int kCostCentreRowsShown = 16;
constexpr int kOtherDetailCaptions = 7;
} // namespace

DescriptionGridWindow::DescriptionGridWindow(Descriptions descriptions, Control& control,
                                             QWidget* parent)
    : QDialog(parent), form_(std::make_unique<::Ui::DescriptionGridWindow>()) {
    const bool costCentres = descriptions == Descriptions::CostCentres;
    // names_ points into the caller's Control, so that Control must outlive this window; row r
    // reads and writes names_[r].
    names_ = costCentres ? control.costCentreName.data() : control.otherDetailLabel.data();
    const int count =
        costCentres ? static_cast<int>(control.costCentreName.size()) : kOtherDetailCaptions;
    // Cost centres show sixteen of their rows and scroll; other details show all seven.
    const int rowsShown = costCentres ? kCostCentreRowsShown : kOtherDetailCaptions;
    form_->setupUi(this);
    setObjectName(costCentres ? "costCentreGridWindow" : "otherDetailGridWindow");
    setWindowTitle(costCentres ? tr("Enter Cost Centre Descriptions")
                               : tr("Enter Other Detail Descriptions"));
    delegate_ = new GridEntryDelegate(this);
    grid_ = form_->grid;
    // The row count is set here to count, before the loop below reads names_ for every row the
    // grid has.
    setUpGridWindow(this, grid_, form_->exitButton, count, delegate_);
    grid_->horizontalHeader()->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setItem(row, kDescriptionColumn, new QTableWidgetItem(toQString(names_[row])));
    delegate_->onEnter = [this](const QModelIndex& index) { onEnter(index); };
    connect(grid_, &QTableWidget::itemChanged, this, &DescriptionGridWindow::onCellChanged);
    grid_->setCurrentCell(0, kDescriptionColumn);
    showRows(grid_, rowsShown, 400);
    // When every row fits, the height is held at the minimum so the grid cannot grow into empty
    // space below the last row.
    if (rowsShown >= count) grid_->setMaximumHeight(grid_->minimumHeight());
    centreOnScreen(this);
}

DescriptionGridWindow::~DescriptionGridWindow() = default;

void DescriptionGridWindow::onCellChanged(QTableWidgetItem* item) {
    if (item->column() != kDescriptionColumn) return;
    // The text is converted to Windows-1252 and has its quotes replaced before it is stored. If
    // that changes it, for example a double quote becoming an apostrophe, the cell is rewritten
    // with signals blocked so this slot is not re-entered.
    std::string text = quoteSafe(toCp1252(item->text()));
    names_[item->row()] = text;
    if (QString shown = toQString(text); shown != item->text()) {
        QSignalBlocker block(grid_);
        item->setText(shown);
    }
}

void DescriptionGridWindow::onEnter(const QModelIndex& index) {
    // On the last row Enter leaves the current cell where it is rather than wrapping.
    if (index.row() + 1 < grid_->rowCount())
        grid_->setCurrentCell(index.row() + 1, kDescriptionColumn);
}

void DescriptionGridWindow::done(int result) {
    commitOpenCell(grid_);
    QDialog::done(result);
}

} // namespace vardelin::ui
