/*
 * Drives the e-mail module's first window. exec makes sure a mail server is set up, copies the
 * sender and recipient from the stored mail settings into the message, then runs the dialog. Send
 * hands the message to a SendWindow and closes this window once that returns. Setup reopens the
 * settings and refreshes the addresses only when they are saved.
 */
#include "ui/mail/mail_module_window.h"

#include "mail/mail_settings.h"
#include "ui/common/app_state.h"
#include "ui/common/window_placement.h"
#include "ui/mail/mail_setup_window.h"
#include "ui/mail/send_window.h"
#include "ui_mail_module_window.h"

namespace vardelin::ui {

MailModuleWindow::MailModuleWindow(AppState& state, Messages& messages, OutgoingMessage message,
                                   QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::MailModuleWindow>()), message_(std::move(message)) {
    form_->setupUi(this);
    connect(form_->sendButton, &QPushButton::clicked, this, &MailModuleWindow::onSendEmail);
    connect(form_->setupButton, &QPushButton::clicked, this, &MailModuleWindow::onSetup);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

MailModuleWindow::~MailModuleWindow() = default;

int MailModuleWindow::exec() {
    // Runs before the addresses are read, so an own or default address entered in that setup is
    // the one the message carries.
    setUpMailWhenBlank(state_, messages_, parentWidget());
    addressFromSettings();
    return QDialog::exec();
}

void MailModuleWindow::addressFromSettings() {
    const MailSettings settings = readMailSettings(state_.profile);
    message_.sender = settings.ownAddress;
    message_.recipient = settings.defaultEmail;
}

void MailModuleWindow::onSendEmail() {
    // Hidden rather than closed, so this dialog's exec keeps running while the send window is up;
    // accept then ends it whatever the send window's outcome was.
    hide();
    SendWindow send(state_, messages_, message_, true, parentWidget());
    send.exec();
    accept();
}

void MailModuleWindow::onSetup() {
    MailSetupWindow setup(state_, messages_, this);
    // A cancelled setup wrote nothing, so the addresses are reread only on acceptance.
    if (setup.exec() == QDialog::Accepted) addressFromSettings();
}

} // namespace vardelin::ui
