/*
 * Supplies the key handling and shared setup of the description and classification grids. The
 * delegate gives each cell editor a key filter chosen by its column and tags it with its cell. It
 * then ends editing itself on Enter or Esc, keeping the typed text, and calls the window's onEnter
 * or onEscape. The free functions size the grids, fill the fixed code column and close an open
 * cell before the window leaves.
 */
#include "ui/entity/grid_entry_delegate.h"

#include "ui/common/entry_filter.h"

#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace vardelin::ui {

QWidget* GridEntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Columns with no mode set get the plain text filter.
    auto mode = modes_.find(index.column());
    if (editor)
        EntryFilter::install(editor, mode == modes_.end() ? KeyFilterMode::Text : mode->second);
    // A persistent index, so eventFilter can still tell the callback which cell was edited after
    // the editor closes.
    if (editor) editor->setProperty("gridIndex", QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

bool GridEntryDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        bool escape = key->key() == Qt::Key_Escape;
        // Ctrl or Alt with Enter or Esc passes through to the default handling.
        if ((enter || escape) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Whatever was typed is kept, whichever key ends the entry.
            QPersistentModelIndex index =
                editor->property("gridIndex").value<QPersistentModelIndex>();
            // The text is committed before the editor closes so the model, and any itemChanged
            // slot, has it before the window's callback runs.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // onEnter runs after closing, so moving the current cell does not meet an open editor.
            if (enter && onEnter) onEnter(index);
            if (escape && onEscape) onEscape();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace vardelin::ui

namespace vardelin::ui {

void setUpGridWindow(QDialog* window, QTableWidget* grid, QPushButton* exit, int rows,
                     GridEntryDelegate* delegate) {
    grid->setRowCount(rows);
    grid->setItemDelegate(delegate);
    // Enter on a cell opens it for typing.
    QObject::connect(grid, &QAbstractItemView::activated, grid,
                     [grid](const QModelIndex& index) { grid->edit(index); });
    for (int row = 0; row < rows; ++row) {
        auto* code = new QTableWidgetItem(QString::number(row + 1));
        // Not a cell to stop at: Tab and Enter pass it by.
        code->setFlags(Qt::NoItemFlags);
        // With no flags the code would be drawn in the disabled colour, so the normal text brush
        // is set.
        code->setForeground(grid->palette().brush(QPalette::Active, QPalette::Text));
        code->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, 0, code);
    }
    grid->resizeColumnToContents(0);
    // The code column is at least 60 pixels wide even when its numbers are narrower.
    grid->setColumnWidth(0, std::max(grid->columnWidth(0), 60));

    QObject::connect(exit, &QPushButton::clicked, window, &QDialog::accept);
    delegate->onEscape = [window] {
        // Queued so accept runs after the delegate's key handling returns and the editor has
        // closed, not from inside the key event.
        QMetaObject::invokeMethod(window, &QDialog::accept, Qt::QueuedConnection);
    };
}

void showRows(QTableWidget* grid, int rows, int width) {
    // Header height plus both frame edges plus one default row height per row; for example 16 rows
    // of 30 pixels with a 25-pixel header and a 1-pixel frame give 25 + 2 + 480 = 507.
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth() +
                 rows * grid->verticalHeader()->defaultSectionSize();
    grid->setMinimumSize(width, height);
}

void commitOpenCell(QTableWidget* grid) {
    // Moving the current cell ends an open entry and stores it.
    QModelIndex current = grid->currentIndex();
    grid->setCurrentIndex(QModelIndex());
    // Restoring the same index leaves the user on the cell they were editing.
    if (current.isValid()) grid->setCurrentIndex(current);
}

} // namespace vardelin::ui
