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

inline constexpr const char* kSmtpConnectFailure =
    "Unable to establish connection to SMTP server.\nMake sure that you have Connected to the "
    "Internet before proceeding";
inline constexpr const char* kDefaultLocalCommand = "sendmail -t -i";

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

// The checks, then one message per recipient, stopping at the first failure.
// On success the status message is "Message to <address> successful!" or
// "<n> messages sent successfully!". With a user name the password is asked
// through the prompter once per call and forgotten afterwards.
Status sendMessages(SendRequest request, Prompter& prompter, const MailProgress& progress);

// Sends the open entity's data files: the control file is released ("RGB")
// while the files are read and marked in use ("XGB") afterwards. The
// request's message is filled from dataMessage except the sender and recipient;
// with request.zip the archive is made while the files are released.
Status sendEntityData(Entity& entity, SendRequest request, Prompter& prompter,
                      const MailProgress& progress);

// Sends one ready text by SMTP from sender to recipient.
Status smtpSend(const MailSettings& settings, const std::string& user, const std::string& password,
                const std::string& sender, const std::string& recipient, const std::string& text,
                const MailProgress& progress);
// Runs the command (split at blanks, no shell) with the text on its standard input.
Status localSend(const std::string& command, const std::string& text);

} // namespace vardelin
