#pragma once
// The e-mail settings in the profile's "Email" section and the sending
// method under the program's own section.
#include "foundation/profile.h"
#include "foundation/status.h"

#include <string>

namespace vardelin {

inline constexpr const char* kDefaultLocalCommand = "sendmail -t -i";

struct MailSettings {
    std::string server;       // SMTPServerDomain
    std::string service;      // SMTPServiceName: a port number or service name
    std::string ownAddress;   // EmailAddress: the return address
    std::string defaultEmail; // DefaultEmail: where data is normally sent
    std::string user;         // SMTPUserName: the log-in name; empty: no log-in
};

enum class MailMethod { Smtp = 0, Local = 1 };

MailSettings readMailSettings(const Profile& profile);
// Trims each value and writes all five; a failure says "Cannot write <profile>".
Status writeMailSettings(Profile& profile, const MailSettings& settings);

// The address the start window's support e-mail goes to (SupportAddress);
// empty when none is set.
std::string readSupportAddress(const Profile& profile);
// The local mail submission program with its arguments (LocalMailCommand).
std::string readLocalMailCommand(const Profile& profile);

MailMethod readMailMethod(const Profile& profile);
Status writeMailMethod(Profile& profile, MailMethod method);

// The port of the service setting: its number, else the named service's
// port; empty means "smtp". 0 when it names nothing known.
int servicePort(const std::string& service);

} // namespace vardelin
