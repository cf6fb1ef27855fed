/*
 * Shows state_.search in a one-column grid and three radio buttons, and writes each change
 * straight back into it, so leaving neither applies nor discards anything. The grid has one row
 * per search item. onItemChanged stores a cell's text when it is committed, and each radio button
 * stores its mode when it is turned on. done commits any open cell first, so Accept and Escape
 * both keep what was typed.
 */
#include "ui/assets/search_window.h"

#include "store/search_match.h"
#include "ui/common/app_state.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/entity/grid_entry_delegate.h"
#include "ui_search_window.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>

namespace vardelin::ui {
namespace {

// The grid is given room for this many rows and then held to that height.
constexpr int kItemsShown = 10;

} // namespace

SearchWindow::SearchWindow(AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), form_(std::make_unique<::Ui::SearchWindow>()) {
    form_->setupUi(this);
    grid_ = form_->grid;
    // One row per stored item; onItemChanged and showParameters index the items by row, so the two
    // counts must match.
    grid_->setRowCount(static_cast<int>(state_.search.items.size()));
    delegate_ = new GridEntryDelegate(this);
    grid_->setItemDelegate(delegate_);
    // Enter opens a cell; in an open cell it moves to the next one.
    connect(grid_, &QAbstractItemView::activated, grid_,
            [this](const QModelIndex& index) { grid_->edit(index); });
    delegate_->onEnter = [this](const QModelIndex& index) {
        // Enter on the last row leaves the current cell where it is; on any other row it moves to
        // the first column of the next row.
        if (index.row() + 1 < grid_->rowCount()) grid_->setCurrentCell(index.row() + 1, 0);
    };
    delegate_->onEscape = [this] {
        // Queued, so the dialog closes only after the delegate's key handling has returned.
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    };
    showRows(grid_, kItemsShown, 300);
    grid_->setMaximumHeight(grid_->minimumHeight());
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    const std::pair<QRadioButton*, SearchMode> modes[] = {
        {form_->allItemsExist, SearchMode::AllItemsExist},
        {form_->anyItemsExist, SearchMode::AnyItemsExist},
        {form_->noItemsExist, SearchMode::NoItemsExist}};
    for (const auto& [button, mode] : modes)
        connect(button, &QRadioButton::toggled, this, [this, mode](bool on) {
            // Only the button being turned on stores its mode; the one turning off is ignored.
            if (on) state_.search.mode = mode;
        });
    connect(grid_, &QTableWidget::itemChanged, this, &SearchWindow::onItemChanged);
    connect(form_->clearButton, &QPushButton::clicked, this, &SearchWindow::onClear);
    connect(form_->acceptButton, &QPushButton::clicked, this, &QDialog::accept);

    showParameters();
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    placeAsBefore(this);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::showParameters() {
    {
        // Blocked so that filling the grid does not run onItemChanged, which would write each item
        // back over itself.
        const QSignalBlocker block(grid_);
        for (int row = 0; row < grid_->rowCount(); ++row)
            grid_->setItem(row, 0,
                           new QTableWidgetItem(toQString(state_.search.items[std::size_t(row)])));
    }
    // The mode stored, "Any Items Exist" while none is; choosing it stores it.
    switch (searchModeShown(state_.search)) {
    case SearchMode::AllItemsExist:
        form_->allItemsExist->setChecked(true);
        break;
    case SearchMode::NoItemsExist:
        form_->noItemsExist->setChecked(true);
        break;
    // Covers AnyItemsExist and any other value searchModeShown returns.
    default:
        form_->anyItemsExist->setChecked(true);
        break;
    }
}

void SearchWindow::onItemChanged(QTableWidgetItem* item) {
    state_.search.items[std::size_t(item->row())] = toCp1252(item->text());
}

void SearchWindow::onClear() {
    // The stored parameters are cleared first, and the grid and buttons are then refilled from
    // them.
    clearSearch(state_.search);
    showParameters();
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
}

void SearchWindow::done(int result) {
    commitOpenCell(grid_);
    QDialog::done(result);
}

} // namespace vardelin::ui
