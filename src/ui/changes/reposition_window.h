#pragma once
// "Change Aquistion Parameters" (the main window's "Change &Ledger Details"):
// makes each chosen asset's WDV at the valuation date its new cost, and the
// valuation date its acquisition and depreciation date.
#include "ui/changes/change_run_dialog.h"

#include <memory>

namespace Ui {
class RepositionWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;
class AssetRangeFields;

class RepositionWindow : public ChangeRunDialog {
    Q_OBJECT
public:
    RepositionWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~RepositionWindow() override;

private:
    bool onDateLeave();
    void onAccept();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::RepositionWindow> form_;
    AssetRangeFields* range_ = nullptr;
};

} // namespace vardelin::ui
