#pragma once
// The outgoing message and its text as sent to the mail server: header
// lines, the MIME parts and the Base64 attachments.
#include "foundation/status.h"
#include "store/entity.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

inline constexpr const char* kMailerName = "Qentor Emailer";

struct OutgoingMessage {
    std::string recipient;
    std::string sender;
    std::string subject;
    std::string attachments; // full paths, each followed by ";"
    std::string body;
};

// Status texts ("Header 0...", "Encoding..."), the cancel question, asked
// while waiting for the server and between blocks, and the share of the
// message sent (0 to 1).
struct MailProgress {
    std::function<void(const std::string&)> status;
    std::function<bool()> cancelled;
    std::function<void(double)> sent;
    void show(const std::string& text) const {
        if (status) status(text);
    }
    void advance(double share) const {
        if (sent) sent(share);
    }
    bool stop() const { return cancelled && cancelled(); }
};

// The data files of the open entity as attachments, with the subject and
// body of a data e-mail.
OutgoingMessage dataMessage(const Entity& entity);

// The paths of the attachment list, up to the first empty name.
std::vector<std::string> splitAttachments(std::string_view list);

// "================_<serial x 10^10>_================" for a date-time serial
// (days since 30 December 1899).
std::string mailBoundary(double dateTimeSerial);
double currentDateTimeSerial();
// The current date in the form mail headers use.
std::string mailDateText();

// A new "Message-ID" value, "<random@domain>": the domain of the sender's
// address, else this machine's host name, else "localhost".
std::string newMessageId(std::string_view sender);

// Refuses a header value (address, subject) that holds a CR or LF.
Status checkHeaderLines(const OutgoingMessage& message);

// Base64 in lines of 76 characters, each ending in CR LF.
std::string base64Lines(std::string_view bytes);

// The whole text sent for one recipient (message.recipient), with its own
// messageId. Each attachment part names its file twice: in the content type,
// and in a "Content-Disposition: attachment" that mail programs go by to
// offer it as a file. Reads each attachment; a file error gives its number
// and the short message.
Status assembleMessage(const OutgoingMessage& message, const std::string& dateText,
                       const std::string& boundary, const std::string& messageId,
                       const MailProgress& progress, std::string& text);

} // namespace vardelin
