// Any bytes as QENTOR.INI: every setting the program reads from it comes back
// without a crash, and a key written into the file reads back as written
// while the other settings keep their values.
#include "foundation/profile.h"
#include "foundation/profile_keys.h"
#include "foundation/regional.h"
#include "foundation/settings.h"
#include "fuzz_scratch.h"
#include "mail/mail_settings.h"

#include <cstdlib>
#include <string>

namespace {

using namespace vardelin;

// What the program takes from the profile, minus the locale fallbacks.
struct Read {
    std::string workPath;
    ProfileSettings user;
    MailSettings mail;
    MailMethod method;
    std::string shortDate;

    explicit Read(const Profile& p)
        : workPath(readWorkDirectory(p, "/program/")), user(readProfileSettings(p)),
          mail(readMailSettings(p)), method(readMailMethod(p)),
          shortDate(regionalShortDateFormat(p)) {
        (void)readDateOrder(p);
        (void)regionalDateSeparator(p);
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Profile profile(fuzz::writeScratchFile(kProfileFileName, data, size));
    const Read before(profile);

    // A key no reader above looks at, then one they do.
    check(profile.setString("Fuzz", "written", "value 1") == 0);
    check(profile.getString("fuzz", "WRITTEN", "") == "value 1");
    check(profile.setInt(kProfileSection, profile_keys::minFont, -42) == 0);
    check(profile.getInt(kProfileSection, profile_keys::minFont, 0) == -42);

    const Read after(profile);
    check(after.workPath == before.workPath);
    check(after.mail.server == before.mail.server && after.mail.service == before.mail.service &&
          after.mail.ownAddress == before.mail.ownAddress &&
          after.mail.defaultEmail == before.mail.defaultEmail);
    check(after.method == before.method);
    check(after.shortDate == before.shortDate);
    check(after.user.printBold == before.user.printBold &&
          after.user.sixtyFourBit == before.user.sixtyFourBit &&
          after.user.topMargin == before.user.topMargin);
    return 0;
}
