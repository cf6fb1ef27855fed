#pragma once
// "Enter Search Parameters": up to ten words and how they must match, for the
// reports and exports of an entity that searches. They stay in force for the
// rest of the run (state.search), whether the window is left by "&Accept" or
// Escape.
#include <QDialog>

#include <memory>

class QRadioButton;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class SearchWindow;
}

namespace vardelin::ui {

struct AppState;
class GridEntryDelegate;

class SearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit SearchWindow(AppState& state, QWidget* parent = nullptr);
    ~SearchWindow() override;

    // Ends the entry of an open cell, keeping what was typed, before leaving.
    void done(int result) override;

private:
    void showParameters();
    void onItemChanged(QTableWidgetItem* item);
    void onClear();

    AppState& state_;
    std::unique_ptr<::Ui::SearchWindow> form_;
    QTableWidget* grid_ = nullptr;
    GridEntryDelegate* delegate_ = nullptr;
};

} // namespace vardelin::ui
