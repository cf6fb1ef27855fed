#include "ui/assets/asset_code_box.h"

#include "store/asset_list.h"
#include "store/key_index.h"
#include "ui/assets/asset_list_model.h"
#include "ui/common/text_conversion.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <string_view>

namespace vardelin::ui {

AssetCodeBox::AssetCodeBox(QWidget* parent) : QComboBox(parent), model_(new AssetListModel(this)) {
    setEditable(true);
    // Qt's own helpers would read every row: the completer filters the whole
    // list and the duplicate check on Enter searches it. Neither is wanted.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    setMaxVisibleItems(15);

    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Fixed row heights, so that scrolling never measures a row.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWW")));
    view->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 40);
    setModel(model_);
    setView(view);
    setModelColumn(0);
    setCurrentIndex(-1);

    connect(this, &QComboBox::activated, this, &AssetCodeBox::rowChosen);
    connect(lineEdit(), &QLineEdit::textEdited, this, &AssetCodeBox::moveListToText);
}

AssetCodeBox::~AssetCodeBox() = default;

Status AssetCodeBox::reload(Entity& entity) {
    const QString text = currentText();
    Status status = Status::success();
    std::vector<int> recordNos = loadAssetList(entity, std::string_view("\0", 1), &status);
    model_->setRows(&entity, std::move(recordNos));
    setCurrentIndex(-1);
    setEditText(text);
    return status;
}

int AssetCodeBox::rows() const {
    return model_->rowCount();
}

int AssetCodeBox::recordNoAt(int row) const {
    return model_->recordNoAt(row);
}

std::string AssetCodeBox::code() const {
    return toCp1252(currentText());
}

void AssetCodeBox::setCode(const std::string& code) {
    setEditText(toQString(code));
}

void AssetCodeBox::clearCode() {
    setCurrentIndex(-1);
    setEditText(QString());
}

int AssetCodeBox::rowAtOrAfter(const std::string& code) const {
    // Keys are ordered as the index pads them, so a binary search over the
    // rows reads only a handful of records.
    const std::string key = padKey(code);
    int low = 0;
    int high = rows();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (padKey(model_->codeAt(middle)) < key)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void AssetCodeBox::moveListToText() {
    if (rows() == 0) return;
    const int row = std::min(rowAtOrAfter(code()), rows() - 1);
    const QModelIndex index = model_->index(row, 0);
    view()->setCurrentIndex(index);
    view()->scrollTo(index, QAbstractItemView::PositionAtTop);
}

void AssetCodeBox::showPopup() {
    QComboBox::showPopup();
    // Opened on the first code not less than what is typed, not on the row
    // last chosen.
    if (!currentText().isEmpty()) moveListToText();
}

} // namespace vardelin::ui
