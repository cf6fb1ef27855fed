#pragma once
// Sending the outgoing message to each recipient: by SMTP (libcurl, with
// STARTTLS when the server offers it) or through the local mail submission
// program, which gets the same text on its standard input.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "mail/mail_message.h"
#include "mail/mail_settings.h"
#include "mail/mail_zip.h"
#include "store/entity.h"

#include <string>
#include <vector>

namespace vardelin {

// The start window's "Send an Email to Us".
inline constexpr const char* kSupportQuestion =
    "An email will be sent to the VARDELIN support address.\nAn SMTP server and your return "
    "address must have been set up with 'Email Setup'.\nDo you want to continue?";
inline constexpr const char* kNoSupportAddress =
    "No support address is set.\nAdd SupportAddress to the [Email] section of QENTOR.INI.";
inline constexpr const char* kSupportSubject = "VARDELIN Support Request";
inline constexpr const char* kQuitQuestion = "Are you sure you want to quit?";

inline constexpr const char* kSmtpConnectFailure =
    "Unable to establish connection to SMTP server.\nMake sure that you have Connected to the "
    "Internet before proceeding";

// A message is handed over at most this many bytes at a time, so that the
// user can cancel between blocks.
inline constexpr std::size_t kMailBlockBytes = 1024;

struct SendRequest {
    OutgoingMessage message;             // To may be the "<n addresses in list>" text
    std::vector<std::string> recipients; // the sorted "To List"; empty: the To address
    MailMethod method = MailMethod::Smtp;
    MailSettings settings; // server and service for SMTP
    std::string user;      // SMTP user name; empty: no log-in
    std::string localCommand = kDefaultLocalCommand;
    ZipKind zip = ZipKind::None; // data e-mail only: the files as one archive
};

// Adds a trimmed address to the sorted list (duplicates kept, as a sorted list box does).
void addRecipient(std::vector<std::string>& list, const std::string& address);

// What the To box shows after the "To List" closes: with exactly one address
// that address, which leaves the list; with more "<n addresses in list>"; with
// none the To text as it was.
std::string toAfterList(std::vector<std::string>& list, const std::string& to);

// The checks before sending, in order: a recipient, a sender, a message (a
// failure names the field to correct), then a server for SMTP.
Status checkOutgoing(const SendRequest& request);

// The checks, then one message per recipient, stopping at the first failure.
// On success the status message is "Message to <address> successful!" or
// "<n> messages sent successfully!". With a user name the password is asked
// through the prompter once per call and forgotten afterwards.
Status sendMessages(SendRequest request, Prompter& prompter, const MailProgress& progress);

// Sends the request's message with the open entity's files: the control file
// is released ("RGB") while the files are read and marked in use ("XGB")
// afterwards; with request.zip the archive is made while the files are released
// and replaces the attachments.
Status sendEntityFiles(Entity& entity, SendRequest request, Prompter& prompter,
                       const MailProgress& progress);
// The same with the subject, body and attachments of dataMessage.
Status sendEntityData(Entity& entity, SendRequest request, Prompter& prompter,
                      const MailProgress& progress);

// Sends one ready text by SMTP from sender to recipient. STARTTLS is used when
// the server offers it and required when logging in to another machine, so
// that the password never crosses the network in clear. A failure names the server and the reason.
Status smtpSend(const MailSettings& settings, const std::string& user, const std::string& password,
                const std::string& sender, const std::string& recipient, const std::string& text,
                const MailProgress& progress);
// Runs the command (split at blanks, no shell) with the text on its standard input.
Status localSend(const std::string& command, const std::string& text);

} // namespace vardelin
