#include "entity/description_grid_window.h"

#include "common/text_conversion.h"
#include "common/window_placement.h"
#include "entity/grid_entry_delegate.h"
#include "foundation/text.h"
#include "ui_description_grid_window.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vardelin::ui {
namespace {
constexpr int kDescriptionColumn = 1;
} // namespace

DescriptionGridWindow::DescriptionGridWindow(const QString& caption, std::string* names, int count,
                                             int rowsShown, QWidget* parent)
    : QDialog(parent), names_(names), form_(std::make_unique<::Ui::DescriptionGridWindow>()) {
    form_->setupUi(this);
    setWindowTitle(caption);
    delegate_ = new GridEntryDelegate(this);
    grid_ = form_->grid;
    setUpGridWindow(this, grid_, form_->exitButton, count, delegate_);
    grid_->horizontalHeader()->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
    for (int row = 0; row < grid_->rowCount(); ++row)
        grid_->setItem(row, kDescriptionColumn, new QTableWidgetItem(toQString(names_[row])));
    delegate_->onEnter = [this](const QModelIndex& index) { onEnter(index); };
    connect(grid_, &QTableWidget::itemChanged, this, &DescriptionGridWindow::onCellChanged);
    grid_->setCurrentCell(0, kDescriptionColumn);
    showRows(grid_, rowsShown, 400);
    if (rowsShown >= count) grid_->setMaximumHeight(grid_->minimumHeight());
    centreOnScreen(this);
}

DescriptionGridWindow::~DescriptionGridWindow() = default;

void DescriptionGridWindow::onCellChanged(QTableWidgetItem* item) {
    if (item->column() != kDescriptionColumn) return;
    std::string text = quoteSafe(toCp1252(item->text()));
    names_[item->row()] = text;
    if (QString shown = toQString(text); shown != item->text()) {
        QSignalBlocker block(grid_);
        item->setText(shown);
    }
}

void DescriptionGridWindow::onEnter(const QModelIndex& index) {
    if (index.row() + 1 < grid_->rowCount())
        grid_->setCurrentCell(index.row() + 1, kDescriptionColumn);
}

void DescriptionGridWindow::done(int result) {
    commitOpenCell(grid_);
    QDialog::done(result);
}

} // namespace vardelin::ui
