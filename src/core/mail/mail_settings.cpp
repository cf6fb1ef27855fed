/*
 * Reads and writes the mail settings in the profile's "Email" section and the sending method under
 * "VARDELIN", and turns the service setting into a TCP port. Most values go through readValue,
 * which caps them at 127 characters and cuts them at an embedded character 0. Writes trim each
 * value, and a failed write is reported as "Cannot write <path>".
 */
#include "mail/mail_settings.h"

#include "foundation/text.h"

#include <netdb.h>

#include <cstring>

namespace vardelin {
namespace {

constexpr const char* kSection = "Email";
constexpr const char* kMethodSection = "VARDELIN";

// The settings are read into a 128-character buffer and cut at a character 0.
std::string readValue(const Profile& profile, const char* key) {
    std::string v = profile.getString(kSection, key, "", 127);
    if (auto nul = v.find('\0'); nul != std::string::npos) v.resize(nul);
    return v;
}

Status profileWritten(const Profile& profile, int error) {
    if (error == 0) return Status::success();
    return Status::failure(error, "Cannot write " + profile.path());
}

} // namespace

MailSettings readMailSettings(const Profile& profile) {
    return {readValue(profile, "SMTPServerDomain"), readValue(profile, "SMTPServiceName"),
            readValue(profile, "EmailAddress"), readValue(profile, "DefaultEmail"),
            readValue(profile, "SMTPUserName")};
}

Status writeMailSettings(Profile& profile, const MailSettings& s) {
    // Each key is paired with a pointer into s and written in this order. The first failed write
    // stops the loop, so the later keys keep their old values.
    const std::pair<const char*, const std::string*> values[] = {{"SMTPServerDomain", &s.server},
                                                                 {"SMTPServiceName", &s.service},
                                                                 {"EmailAddress", &s.ownAddress},
                                                                 {"DefaultEmail", &s.defaultEmail},
                                                                 {"SMTPUserName", &s.user}};
    for (const auto& [key, value] : values)
        if (int error = profile.setString(kSection, key, trim(*value)); error != 0)
            return profileWritten(profile, error);
    return Status::success();
}

std::string readSupportAddress(const Profile& profile) {
    return trim(readValue(profile, "SupportAddress"));
}

std::string readLocalMailCommand(const Profile& profile) {
    // Read without readValue, so this value has no length cap, is not trimmed, and falls back to
    // kDefaultLocalCommand.
    return profile.getString(kSection, "LocalMailCommand", kDefaultLocalCommand);
}

MailMethod readMailMethod(const Profile& profile) {
    // Only 1 selects the local program; a missing key (0) or any other value means SMTP.
    return profile.getInt(kMethodSection, "emtype", 0) == 1 ? MailMethod::Local : MailMethod::Smtp;
}

Status writeMailMethod(Profile& profile, MailMethod method) {
    // The stored number is the enum value: Smtp is 0 and Local is 1.
    return profileWritten(profile,
                          profile.setInt(kMethodSection, "emtype", static_cast<int>(method)));
}

int servicePort(const std::string& service) {
    std::string s = trim(service);
    if (s.empty()) s = "smtp";
    // "587" gives 587. More than five digits gives 0, which also keeps stoi from overflowing.
    if (isAllDigits(s)) return s.size() <= 5 ? std::stoi(s) : 0;
    servent* entry = ::getservbyname(s.c_str(), "tcp");
    // s_port is in network byte order, hence ntohs. "smtp" still gives 25 when the services
    // database lacks it.
    return entry ? ntohs(static_cast<uint16_t>(entry->s_port)) : (s == "smtp" ? 25 : 0);
}

} // namespace vardelin
