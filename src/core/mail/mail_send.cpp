#include "mail/mail_send.h"

#include "foundation/text.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>

extern char** environ;

namespace vardelin {
namespace {

constexpr std::size_t kBlockBytes = 1024;

struct Upload {
    const std::string* text;
    std::size_t sent = 0;
    const MailProgress* progress;
};

// Hands the message to libcurl at most one block at a time, so the user can
// cancel between blocks.
std::size_t readBlock(char* buffer, std::size_t size, std::size_t items, void* user) {
    auto* up = static_cast<Upload*>(user);
    if (up->sent > 0 && up->progress->stop()) return CURL_READFUNC_ABORT;
    std::size_t n = std::min({size * items, kBlockBytes, up->text->size() - up->sent});
    std::memcpy(buffer, up->text->data() + up->sent, n);
    up->sent += n;
    up->progress->advance(static_cast<double>(up->sent) / static_cast<double>(up->text->size()));
    return n;
}

// Lets the user cancel while libcurl waits for the server.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const MailProgress*>(user)->stop() ? 1 : 0;
}

void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// A server on this machine: the password does not cross the network.
bool loopback(const std::string& host) {
    std::string h = trim(host);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    return h == "localhost" || h.rfind("127.", 0) == 0 || h == "::1" || h == "[::1]";
}

} // namespace

void addRecipient(std::vector<std::string>& list, const std::string& address) {
    std::string a = trim(address);
    if (a.empty()) return;
    list.insert(std::upper_bound(list.begin(), list.end(), a), a);
}

Status smtpSend(const MailSettings& settings, const std::string& user, const std::string& password,
                const std::string& sender, const std::string& recipient, const std::string& text,
                const MailProgress& progress) {
    int port = servicePort(settings.service);
    if (port <= 0 || port > 65535)
        return Status::failure(errors::refused,
                               "Unknown SMTP port or service: " + settings.service);
    const std::string server = trim(settings.server) + ":" + std::to_string(port);
    CURL* curl = curl_easy_init();
    if (!curl) return Status::failure(errors::refused, kSmtpConnectFailure);
    progress.show("Connecting...");
    std::string url = "smtp://" + server;
    char reason[CURL_ERROR_SIZE] = "";
    std::string from = "<" + sender + ">";
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + recipient + ">").c_str());
    Upload upload{&text, 0, &progress};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     static_cast<long>(user.empty() || loopback(settings.server) ? CURLUSESSL_TRY
                                                                                 : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readBlock);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    progress.show("Address...");
    CURLcode rc = curl_easy_perform(curl);
    progress.show("Disconnecting...");
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    const std::string why = reason[0] != '\0' ? reason : curl_easy_strerror(rc);
    switch (rc) {
    case CURLE_OK:
        return Status::success();
    case CURLE_ABORTED_BY_CALLBACK:
        return Status::failure(errors::cancelled, "Sending cancelled");
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
        return Status::failure(rc, std::string(kSmtpConnectFailure) + "\n" + server + ": " + why);
    case CURLE_USE_SSL_FAILED:
        return Status::failure(rc, "SMTP server " + server +
                                       " does not offer STARTTLS; the password is not sent "
                                       "without encryption (" +
                                       why + ")");
    default:
        return Status::failure(rc, "SMTP Error " + std::to_string(rc) + " from server " + server +
                                       ": " + why);
    }
}

Status localSend(const std::string& command, const std::string& text) {
    std::vector<std::string> words;
    std::istringstream split(command);
    for (std::string w; split >> w;) words.push_back(w);
    if (words.empty()) return Status::failure(errors::refused, "No mail submission command");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return Status::failure(errors::refused, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    pid_t pid = 0;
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
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    for (std::size_t at = 0; at < text.size();) {
        ssize_t n = ::write(pipeFds[1], text.data() + at, std::min(kBlockBytes, text.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        at += static_cast<std::size_t>(n);
    }
    ::close(pipeFds[1]);
    timespec none{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    int wstatus = 0;
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    int code = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    if (!written || code != 0)
        return Status::failure(errors::refused, "Mail submission by " + words[0] +
                                                    " failed (exit status " + std::to_string(code) +
                                                    ")");
    return Status::success();
}

std::string toAfterList(std::vector<std::string>& list, const std::string& to) {
    if (list.empty()) return to;
    if (list.size() > 1) return "<" + std::to_string(list.size()) + " addresses in list>";
    std::string only = list.front();
    list.clear();
    return only;
}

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
    if (r.recipients.empty())
        return Status::failure(errors::refused, "Sending a message requires a recipient's address",
                               Field::mailRecipient);
    m.sender = trim(m.sender);
    for (const std::string& address : r.recipients) {
        OutgoingMessage one = m;
        one.recipient = address;
        if (Status s = checkHeaderLines(one); !s) return s;
    }

    std::string password;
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
        if (!result) break;
        ++sent;
    }
    wipe(password);
    if (!result) return result;
    if (sent < 2) return Status{0, "Message to " + m.recipient + " successful!"};
    return Status{0, std::to_string(sent) + " messages sent successfully!"};
}

Status sendEntityData(Entity& entity, SendRequest request, Prompter& prompter,
                      const MailProgress& progress) {
    OutgoingMessage data = dataMessage(entity);
    request.message.subject = data.subject;
    request.message.body = data.body;
    request.message.attachments = data.attachments;
    return sendEntityFiles(entity, std::move(request), prompter, progress);
}

Status sendEntityFiles(Entity& entity, SendRequest request, Prompter& prompter,
                       const MailProgress& progress) {
    // The files are released while the mailer reads them.
    entity.control.inUseMarker = "RGB";
    if (Status s = entity.PutControl(); !s) return s;
    Status result = attachArchive(entity, request.zip, request.message);
    if (result) result = sendMessages(std::move(request), prompter, progress);
    entity.control.inUseMarker = "XGB";
    Status marked = entity.PutControl();
    return result ? (marked ? result : marked) : result;
}

} // namespace vardelin
