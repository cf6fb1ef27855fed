// The SMTP module: one ready message handed to a server with libcurl.
// Loaded only when mail is sent by SMTP.
#include "foundation/text.h"
#include "mail/mail_send.h"
#include "mail/smtp_module.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vardelin {
namespace {

// text must outlive curl_easy_perform; sent counts the bytes already handed to libcurl.
struct Upload {
    const std::string* text;
    std::size_t sent = 0;
    const MailProgress* progress;
};

// Hands the message to libcurl at most one block at a time, so the user can
// cancel between blocks.
std::size_t readBlock(char* buffer, std::size_t size, std::size_t items, void* user) {
    // Each call gives min(libcurl's buffer, kMailBlockBytes, bytes left); once everything is sent
    // n is 0, which ends the upload.
    auto* up = static_cast<Upload*>(user);
    // The first block always goes; after that a stop request aborts, and curl_easy_perform then
    // returns CURLE_ABORTED_BY_CALLBACK.
    if (up->sent > 0 && up->progress->stop()) return CURL_READFUNC_ABORT;
    std::size_t n = std::min({size * items, kMailBlockBytes, up->text->size() - up->sent});
    std::memcpy(buffer, up->text->data() + up->sent, n);
    up->sent += n;
    // Reports the fraction sent, e.g. 3000 of 12000 bytes gives 0.25.
    up->progress->advance(static_cast<double>(up->sent) / static_cast<double>(up->text->size()));
    return n;
}

// Lets the user cancel while libcurl waits for the server.
int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<const MailProgress*>(user)->stop() ? 1 : 0;
}

// A server on this machine: the password does not cross the network.
bool loopback(const std::string& host) {
    // Trimmed and lower-cased first, so " LocalHost " counts; any address starting with 127. and
    // ::1, bracketed or not, count too.
    std::string h = trim(host);
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    return h == "localhost" || h.rfind("127.", 0) == 0 || h == "::1" || h == "[::1]";
}

Status send(const MailSettings& settings, const std::string& user, const std::string& password,
            const std::string& sender, const std::string& recipient, const std::string& text,
            const MailProgress& progress) {
    // Anything outside 1..65535 is refused before libcurl is touched.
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
    // SMTP's MAIL FROM and RCPT TO take addresses in angle brackets.
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + recipient + ">").c_str());
    Upload upload{&text, 0, &progress};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // STARTTLS is required only when a user name is set and the server is not loopback, so the
    // password never crosses the network unencrypted; otherwise it is only tried.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     static_cast<long>(user.empty() || loopback(settings.server) ? CURLUSESSL_TRY
                                                                                 : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    // Progress callbacks are switched on so that checkCancel runs while connecting and waiting.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts.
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
    // Prefers libcurl's detailed error buffer, falling back to the generic text for rc when it
    // stayed empty.
    const std::string why = reason[0] != '\0' ? reason : curl_easy_strerror(rc);
    switch (rc) {
    case CURLE_OK:
        return Status::success();
    case CURLE_ABORTED_BY_CALLBACK:
        return Status::failure(errors::cancelled, "Sending cancelled");
    // Connection failures carry the shared connect message, then the server and reason on a new
    // line.
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
        return Status::failure(rc, std::string(kSmtpConnectFailure) + "\n" + server + ": " + why);
    // Returned when encryption was required and the server would not start it.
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

std::string libraryVersion() {
    return curl_version_info(CURLVERSION_NOW)->version;
}

// Pairs the library's name and version with send; vardelin_smtp_module hands the core its address.
const SmtpModuleTable table{{"libcurl", libraryVersion}, send};

} // namespace
} // namespace vardelin

extern "C" const void* vardelin_smtp_module() {
    return &vardelin::table;
}
