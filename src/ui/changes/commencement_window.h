#pragma once
// "Change Commencement Date": moves the entity's commencement date back to a
// year start at most and carries every asset's original WDV forward to it.
// The run over the register can be stopped with Exit; a stop or a failure
// puts every record back as it was.
#include "ui/changes/change_run_dialog.h"

#include <memory>

namespace Ui {
class CommencementWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class CommencementWindow : public ChangeRunDialog {
    Q_OBJECT
public:
    CommencementWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~CommencementWindow() override;

private:
    void showDates();
    void onChangeYearDates();
    bool onDateLeave();
    void onOk();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::CommencementWindow> form_;
};

} // namespace vardelin::ui
