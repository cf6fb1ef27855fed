/*
 * Edits the CPI table in a grid with one row per year, starting at kCpiFirstYear, and four quarter
 * columns. The file comes from the entity's files or the default name. A quarter editor closed by
 * Tab, a click or lost focus queues its text in pending_, and a zero-delay timer checks it. Enter
 * checks the queue at once and then moves to the next cell. A figure goes into table_ only through
 * enterCpiFigure, and its cell is then rewritten from table_. Accept flushes any open editor,
 * checks the queue and writes the file; Cancel drops the queue.
 */
#include "ui/engine/cpi_window.h"

#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "store/entity_files.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/messages.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_cpi_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace vardelin::ui {
namespace {

// Grid columns: the year in column 0 and the quarters in columns 1 to 4. Subtracting kMarchColumn
// gives quarter index 0 to 3 within a table row.
constexpr int kYearColumn = 0;
constexpr int kMarchColumn = 1;
constexpr int kDecemberColumn = 4;

// A figure as typed: the number at the start of the text, 0 when there is
// none (an emptied cell holds 0).
double parseFigure(const QString& text) {
    const std::string t = text.trimmed().toStdString();
    double value = 0;
    // from_chars reads only the leading number: "12.5abc" gives 12.5. Empty text or "abc" fails
    // and gives 0.
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

// A stored figure as shown: the index figure (stored value / 100) in its
// shortest form.
QString figureText(float stored) {
    // Example: stored 12345 shows as "123.45". to_chars gives the shortest text that reads back as
    // the same float, not "123.449997".
    const float figure = stored / 100.0f;
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, figure);
    if (error != std::errc()) return QString::number(double(figure));
    return QString::fromLatin1(buffer, int(end - buffer));
}

} // namespace

// The quarter cells' editor: numeric keys only; Enter and Esc are the
// window's, so that Enter moves along the grid and Esc cancels the window.
class CpiWindow::QuarterDelegate : public QStyledItemDelegate {
public:
    QuarterDelegate(CpiWindow* window) : QStyledItemDelegate(window), window_(window) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* field = qobject_cast<QLineEdit*>(editor)) {
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            field->setMaxLength(12);
            // The cell's row and column are kept on the editor, because the key filter only
            // receives the widget.
            field->setProperty("cpiRow", index.row());
            field->setProperty("cpiColumn", index.column());
            EntryFilter::install(field, KeyFilterMode::Decimal);
            // Remembered for finishEditing. The member is mutable because createEditor is const,
            // and the QPointer reads null once the editor is destroyed.
            editor_ = field;
        }
        return editor;
    }

    // The figure is not put into the grid here: the window checks it first.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        // The model is left untouched; the text goes to the window, which writes the cell only
        // after enterFigure.
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            window_->onEditorFinished(index.row(), index.column(), field->text());
    }

    // Hands an open editor's text over and closes it (the Accept button
    // pressed by its shortcut while a cell is being edited).
    void finishEditing() {
        if (!editor_ || !editor_->isVisible()) return;
        QLineEdit* field = editor_;
        // commitData leads to setModelData and so to onEditorFinished, which queues the text;
        // closeEditor then removes the editor.
        emit commitData(field);
        emit closeEditor(field, QAbstractItemDelegate::NoHint);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                const int row = field->property("cpiRow").toInt();
                const int column = field->property("cpiColumn").toInt();
                // The text is read before closeEditor, because the editor goes away. Closing does
                // not commit, so the entry reaches the window once, through onEnterInEditor.
                const QString text = field->text();
                emit closeEditor(field, QAbstractItemDelegate::NoHint);
                window_->onEnterInEditor(row, column, text);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // RevertModelCache discards the typed text; Esc then cancels the whole window.
                emit closeEditor(field, QAbstractItemDelegate::RevertModelCache);
                window_->onEscapeInEditor();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    CpiWindow* window_;
    mutable QPointer<QLineEdit> editor_;
};

CpiWindow::CpiWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::CpiWindow>()) {
    form_->setupUi(this);
    grid_ = form_->grid;
    grid_->setRowCount(kCpiRows);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Wide enough for the headings in the font in use.
    const QFontMetrics metrics = grid_->horizontalHeader()->fontMetrics();
    const int yearWidth = std::max(70, metrics.horizontalAdvance("Year") + 30);
    const int quarterWidth = std::max(110, metrics.horizontalAdvance("March Quarter") + 30);
    grid_->setColumnWidth(kYearColumn, yearWidth);
    for (int column = kMarchColumn; column <= kDecemberColumn; ++column)
        grid_->setColumnWidth(column, quarterWidth);
    delegate_ = new QuarterDelegate(this);
    grid_->setItemDelegate(delegate_);
    grid_->installEventFilter(this);

    // Minimum size: the year column, four quarter columns, the scroll bar and the frame across;
    // the header, 16 rows and the frame down.
    const int rowHeight = grid_->verticalHeader()->defaultSectionSize();
    const int frame = 2 * grid_->frameWidth();
    grid_->setMinimumSize(yearWidth + 4 * quarterWidth +
                              grid_->verticalScrollBar()->sizeHint().width() + frame,
                          grid_->horizontalHeader()->sizeHint().height() + 16 * rowHeight + frame);

    connect(form_->acceptButton, &QPushButton::clicked, this, &CpiWindow::onAccept);
    connect(form_->cancelButton, &QPushButton::clicked, this, &CpiWindow::onCancel);

    cpiFile_ = state_.entity.files.cpiFile;
    if (cpiFile_.empty())
        cpiFile_ =
            setFileNames(state_.settings.workDirectory, state_.settings.programFolder, "").cpiFile;
    loadTable();
    showTable();
    grid_->setCurrentCell(0, kMarchColumn);
    grid_->setFocus();
    centreOnScreen(this);
}

