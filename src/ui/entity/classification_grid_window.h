#pragma once
// The 20 classifications with their ledger codes and default rates ("Edit Classifications"), edited
// in the control fields the entity window holds. Every edit is stored at once; "&Exit" or Esc
// leaves.
#include <QDialog>

#include <memory>

class QModelIndex;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class ClassificationGridWindow;
}

namespace vardelin {
struct Control;
}

namespace vardelin::ui {

class GridEntryDelegate;

class ClassificationGridWindow : public QDialog {
    Q_OBJECT
public:
    ClassificationGridWindow(Control& control, QWidget* parent = nullptr);
    ~ClassificationGridWindow() override;
    QTableWidget* grid() const { return grid_; }

    // Ends the entry of an open cell, keeping what was typed, before leaving.
    void done(int result) override;

private:
    void onCellChanged(QTableWidgetItem* item);
    void onEnter(const QModelIndex& index);

    Control& control_;
    std::unique_ptr<::Ui::ClassificationGridWindow> form_;
    QTableWidget* grid_ = nullptr;
    GridEntryDelegate* delegate_ = nullptr;
};

} // namespace vardelin::ui
