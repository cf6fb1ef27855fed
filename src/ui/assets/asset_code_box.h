#pragma once
// The asset-code drop-down of the asset windows: an editable box whose list
// shows every asset's code and description in key order. Rows are read from
// the record file only when they are shown, so a register of any size opens
// at once; typing moves the list to the first code not less than the text.
#include "foundation/status.h"

#include <QComboBox>

#include <string>

namespace vardelin {
class Entity;
}

namespace vardelin::ui {

class AssetListModel;

class AssetCodeBox : public QComboBox {
    Q_OBJECT
public:
    explicit AssetCodeBox(QWidget* parent = nullptr);
    ~AssetCodeBox() override;

    // Rows from the entity's index in key order (the entity's files must be
    // open); the text in the box is kept. A failed walk keeps the rows read.
    Status reload(Entity& entity);
    int rows() const;
    int recordNoAt(int row) const;
    // The text in the box as data-file bytes (Windows-1252), untrimmed.
    std::string code() const;
    void setCode(const std::string& code);
    void clearCode();
    // The first row whose code is not less than `code` in key order, or
    // rows() when every code is less.
    int rowAtOrAfter(const std::string& code) const;

    void showPopup() override;

signals:
    // A row picked from the list, by mouse or keyboard.
    void rowChosen(int row);

private:
    void moveListToText();

    AssetListModel* model_;
};

} // namespace vardelin::ui
