#pragma once
// The rows of an asset drop-down list: record numbers in key order, each
// row's code and description read from its record the first time the row is
// shown.
#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vardelin {
class Entity;
}

namespace vardelin::ui {

class AssetListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(Entity* entity, std::vector<int> recordNos);
    int recordNoAt(int row) const;
    // The row's asset code as stored (Windows-1252 bytes).
    const std::string& codeAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        std::string code;
        QString description;
    };
    const Row& rowAt(int row) const;

    Entity* entity_ = nullptr;
    std::vector<int> recordNos_;
    mutable std::vector<std::optional<Row>> read_;
};

} // namespace vardelin::ui
