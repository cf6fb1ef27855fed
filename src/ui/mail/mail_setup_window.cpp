/*
 * Edits the stored mail settings. The constructor loads the settings into the boxes. OK converts
 * every box to CP-1252 and writes them back, and closes the window only if the write succeeds.
 * setUpMailWhenBlank opens this window only when no server is stored, and the mail module window
 * calls it before it shows itself.
 */
#include "ui/mail/mail_setup_window.h"

#include "foundation/text.h"
#include "mail/mail_settings.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_mail_setup_window.h"

namespace vardelin::ui {

MailSetupWindow::MailSetupWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::MailSetupWindow>()) {
    form_->setupUi(this);
    const MailSettings s = readMailSettings(state_.profile);
    form_->serverBox->setText(toQString(s.server));
    // A blank stored service is shown as "smtp", so saving without touching the port box stores
    // that name rather than a blank.
    form_->portBox->setText(toQString(s.service.empty() ? "smtp" : s.service));
    form_->addressBox->setText(toQString(s.ownAddress));
    form_->defaultBox->setText(toQString(s.defaultEmail));
    form_->userBox->setText(toQString(s.user));
    connect(form_->okButton, &QPushButton::clicked, this, &MailSetupWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
}

MailSetupWindow::~MailSetupWindow() = default;

void MailSetupWindow::onOk() {
    // The boxes go into the aggregate in the same order the constructor reads the fields: server,
    // service, own address, default address, user.
    const MailSettings s{toCp1252(form_->serverBox->text()), toCp1252(form_->portBox->text()),
                         toCp1252(form_->addressBox->text()), toCp1252(form_->defaultBox->text()),
                         toCp1252(form_->userBox->text())};
    // A failed write keeps the window open with the typed values, so the user can correct them or
    // cancel.
    if (Status written = writeMailSettings(state_.profile, s); !written) {
        showFailure(messages_, MessageKind::Error, written);
        return;
    }
    accept();
}

bool setUpMailWhenBlank(AppState& state, Messages& messages, QWidget* parent) {
    // Only a server that isBlank judges blank counts as not set up; a stored server with blank
    // addresses returns true without any window.
    if (!isBlank(readMailSettings(state.profile).server)) return true;
    MailSetupWindow setup(state, messages, parent);
    return setup.exec() == QDialog::Accepted;
}

} // namespace vardelin::ui
