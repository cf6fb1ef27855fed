#pragma once
// The selection fields the bulk-change windows share: the From and To Asset
// drop-downs with the range end in force beside each ("FIRST", "LAST" or the
// code last left in the box), and the classification and cost-centre lists.
#include "assets/bulk_changes.h"

#include <QObject>

class QComboBox;
class QLabel;

namespace vardelin::ui {

class AssetCodeBox;
struct AppState;
class Messages;

struct AssetRangeWidgets {
    AssetCodeBox* fromAsset = nullptr;
    AssetCodeBox* toAsset = nullptr;
    QLabel* fromAssetEnd = nullptr;
    QLabel* toAssetEnd = nullptr;
    // Lists of a range; null where the window has none.
    QComboBox* fromClass = nullptr;
    QComboBox* toClass = nullptr;
    QComboBox* fromCostCentre = nullptr;
    QComboBox* toCostCentre = nullptr;
};

// The eight range widgets of a form that names them as the bulk windows do.
template <class Form> AssetRangeWidgets rangeWidgetsOf(Form& form) {
    return {form.fromAsset, form.toAsset, form.fromAssetEnd,   form.toAssetEnd,
            form.fromClass, form.toClass, form.fromCostCentre, form.toCostCentre};
}

class AssetRangeFields : public QObject {
    Q_OBJECT
public:
    // Fills the code and choice lists; the classification and cost-centre
    // ranges start at the entity's default report ranges.
    AssetRangeFields(AppState& state, Messages& messages, AssetRangeWidgets widgets,
                     QObject* parent);

    // Accept's look at the code boxes, which may not have been left (an
    // accelerator): a code in a box becomes its range end; a code too long
    // is refused with the focus put in its box, and false.
    bool takeCodes();
    // The range as chosen, the codes as last taken from their boxes.
    AssetRange range() const;
    // Empties both code boxes as a run starts; the range stays in force.
    void clearCodes();

    // The classifications 1 to 20 in `box`, `number` chosen.
    static void fillClassifications(QComboBox* box, const Control& control, int number);

private:
    bool onCodeLeave(AssetCodeBox* box, std::string& end, QLabel* label);

    Messages& messages_;
    AssetRangeWidgets w_;
    AssetRange range_;
};

} // namespace vardelin::ui
