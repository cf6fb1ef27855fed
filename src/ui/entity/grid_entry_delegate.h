#pragma once
// The entity's small grids: each column filters its keys as an entry field
// does; Enter and Esc are the grid window's to decide.
#include "foundation/key_filter.h"

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>
#include <map>

class QDialog;
class QPushButton;
class QTableWidget;

namespace vardelin::ui {

class GridEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridEntryDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    // Columns not named here take text keys.
    void setColumnMode(int column, KeyFilterMode mode) { modes_[column] = mode; }
    // Called after Enter has stored the cell and closed its editor.
    std::function<void(const QModelIndex&)> onEnter;
    // Called after Esc has stored the cell and closed its editor.
    std::function<void()> onEscape;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    std::map<int, KeyFilterMode> modes_;
};

// Sets up a grid window's grid (from its form) with this many rows: the first
// column shows the row number and is not editable; Enter on a cell opens it.
// Esc, in the grid or in an open cell, and `exit` leave; Enter in a cell calls
// the delegate's onEnter.
void setUpGridWindow(QDialog* window, QTableWidget* grid, QPushButton* exit, int rows,
                     GridEntryDelegate* delegate);

// Sizes the grid to show this many rows at once, at least `width` wide.
void showRows(QTableWidget* grid, int rows, int width);

// Ends the entry of an open cell, keeping what was typed.
void commitOpenCell(QTableWidget* grid);

} // namespace vardelin::ui
