#pragma once
// "Qentor Email": the e-mail module's first window, from which the data
// e-mail is sent and the mail settings are set up.
#include "mail/mail_message.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MailModuleWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class MailModuleWindow : public QDialog {
    Q_OBJECT
public:
    // `message` is the open entity's data e-mail; it goes from the own address
    // to the default address of the settings.
    MailModuleWindow(AppState& state, Messages& messages, OutgoingMessage message,
                     QWidget* parent = nullptr);
    ~MailModuleWindow() override;

    // With no mail server set up, the setup window comes first.
    int exec() override;

private slots:
    void onSendEmail();
    void onSetup();

private:
    void addressFromSettings();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::MailModuleWindow> form_;
    OutgoingMessage message_;
};

} // namespace vardelin::ui
