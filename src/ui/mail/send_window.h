#pragma once
// "Send": one message to the To address or to every address of the "To
// List", by SMTP or through the local mail program. Sending runs on a worker
// thread so the window keeps answering; closing it while sending cancels.
#include "mail/mail_message.h"
#include "mail/mail_zip.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class QThread;

namespace Ui {
class SendWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class SendWindow : public QDialog {
    Q_OBJECT
public:
    // A blank recipient or sender in `message` becomes the default or own
    // address of the settings. With `entityFiles` the message carries the open
    // entity's files and may send them zipped.
    SendWindow(AppState& state, Messages& messages, OutgoingMessage message, bool entityFiles,
               QWidget* parent = nullptr);
    ~SendWindow() override;

    bool sending() const { return worker_ != nullptr; }
    const std::vector<std::string>& recipients() const { return recipients_; }

public slots:
    void reject() override;
    void done(int result) override;

private slots:
    void onToList();
    void onSent();

private:
    void send(ZipKind zip);
    void setSending(bool on);
    void addEditMenu();
    // The SMTP password, typed in a box that hides it; nullopt when cancelled.
    std::optional<std::string> askPassword(const std::string& user, const std::string& server);

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::SendWindow> form_;
    std::string attachments_;
    bool entityFiles_;
    std::vector<std::string> recipients_;
    bool changed_ = false;
    // The running send: its thread, its result and the user's cancel.
    QThread* worker_ = nullptr;
    Status result_;
    std::atomic<bool> cancel_{false};
};

} // namespace vardelin::ui
