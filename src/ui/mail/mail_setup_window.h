#pragma once
// "Set Up Email Address Parameters": the mail server, its port, the user's
// own address, the address data normally goes to, and the log-in name.
#include <QDialog>

#include <memory>

namespace Ui {
class MailSetupWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class MailSetupWindow : public QDialog {
    Q_OBJECT
public:
    MailSetupWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~MailSetupWindow() override;

private slots:
    void onOk();

private:
    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::MailSetupWindow> form_;
};

// Opens the setup window when no mail server is set yet; false when the user
// cancelled it.
bool setUpMailWhenBlank(AppState& state, Messages& messages, QWidget* parent);

} // namespace vardelin::ui
