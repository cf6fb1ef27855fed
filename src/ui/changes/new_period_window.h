#pragma once
// "New Period": sets the current accounting period inside the financial year.
#include <QDialog>

#include <memory>

namespace Ui {
class NewPeriodWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class NewPeriodWindow : public QDialog {
    Q_OBJECT
public:
    NewPeriodWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~NewPeriodWindow() override;

protected:
    // Only Accept and Cancel (or Esc) close the window.
    void closeEvent(QCloseEvent* event) override;

private:
    bool onDateLeave(bool start);
    void onAccept();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::NewPeriodWindow> form_;
};

} // namespace vardelin::ui