CpiWindow::~CpiWindow() = default;

void CpiWindow::loadTable() {
    Status read;
    {
        // Scoped so the cursor is restored before any error box appears.
        WaitCursor wait;
        read = readCpiTable(cpiFile_, table_);
    }
    // A failed read is reported, but the window still opens and shows whatever table_ holds.
    if (!read) showFailure(messages_, MessageKind::Error, read);
}

void CpiWindow::showTable() {
    for (int row = 0; row < kCpiRows; ++row) {
        auto* year = new QTableWidgetItem(QString::number(kCpiFirstYear + row));
        // No ItemIsEditable flag, so year cells cannot be typed into.
        year->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        year->setTextAlignment(Qt::AlignCenter);
        year->setBackground(palette().window());
        grid_->setItem(row, kYearColumn, year);
        for (int column = kMarchColumn; column <= kDecemberColumn; ++column) {
            auto* item = new QTableWidgetItem(
                figureText(table_.rows[std::size_t(row)][std::size_t(column - kMarchColumn)]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, column, item);
        }
    }
}

bool CpiWindow::enterFigure(int row, int column, const QString& text) {
    QTableWidgetItem* item = grid_->item(row, column);
    // Returns true without checking when there is no item, the cell is a year cell, or the text
    // equals what is shown; retyping the same figure never warns.
    if (!item || column < kMarchColumn || text == item->text()) return true;
    const Status entered = enterCpiFigure(table_, kCpiFirstYear + row, column, parseFigure(text));
    // The cell is rewritten from table_ whether the figure was accepted or not: a refused figure
    // reverts, and an accepted "123.40" shows as "123.4".
    const float stored = table_.rows[std::size_t(row)][std::size_t(column - kMarchColumn)];
    item->setText(figureText(stored));
    if (entered) return true;
    // On refusal the cell is reselected, and focus returns to the grid after the warning.
    grid_->setCurrentCell(row, column);
    messages_.beep();
    showFailure(messages_, MessageKind::Warning, entered);
    grid_->setFocus();
    return false;
}

void CpiWindow::onEditorFinished(int row, int column, const QString& text) {
    // Checked once the editor has gone, so that the warning never opens while
    // the editor is still closing.
    pending_.push_back(Entry{row, column, text});
    // The timer runs after the event loop has finished closing the editor. Several timers may be
    // queued; a later one finds pending_ empty.
    QTimer::singleShot(0, this, [this] { applyPendingEntries(); });
}

bool CpiWindow::applyPendingEntries() {
    std::vector<Entry> entries;
    // Emptying pending_ first means that a call made while a warning box runs its own event loop
    // does not check the same entries again.
    entries.swap(pending_);
    if (!isVisible()) return true; // the window was cancelled meanwhile
    bool allStored = true;
    for (const Entry& entry : entries)
        allStored = enterFigure(entry.row, entry.column, entry.text) && allStored;
    return allStored;
}

void CpiWindow::onEnterInEditor(int row, int column, const QString& text) {
    grid_->setFocus();
    // The current cell is set back to the edited cell, so moveToNextCell steps from there.
    grid_->setCurrentCell(row, column);
    // After any figure left earlier by Tab or a click, in the order typed.
    pending_.push_back(Entry{row, column, text});
    if (applyPendingEntries()) moveToNextCell();
}

void CpiWindow::onEscapeInEditor() {
    onCancel();
}

void CpiWindow::moveToNextCell() {
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    if (row < 0) return;
    // Steps right along the year, then to March of the next year; the last cell of the last year
    // stays put.
    if (column < kDecemberColumn)
        grid_->setCurrentCell(row, column + 1);
    else if (row + 1 < kCpiRows)
        grid_->setCurrentCell(row + 1, kMarchColumn);
}

void CpiWindow::scrollToPreviousYear() {
    auto today = parseDate(state_.settings.dates, state_.settings.todayText);
    if (!today) return;
    // With today in year Y, this selects the row of year Y-1, row index Y-1-kCpiFirstYear. Only
    // rows 1 to 98 are used.
    const int rows = today->year - (kCpiFirstYear + 1);
    if (rows <= 0 || rows >= 99) return;
    grid_->setCurrentCell(rows, kMarchColumn);
    grid_->verticalScrollBar()->setValue(rows);
}

bool CpiWindow::event(QEvent* event) {
    // Only on the first activation, after the window is shown; later activations keep the position
    // the user left.
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        scrollToPreviousYear();
    }
    return QDialog::event(event);
}

bool CpiWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plain Enter on the grid is consumed, so it does not press the dialog's default button;
        // it checks the queue and moves instead.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (applyPendingEntries()) moveToNextCell();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CpiWindow::onAccept() {
    // An open editor's text is queued first, so Accept checks it with the rest.
    delegate_->finishEditing();
    // A refused figure keeps the window open on that cell.
    if (!applyPendingEntries()) return;
    Status written;
    {
        WaitCursor wait;
        written = writeCpiTable(cpiFile_, table_);
    }
    if (!written) {
        showFailure(messages_, MessageKind::Error, written);
        return;
    }
    // The dialog closes only once the file has been written.
    accept();
}

void CpiWindow::onCancel() {
    // Clearing the queue leaves nothing for a timer that fires later.
    pending_.clear();
    reject();
}

} // namespace vardelin::ui
