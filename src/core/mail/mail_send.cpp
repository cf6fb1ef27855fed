/*
 * Sends the outgoing message to each recipient, either through the SMTP module loaded at run time
 * or by writing the text to a local submission program started without a shell. sendMessages
 * checks the request, settles the recipient list and asks for the SMTP password once. It then
 * builds a separate text for each recipient, with its own date, boundary and Message-ID, and hands
 * it to smtpSend or localSend, stopping at the first failure. sendEntityFiles and sendEntityData
 * wrap this for an open entity: they release its control marker, may swap the attachments for an
 * archive, send, and then mark the control in use again.
 */
#include "mail/mail_send.h"

#include "foundation/modules.h"
#include "foundation/text.h"
#include "mail/smtp_module.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>

// Passed to posix_spawnp so that the child inherits this process's environment.
extern char** environ;

namespace vardelin {
namespace {

// Overwrites the characters before clearing, because clear alone leaves the old bytes in the
// string's buffer.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

} // namespace

// A blank address is ignored.
void addRecipient(std::vector<std::string>& list, const std::string& address) {
    std::string a = trim(address);
    if (a.empty()) return;
    // upper_bound keeps the list sorted and puts a duplicate after the equal entries already
    // there.
    list.insert(std::upper_bound(list.begin(), list.end(), a), a);
}

Status smtpSend(const MailSettings& settings, const std::string& user, const std::string& password,
                const std::string& sender, const std::string& recipient, const std::string& text,
                const MailProgress& progress) {
    Status failure;
    // A null table means the module could not be had, and the status that moduleTable filled in is
    // returned.
    const auto* smtp = moduleTable<SmtpModuleTable>("smtp", "sending mail by SMTP", failure);
    if (!smtp) return failure;
    return smtp->send(settings, user, password, sender, recipient, text, progress);
}

Status localSend(const std::string& command, const std::string& text) {
    std::vector<std::string> words;
    std::istringstream split(command);
    // Splits at white space with no quoting, so "sendmail -t -i" gives the three words sendmail,
    // -t and -i.
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty()) return Status::failure(errors::refused, "No mail submission command");
    std::vector<char*> argv;
    // argv points into the buffers of words, so words must stay alive until the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return Status::failure(errors::refused, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard input becomes the pipe's read end. Both original descriptors are then
    // closed, so the child sees end of input once this process closes its write end.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
    // posix_spawnp searches PATH for the first word and returns an error number instead of setting
    // errno.
    int spawnError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawnError != 0) {
        ::close(pipeFds[1]);
        return Status::failure(errors::refused,
                               "Cannot run " + words[0] + ": " + std::strerror(spawnError));
    }
    // A program that stops reading must not end this one with SIGPIPE.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // While SIGPIPE is blocked, a write to a pipe nobody reads returns an error and the signal
    // stays pending.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    for (std::size_t at = 0; at < text.size();) {
        ssize_t n =
            ::write(pipeFds[1], text.data() + at, std::min(kMailBlockBytes, text.size() - at));
        // An interrupted write is retried.
        if (n < 0 && errno == EINTR) continue;
        // A failed or zero-byte write stops the writing, but the child is still waited for below.
        if (n <= 0) {
            written = false;
            break;
        }
        at += static_cast<std::size_t>(n);
    }
    ::close(pipeFds[1]);
    timespec none{0, 0};
    // Takes any pending SIGPIPE with a zero timeout, so it is not delivered when the old mask
    // comes back.
    while (sigtimedwait(&pipeSignal, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports 128 plus the signal number, for example 137 for SIGKILL.
    int code = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    // A short write counts as a failure even when the program exits with 0.
    if (!written || code != 0)
        return Status::failure(errors::refused, "Mail submission by " + words[0] +
                                                    " failed (exit status " + std::to_string(code) +
                                                    ")");
    return Status::success();
}

// With one address, that address is returned and the list is emptied, so sending falls back to the
// To box. With three, the result is "<3 addresses in list>".
std::string toAfterList(std::vector<std::string>& list, const std::string& to) {
    if (list.empty()) return to;
    if (list.size() > 1) return "<" + std::to_string(list.size()) + " addresses in list>";
    std::string only = list.front();
    list.clear();
    return only;
}

// The order of the checks decides which field a failure names first.
Status checkOutgoing(const SendRequest& r) {
    const OutgoingMessage& m = r.message;
    if (isBlank(m.recipient))
        return Status::failure(errors::refused, "Sending a message requires a recipient's address",
                               Field::mailRecipient);
    if (isBlank(m.sender))
        return Status::failure(errors::refused, "Sending a message requires a sender's address",
                               Field::mailSender);
    if (isBlank(m.body))
        return Status::failure(errors::refused, "You must include a message before sending",
                               Field::mailBody);
    if (r.method == MailMethod::Smtp && isBlank(r.settings.server))
        return Status::failure(errors::refused, "No SMTP server is set up: use Setup first");
    return Status::success();
}

Status sendMessages(SendRequest r, Prompter& prompter, const MailProgress& progress) {
    OutgoingMessage& m = r.message;
    if (Status s = checkOutgoing(r); !s) return s;
    // The address-count text is not an address.
    if (r.recipients.empty() && trim(m.recipient).front() != '<')
        addRecipient(r.recipients, m.recipient);
    // Reached when To holds the count text but the list is empty.
    if (r.recipients.empty())
        return Status::failure(errors::refused, "Sending a message requires a recipient's address",
                               Field::mailRecipient);
    m.sender = trim(m.sender);
    // Every recipient's header lines are checked before anything is sent, so a bad address late in
    // the list stops the whole run.
    for (const std::string& address : r.recipients) {
        OutgoingMessage one = m;
        one.recipient = address;
        if (Status s = checkHeaderLines(one); !s) return s;
    }

    std::string password;
    // The password is asked only for SMTP with a non-blank user, and cancelling the prompt returns
    // before any message goes out.
    if (r.method == MailMethod::Smtp && !trim(r.user).empty()) {
        auto typed = prompter.input(
            "SMTP Password", "Password for " + trim(r.user) + " at " + r.settings.server, "");
        if (!typed) return Status::cancelled();
        password = std::move(*typed);
    }
    int sent = 0;
    Status result;
    for (const std::string& address : r.recipients) {
        m.recipient = address;
        std::string text;
        result = assembleMessage(m, mailDateText(), mailBoundary(currentDateTimeSerial()),
                                 newMessageId(m.sender), progress, text);
        if (result) {
            if (r.method == MailMethod::Smtp) {
                result =
                    smtpSend(r.settings, trim(r.user), password, m.sender, address, text, progress);
            } else {
                progress.show("Sending...");
                result = localSend(r.localCommand, text);
                progress.show("Disconnecting...");
            }
        }
        // Recipients before the failing one have already been sent.
        if (!result) break;
        ++sent;
    }
    // The password is wiped on both the success and the failure path.
    wipe(password);
    if (!result) return result;
    // Fewer than two means exactly one here, and m.recipient then holds that last address.
    if (sent < 2) return Status{0, "Message to " + m.recipient + " successful!"};
    return Status{0, std::to_string(sent) + " messages sent successfully!"};
}

Status sendEntityData(Entity& entity, SendRequest request, Prompter& prompter,
                      const MailProgress& progress) {
    // Only the subject, body and attachments come from dataMessage; the request keeps its own
    // addresses.
    OutgoingMessage data = dataMessage(entity);
    request.message.subject = data.subject;
    request.message.body = data.body;
    request.message.attachments = data.attachments;
    return sendEntityFiles(entity, std::move(request), prompter, progress);
}

Status sendEntityFiles(Entity& entity, SendRequest request, Prompter& prompter,
                       const MailProgress& progress) {
    // The files are released while the mailer reads them.
    entity.control.inUseMarker = InUseMarker::Released;
    // If the released marker cannot be written, nothing is archived or sent.
    if (Status s = entity.PutControl(); !s) return s;
    Status result = attachArchive(entity, request.zip, request.message);
    if (result) result = sendMessages(std::move(request), prompter, progress);
    // Marked in use again whether or not the archive or the send succeeded.
    entity.control.inUseMarker = InUseMarker::InUse;
    Status marked = entity.PutControl();
    // A send or archive failure takes precedence over a failure to write the marker back.
    return result ? (marked ? result : marked) : result;
}

} // namespace vardelin
