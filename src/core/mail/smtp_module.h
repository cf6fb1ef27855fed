#pragma once
// The table of the SMTP module (libvardelin-smtp.so, over libcurl): one
// ready message sent to one recipient, as smtpSend describes.
#include "foundation/modules.h"
#include "foundation/status.h"
#include "mail/mail_message.h"
#include "mail/mail_settings.h"

#include <string>

namespace vardelin {

struct SmtpModuleTable {
    ModuleTableHead head;
    Status (*send)(const MailSettings& settings, const std::string& user,
                   const std::string& password, const std::string& sender,
                   const std::string& recipient, const std::string& text,
                   const MailProgress& progress);
};

} // namespace vardelin
