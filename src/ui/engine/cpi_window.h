#pragma once
// "Capital Gains System": the CPI table of every entity (SHCON.DAT).
#include "engine/cpi_table.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QTableWidget;

namespace Ui {
class CpiWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class CpiWindow : public QDialog {
    Q_OBJECT
public:
    CpiWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~CpiWindow() override;

    // The table as the window holds it, with the figures accepted so far.
    const CpiTable& table() const { return table_; }
    // The file the table is read from and saved to.
    const std::string& cpiFile() const { return cpiFile_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class QuarterDelegate;

    void onAccept();
    void onCancel();
    // From the quarter cells' editor (QuarterDelegate): the editor closed by
    // Tab, a click elsewhere or losing the focus; Enter in it; Esc in it.
    void onEditorFinished(int row, int column, const QString& text);
    void onEnterInEditor(int row, int column, const QString& text);
    void onEscapeInEditor();

    void loadTable();
    void showTable();
    // Checks and stores a typed figure; false (with the warning) when refused.
    bool enterFigure(int row, int column, const QString& text);
    // Checks the entries the editor handed over when it closed other than by
    // Enter; false when one was refused.
    bool applyPendingEntries();
    void moveToNextCell();
    void scrollToPreviousYear();

    AppState& state_;
    Messages& messages_;
    CpiTable table_;
    std::string cpiFile_;
    std::unique_ptr<::Ui::CpiWindow> form_;
    QTableWidget* grid_ = nullptr;
    QuarterDelegate* delegate_ = nullptr;
    bool activatedOnce_ = false;

    struct Entry {
        int row;
        int column;
        QString text;
    };
    std::vector<Entry> pending_;
};

} // namespace vardelin::ui
