/*
 * Composes and sends mail from a dialog. The constructor fills the form from the given message,
 * falling back on the stored addresses, and selects the stored mail method. send gathers the form
 * into a SendRequest, checks it, asks for the SMTP password, then runs sendEntityFiles or
 * sendMessages on a QThread. Status and progress come back through queued calls, and the worker's
 * Status lands in result_. onSent is queued on the thread's finish; it deletes the thread and
 * reports the outcome. reject turns a close during sending into a cancel request that the worker
 * polls, and done stores the chosen method whenever the window ends.
 */
#include "ui/mail/send_window.h"

#include "foundation/text.h"
#include "mail/mail_send.h"
#include "mail/mail_settings.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui/mail/to_list_window.h"
#include "ui_send_window.h"

#include <QInputDialog>
#include <QMenuBar>
#include <QThread>

#include <algorithm>

namespace vardelin::ui {
namespace {

// Answers the core's password question with the password typed before the
// worker started; every other question is not asked while sending.
class PasswordAnswer : public SilentPrompter {
public:
    // Holds the password for the worker's run; input returns it whatever title, prompt or proposal
    // it is called with.
    explicit PasswordAnswer(std::string password) : password_(std::move(password)) {}
    // Overwrites the characters before the string is released, so the typed password does not stay
    // in freed memory.
    ~PasswordAnswer() override { std::fill(password_.begin(), password_.end(), '\0'); }
    std::optional<std::string> input(std::string_view, std::string_view,
                                     std::string_view) override {
        return password_;
    }

private:
    std::string password_;
};

} // namespace

SendWindow::SendWindow(AppState& state, Messages& messages, OutgoingMessage message,
                       bool entityFiles, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::SendWindow>()), attachments_(message.attachments),
      entityFiles_(entityFiles) {
    form_->setupUi(this);
    addEditMenu();
    const MailSettings settings = readMailSettings(state_.profile);
    form_->toBox->setText(
        toQString(isBlank(message.recipient) ? settings.defaultEmail : message.recipient));
    form_->fromBox->setText(
        toQString(isBlank(message.sender) ? settings.ownAddress : message.sender));
    form_->subjectBox->setText(toQString(message.subject));
    // The box holds lines ending in LF; the message's end in CR LF.
    form_->bodyBox->setPlainText(toQString(message.body).replace("\r\n", "\n"));
    form_->sendButton->setText("&Send");
    // Zipping applies only to the entity's files, so both zip buttons are shown only when
    // entityFiles is set.
    form_->zipButton->setVisible(entityFiles_);
    form_->autoZipButton->setVisible(entityFiles_);
    (readMailMethod(state_.profile) == MailMethod::Local ? form_->localRadio : form_->smtpRadio)
        ->setChecked(true);
    form_->progressBar->setVisible(false);

    // textEdited fires only on the user's typing, so the setText calls above and the To List's
    // rewrite of the To box do not mark the window changed.
    for (QLineEdit* box : {form_->toBox, form_->fromBox, form_->subjectBox})
        connect(box, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    // Connected after setPlainText above, so filling the body does not count as a change, while
    // any later edit, including an Edit-menu paste, does.
    connect(form_->bodyBox, &QPlainTextEdit::textChanged, this, [this] { changed_ = true; });
    connect(form_->sendButton, &QPushButton::clicked, this, [this] { send(ZipKind::None); });
    connect(form_->zipButton, &QPushButton::clicked, this, [this] { send(ZipKind::Zipped); });
    connect(form_->autoZipButton, &QPushButton::clicked, this, [this] { send(ZipKind::AutoLoad); });
    connect(form_->cancelButton, &QPushButton::clicked, this, &SendWindow::reject);
    connect(form_->toButton, &QPushButton::clicked, this, &SendWindow::onToList);
    centreOnScreen(this);
}

// The worker's lambda uses this window's members and writes result_, so destruction during a send
// asks it to stop and blocks until it returns.
SendWindow::~SendWindow() {
    if (worker_) {
        cancel_ = true;
        worker_->wait();
        delete worker_;
    }
}

void SendWindow::addEditMenu() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* edit = bar->addMenu("&Edit");
    // On the focused text box: line and body boxes both have these slots.
    const std::pair<const char*, const char*> items[] = {
        {"Cu&t", "cut"}, {"&Copy", "copy"}, {"&Paste", "paste"}};
    for (const auto& [caption, slot] : items)
        connect(edit->addAction(caption), &QAction::triggered, this, [this, slot] {
            if (QWidget* w = focusWidget();
                qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
                QMetaObject::invokeMethod(w, slot);
        });
}

void SendWindow::onToList() {
    // The list window edits a copy. Whatever it holds when closed becomes the recipients, since
    // exec's result is not checked; toAfterList then rewrites the To box from the list and the
    // current To text.
    ToListWindow list(recipients_, this);
    list.exec();
    recipients_ = list.list();
    form_->toBox->setText(toQString(toAfterList(recipients_, toCp1252(form_->toBox->text()))));
}

std::optional<std::string> SendWindow::askPassword(const std::string& user,
                                                   const std::string& server) {
    QInputDialog box(this);
    box.setObjectName("passwordDialog");
    box.setWindowTitle("SMTP Password");
    box.setLabelText(toQString("Password for " + user + " at " + server + ":"));
    box.setTextEchoMode(QLineEdit::Password);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    // toStdString gives UTF-8, unlike the CP-1252 conversion used for the other fields.
    return box.textValue().toStdString();
}

void SendWindow::send(ZipKind zip) {
    SendRequest request;
    // Everything is read from the form here on the GUI thread, because the worker must not touch
    // widgets; the body's LF line ends go back to CR LF, reversing the constructor.
    request.message = {toCp1252(form_->toBox->text()), toCp1252(form_->fromBox->text()),
                       toCp1252(form_->subjectBox->text()), attachments_,
                       toCp1252(form_->bodyBox->toPlainText().replace("\n", "\r\n"))};
    request.recipients = recipients_;
    request.method = form_->localRadio->isChecked() ? MailMethod::Local : MailMethod::Smtp;
    request.settings = readMailSettings(state_.profile);
    request.user = trim(request.settings.user);
    request.localCommand = readLocalMailCommand(state_.profile);
    request.zip = zip;
    // A failed check moves focus to the box its field names; nothing is sent and no thread starts.
    if (Status checked = checkOutgoing(request); !checked) {
        showFailure(messages_, MessageKind::Error, checked);
        if (checked.field == Field::mailRecipient) form_->toBox->setFocus();
        if (checked.field == Field::mailSender) form_->fromBox->setFocus();
        if (checked.field == Field::mailBody) form_->bodyBox->setFocus();
        return;
    }
    std::string password;
    // The password box appears only for SMTP with a user that is non-empty after trim; local
    // sending, or SMTP without a log-in, runs with an empty password. Cancelling the box stops
    // before the window enters the sending state.
    if (request.method == MailMethod::Smtp && !request.user.empty()) {
        std::optional<std::string> typed = askPassword(request.user, request.settings.server);
        if (!typed) return;
        password = std::move(*typed);
    }

    setSending(true);
    // The three callbacks run on the worker thread. The status and progress callbacks queue their
    // widget updates onto this window's thread, and the cancel callback reads the atomic flag that
    // reject sets.
    MailProgress progress{[this](const std::string& text) {
                              QMetaObject::invokeMethod(
                                  this,
                                  [this, text] { form_->statusLabel->setText(toQString(text)); },
                                  Qt::QueuedConnection);
                          },
                          [this] { return cancel_.load(); },
                          [this](double share) {
                              // share is a fraction, and the cast truncates: 0.5 becomes 50, while
                              // 0.999 shows 99.
                              const int percent = static_cast<int>(share * 100);
                              QMetaObject::invokeMethod(
                                  this, [this, percent] { form_->progressBar->setValue(percent); },
                                  Qt::QueuedConnection);
                          }};
    // The request and password are moved into the lambda, so the window keeps no copy of the
    // password; result_ is written here and read in onSent only after the thread has finished.
    worker_ = QThread::create(
        [this, request = std::move(request), password = std::move(password), progress]() mutable {
            // Built on the worker thread and destroyed when the lambda returns, which clears the
            // password right after the send.
            PasswordAnswer answer(std::move(password));
            result_ = entityFiles_
                          ? sendEntityFiles(state_.entity, std::move(request), answer, progress)
                          : sendMessages(std::move(request), answer, progress);
        });
    // Queued, so onSent runs on the window's thread, where it may delete the thread and touch
    // widgets.
    connect(worker_, &QThread::finished, this, &SendWindow::onSent, Qt::QueuedConnection);
    worker_->start();
}

void SendWindow::setSending(bool on) {
    // Clears any earlier cancel request both when a send starts and when it ends, so an old cancel
    // cannot stop the next send.
    cancel_ = false;
    for (QPushButton* b : {form_->sendButton, form_->zipButton, form_->autoZipButton})
        b->setEnabled(!on);
    form_->progressBar->setValue(0);
    form_->progressBar->setVisible(on);
    if (on) form_->statusLabel->clear();
}

void SendWindow::onSent() {
    // finished has already been emitted, but wait makes sure the thread has fully ended before it
    // is deleted.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    setSending(false);
    Status result = std::move(result_);
    // Resetting result_ to success keeps this outcome from being seen again by a later send.
    result_ = Status::success();
    // On success the Status's message is shown, and changed_ is cleared so accepting does not
    // bring up the quit question.
    if (result) {
        form_->statusLabel->clear();
        messages_.message(MessageKind::Information, result.message);
        changed_ = false;
        accept();
        return;
    }
    // A cancel is reported only in the status label and keeps the window open, so the message can
    // be edited and sent again.
    if (result.error == errors::cancelled) {
        form_->statusLabel->setText("Cancelled");
        return;
    }
    form_->statusLabel->clear();
    showFailure(messages_, MessageKind::Error, std::move(result));
}

void SendWindow::reject() {
    if (sending()) {
        // The send stops at its next step; the window stays until it has.
        cancel_ = true;
        form_->statusLabel->setText("Cancelling...");
        return;
    }
    // Unsent edits need a yes to the quit question, and a no keeps the window open.
    if (changed_ && !messages_.askYesNo(MessageKind::Question, kQuitQuestion, false)) return;
    QDialog::reject();
}

void SendWindow::done(int result) {
    // Every close, accepted or not, stores the selected method for the next window; a failed write
    // is reported but does not stop the close.
    const MailMethod method = form_->localRadio->isChecked() ? MailMethod::Local : MailMethod::Smtp;
    if (Status written = writeMailMethod(state_.profile, method); !written)
        showFailure(messages_, MessageKind::Error, written);
    recipients_.clear();
    QDialog::done(result);
}

} // namespace vardelin::ui
