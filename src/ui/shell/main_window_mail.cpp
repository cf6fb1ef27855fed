// The main window's "E&mail Data": the e-mail module with the entity's data
// files, marked released only while the mailer reads them.
#include "ui/mail/mail_module_window.h"
#include "ui/shell/main_window.h"
#include "ui_main_window.h"

#include "ui/common/app_state.h"

namespace vardelin::ui {

void MainWindow::connectMailWindow() {
    connect(form_->emailData, &QAction::triggered, this, [this] {
        MailModuleWindow window(state_, messages_, dataMessage(state_.entity), this);
        window.exec();
    });
}

} // namespace vardelin::ui
