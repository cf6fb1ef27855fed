// The start window's help items that speak of the program itself: its
// version, the about text and the e-mail to the program's support address.
#include "ui/shell/start_window.h"
#include "ui_start_window.h"

#include "foundation/program_info.h"
#include "mail/mail_send.h"
#include "mail/mail_settings.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/mail/mail_setup_window.h"
#include "ui/mail/send_window.h"

namespace vardelin::ui {

// Hooks up the three help items that concern the program itself. About and Check Version only show
// information built from settings.programVersion; the about text also names the Qt version in use.
void StartWindow::connectHelpItems() {
    connect(form_->about, &QAction::triggered, this, [this] {
        messages_.message(MessageKind::Information,
                          aboutText(state_.settings.programVersion, {{"Qt", qVersion()}}));
    });
    connect(form_->checkVersion, &QAction::triggered, this, [this] {
        messages_.message(MessageKind::Information,
                          installedVersionText(state_.settings.programVersion));
    });
    connect(form_->emailUs, &QAction::triggered, this, [this] {
        // No, which is preselected, stops here. A profile with no support address gets a notice
        // and nothing is sent. For the SMTP method, setUpMailWhenBlank runs first. The send window
        // then opens with the recipient and subject already filled.
        if (!messages_.askYesNo(MessageKind::Question, kSupportQuestion, false)) return;
        const std::string support = readSupportAddress(state_.profile);
        if (support.empty()) {
            messages_.message(MessageKind::Information, kNoSupportAddress);
            return;
        }
        if (readMailMethod(state_.profile) == MailMethod::Smtp)
            setUpMailWhenBlank(state_, messages_, this);
        OutgoingMessage message;
        message.recipient = support;
        message.subject = kSupportSubject;
        SendWindow window(state_, messages_, message, false, this);
        window.exec();
    });
}

} // namespace vardelin::ui
