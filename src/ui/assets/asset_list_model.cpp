/*
 * Serves the asset drop-down's rows lazily. setRows swaps in the entity and the key-ordered record
 * numbers and empties the cache. rowAt reads a record through the entity only the first time data
 * or codeAt asks for its row, then keeps its code and description in read_.
 */
#include "ui/assets/asset_list_model.h"

#include "store/asset.h"
#include "store/entity.h"
#include "ui/common/text_conversion.h"

namespace vardelin::ui {

void AssetListModel::setRows(Entity* entity, std::vector<int> recordNos) {
    beginResetModel();
    entity_ = entity;
    recordNos_ = std::move(recordNos);
    // One empty slot per record number, so the cache is indexed like recordNos_ and no record is
    // read until its row is asked for.
    read_.assign(recordNos_.size(), std::nullopt);
    endResetModel();
}

int AssetListModel::recordNoAt(int row) const {
    return row >= 0 && row < static_cast<int>(recordNos_.size()) ? recordNos_[row] : 0;
}

const AssetListModel::Row& AssetListModel::rowAt(int row) const {
    // The row must lie from 0 to rowCount() - 1; no range check is made here.
    std::optional<Row>& cached = read_[row];
    if (!cached) {
        // A record that cannot be read shows as an empty row; its reader has
        // said why, and the list must still open.
        Asset asset;
        // The slot is filled before the read, so a failed read is cached as an empty row and not
        // retried each time the row is drawn.
        cached.emplace();
        if (entity_ && entity_->GetRecord(recordNos_[row], asset)) {
            cached->code = asset.assetCode;
            cached->description = toQString(asset.description);
        }
    }
    return *cached;
}

const std::string& AssetListModel::codeAt(int row) const {
    return rowAt(row).code;
}

int AssetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(recordNos_.size());
}

int AssetListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant AssetListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const Row& row = rowAt(index.row());
    return index.column() == 0 ? toQString(row.code) : row.description;
}

QVariant AssetListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("Code") : QStringLiteral("Asset Description");
}

} // namespace vardelin::ui
