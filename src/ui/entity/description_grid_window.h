#pragma once
// A grid of numbered descriptions ("Code", "Description") edited in place in
// the control fields the entity window holds: the cost-centre names and the
// asset other-detail captions. Every edit is stored at once, double quotes
// becoming apostrophes; "&Exit" or Esc leaves.
#include <QDialog>

#include <memory>

#include <string>

class QModelIndex;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class DescriptionGridWindow;
}

namespace vardelin::ui {

class GridEntryDelegate;

class DescriptionGridWindow : public QDialog {
    Q_OBJECT
public:
    // names[0] to names[count - 1] are edited; `rowsShown` rows show at once.
    DescriptionGridWindow(const QString& caption, std::string* names, int count, int rowsShown,
                          QWidget* parent = nullptr);
    ~DescriptionGridWindow() override;
    QTableWidget* grid() const { return grid_; }

    // Ends the entry of an open cell, keeping what was typed, before leaving.
    void done(int result) override;

private:
    void onCellChanged(QTableWidgetItem* item);
    void onEnter(const QModelIndex& index);

    std::string* names_;
    std::unique_ptr<::Ui::DescriptionGridWindow> form_;
    QTableWidget* grid_ = nullptr;
    GridEntryDelegate* delegate_ = nullptr;
};

} // namespace vardelin::ui
