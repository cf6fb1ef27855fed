/*
 * Drives the shared range widgets of the bulk-change windows. range_ holds the codes and list
 * numbers in force, seeded from the entity's default asset range. Leaving a code box, or takeCodes
 * at Accept, validates the box's code and moves it into range_ and the label beside it. range()
 * then overlays the current list choices, which are read live from whichever lists the window has.
 */
#include "ui/changes/asset_range_fields.h"

#include "ui/assets/asset_code_box.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <tuple>

namespace vardelin::ui {
namespace {

constexpr const char* kFirst = "FIRST";
constexpr const char* kLast = "LAST";

// Lists are numbered from 1. The number is clamped to the list's size, so 25 on a 20-item list
// chooses the last item and 0 chooses the first.
void fill(QComboBox* box, const std::vector<std::string>& items, int number) {
    if (!box) return;
    box->clear();
    for (const std::string& item : items) box->addItem(toQString(item));
    box->setCurrentIndex(std::clamp(number, 1, box->count()) - 1);
}

// Returns the 1-based choice, or keeps range_'s value when the window has no such list.
int chosen(const QComboBox* box, int otherwise) {
    return box ? box->currentIndex() + 1 : otherwise;
}

} // namespace

AssetRangeFields::AssetRangeFields(AppState& state, Messages& messages, AssetRangeWidgets widgets,
                                   QObject* parent)
    : QObject(parent), messages_(messages), w_(widgets) {
    const Control& control = state.entity.control;
    range_ = defaultAssetRange(control);
    for (AssetCodeBox* box : {w_.fromAsset, w_.toAsset}) {
        // A failed reload is only a warning. The boxes start empty while the labels show FIRST and
        // LAST.
        showFailure(messages_, MessageKind::Warning, box->reload(state.entity));
        box->clearCode();
        EntryFilter::install(box, KeyFilterMode::Text);
    }
    w_.fromAssetEnd->setText(kFirst);
    w_.toAssetEnd->setText(kLast);
    FieldLeave::install(w_.fromAsset, [this] {
        // end is a reference into range_, so an accepted code updates the range directly.
        return onCodeLeave(w_.fromAsset, range_.fromAsset, w_.fromAssetEnd);
    });
    FieldLeave::install(w_.toAsset,
                        [this] { return onCodeLeave(w_.toAsset, range_.toAsset, w_.toAssetEnd); });
    fill(w_.fromClass, classificationItems(control), range_.fromClass);
    fill(w_.toClass, classificationItems(control), range_.toClass);
    fill(w_.fromCostCentre, costCentreItems(control), range_.fromCostCentre);
    fill(w_.toCostCentre, costCentreItems(control), range_.toCostCentre);
}

void AssetRangeFields::fillClassifications(QComboBox* box, const Control& control, int number) {
    fill(box, classificationItems(control), number);
}

bool AssetRangeFields::onCodeLeave(AssetCodeBox* box, std::string& end, QLabel* label) {
    const std::string code = box->code();
    // A refused code leaves both the range end and the label unchanged.
    if (Status s = checkRangeCode(code); !s) {
        showFailure(messages_, MessageKind::Warning, std::move(s));
        return false;
    }
    // An emptied box keeps the end already chosen.
    if (code.empty()) return true;
    end = code;
    label->setText(toQString(end));
    return true;
}

bool AssetRangeFields::takeCodes() {
    // From is checked before To, so a refused From code stops before To is looked at.
    for (auto [box, end, label] : {std::tuple{w_.fromAsset, &range_.fromAsset, w_.fromAssetEnd},
                                   std::tuple{w_.toAsset, &range_.toAsset, w_.toAssetEnd}}) {
        if (!onCodeLeave(box, *end, label)) {
            box->setFocus();
            return false;
        }
    }
    return true;
}

AssetRange AssetRangeFields::range() const {
    AssetRange r = range_;
    r.fromClass = chosen(w_.fromClass, r.fromClass);
    r.toClass = chosen(w_.toClass, r.toClass);
    r.fromCostCentre = chosen(w_.fromCostCentre, r.fromCostCentre);
    r.toCostCentre = chosen(w_.toCostCentre, r.toCostCentre);
    return r;
}

void AssetRangeFields::clearCodes() {
    w_.fromAsset->clearCode();
    w_.toAsset->clearCode();
}

} // namespace vardelin::ui
