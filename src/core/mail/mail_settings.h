#pragma once
// The e-mail settings in the profile's "Email" section and the sending
// method under the program's own section.
#include "foundation/profile.h"
#include "foundation/status.h"

#include <string>

namespace vardelin {

struct MailSettings {
    std::string server;       // SMTPServerDomain
    std::string service;      // SMTPServiceName: a port number or service name
    std::string ownAddress;   // EmailAddress: the return address
    std::string defaultEmail; // DefaultEmail: where data is normally sent
};

enum class MailMethod { Smtp = 0, Local = 1 };

MailSettings readMailSettings(const Profile& profile);
// Trims each value and writes all four; a failure says "Cannot write <profile>".
Status writeMailSettings(Profile& profile, const MailSettings& settings);

MailMethod readMailMethod(const Profile& profile);
Status writeMailMethod(Profile& profile, MailMethod method);

// The port of the service setting: its number, else the named service's
// port; empty means "smtp". 0 when it names nothing known.
int servicePort(const std::string& service);

} // namespace vardelin
