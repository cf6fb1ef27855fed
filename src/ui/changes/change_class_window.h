#pragma once
// "Globally Change Classifications" (the main window's "Change
// Cl&assification"): moves the assets of a code range from one classification
// to another.
#include "ui/changes/change_run_dialog.h"

#include <memory>

namespace Ui {
class ChangeClassWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;
class AssetRangeFields;

class ChangeClassWindow : public ChangeRunDialog {
    Q_OBJECT
public:
    ChangeClassWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~ChangeClassWindow() override;

private:
    void onAccept();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::ChangeClassWindow> form_;
    AssetRangeFields* range_ = nullptr;
};

} // namespace vardelin::ui
