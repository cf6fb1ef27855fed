#pragma once
// "Change Asset Parameters" (the main window's "C&hange Method"): a new rate
// and depreciation type for the chosen assets, each brought-forward asset's
// depreciation date searched again.
#include "ui/changes/change_run_dialog.h"

#include <memory>

namespace Ui {
class ChangeMethodWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;
class AssetRangeFields;

class ChangeMethodWindow : public ChangeRunDialog {
    Q_OBJECT
public:
    ChangeMethodWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~ChangeMethodWindow() override;

private:
    void onAccept();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::ChangeMethodWindow> form_;
    AssetRangeFields* range_ = nullptr;
};

} // namespace vardelin::ui
