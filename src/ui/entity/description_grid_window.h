#pragma once
// A grid of numbered descriptions ("Code", "Description") edited in place in
// the control fields the entity window holds. Every edit is stored at once,
// double quotes becoming apostrophes; "&Exit" or Esc leaves. Two windows are
// this grid, each with its own object name:
//  - costCentreGridWindow, "Enter Cost Centre Descriptions": the cost-centre
//    names 1 to 100, sixteen rows showing;
//  - otherDetailGridWindow, "Enter Other Detail Descriptions": the captions of
//    an asset's other details, the first seven label fields.
#include <QDialog>

#include <memory>

#include <string>

class QModelIndex;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class DescriptionGridWindow;
}

namespace vardelin {
struct Control;
}

namespace vardelin::ui {

class GridEntryDelegate;

class DescriptionGridWindow : public QDialog {
    Q_OBJECT
public:
    enum class Descriptions { CostCentres, OtherDetails };

    DescriptionGridWindow(Descriptions descriptions, Control& control, QWidget* parent = nullptr);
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
