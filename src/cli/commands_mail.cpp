// Commands for the data e-mail: mail, mail-setup.
#include "cli_context.h"
#include "command_registry.h"

#include "foundation/profile.h"
#include "foundation/text.h"
#include "mail/mail_send.h"
#include "mail/mail_settings.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

namespace vardelin::cli {
namespace {

// Read before the terminal is tried. A variable that is set but empty still counts, and gives an
// empty password.
constexpr const char* kPasswordVariable = "VARDELIN_SMTP_PASSWORD";

// Answers the SMTP password question from the environment or the terminal
// with echo off, and never repeats it; everything else goes to the command's prompter.
class PasswordPrompter : public Prompter {
public:
    explicit PasswordPrompter(Prompter& inner) : inner_(inner) {}
    // Messages and yes/no questions pass to the wrapped prompter unchanged.
    void message(MessageKind kind, std::string_view text) override { inner_.message(kind, text); }
    bool askYesNo(MessageKind kind, std::string_view text, bool defaultNo) override {
        return inner_.askYesNo(kind, text, defaultNo);
    }
    std::optional<std::string> input(std::string_view title, std::string_view prompt,
                                     std::string_view proposed) override {
        // Only a question titled exactly "SMTP Password" is taken over. Any other input question
        // goes to the wrapped prompter together with its proposed value.
        if (title != "SMTP Password") return inner_.input(title, prompt, proposed);
        if (const char* env = std::getenv(kPasswordVariable)) return std::string(env);
        // With no terminal on standard input, as in a pipe, there is nobody to ask. The question
        // is left unanswered and a hint goes to standard error.
        if (!::isatty(STDIN_FILENO)) {
            std::cerr << "vardelin-cli: no SMTP password (set " << kPasswordVariable << ")\n";
            return std::nullopt;
        }
        // The prompt goes to standard error, so standard output carries only the command's result
        // line.
        std::cerr << prompt << ": " << std::flush;
        termios old{};
        ::tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        // Only ECHO is cleared, so the line is still read whole when Enter is pressed; it is just
        // not shown.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::string typed;
        bool got = static_cast<bool>(std::getline(std::cin, typed));
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
        // The user's Enter was not echoed, so a newline keeps later output on a line of its own.
        std::cerr << "\n";
        if (!got) return std::nullopt;
        return typed;
    }

private:
    // Held by reference, so the wrapped prompter must outlive this object; commandMail keeps both
    // on its stack.
    Prompter& inner_;
};

int commandMail(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1)
        return fail("usage: mail CODE [--to ADDR ...] [--from ADDR] [--server HOST] [--port N] "
                    "[--user U] [--zip | --auto-load-zip] [--method smtp|local] [--command CMD]");
    // The two zip choices are checked against each other before the profile is read.
    if (a.has("zip") && a.has("auto-load-zip"))
        return fail("--zip and --auto-load-zip exclude each other");
    Profile profile(profilePath());
    SendRequest request;
    request.settings = readMailSettings(profile);
    // --server and --port change only this send. They are never written to the profile, unlike
    // --method below.
    if (auto v = a.value("server")) request.settings.server = *v;
    if (auto v = a.value("port")) request.settings.service = *v;
    request.method = readMailMethod(profile);
    if (auto m = a.value("method")) {
        if (*m != "smtp" && *m != "local") return fail("--method takes smtp or local");
        request.method = *m == "smtp" ? MailMethod::Smtp : MailMethod::Local;
        // A given --method is stored in the profile at once, before the entity is opened. It
        // therefore stays the chosen method for later runs even if the send then fails.
        if (Status s = writeMailMethod(profile, request.method); !s) return fail(s);
    }
    // The server check comes after the method is settled, so a profile with no server still allows
    // --method local.
    if (request.method == MailMethod::Smtp && isBlank(request.settings.server))
        return fail("No SMTP server is set up: run mail-setup --server HOST first");
    request.localCommand = a.value("command").value_or(readLocalMailCommand(profile));
    request.user = a.value("user").value_or(request.settings.user);
    request.zip = a.has("zip")             ? ZipKind::Zipped
                  : a.has("auto-load-zip") ? ZipKind::AutoLoad
                                           : ZipKind::None;
    request.message.sender = a.value("from").value_or(request.settings.ownAddress);
    std::vector<std::string> to = a.values("to");
    // Two or more --to addresses go into the recipient list, and the message shows a count in
    // their place. With the list holding three entries the text reads "<3 addresses in list>". One
    // address, or none, fills the single recipient, and none falls back to the stored default
    // address.
    if (to.size() > 1) {
        for (const std::string& address : to) addRecipient(request.recipients, address);
        request.message.recipient =
            "<" + std::to_string(request.recipients.size()) + " addresses in list>";
    } else {
        request.message.recipient = to.empty() ? request.settings.defaultEmail : to.front();
    }

    Entity entity(ctx.settings);
    // The entity is opened for change only after every argument check, so a refused command never
    // touches it.
    if (Status s = openForChange(ctx, entity, a.positional[0]); !s) return fail(s);
    ReleaseOnExit release{entity};
    PasswordPrompter prompter(ctx.prompter);
    // Progress lines go to standard error, one per call; the second member is left null.
    MailProgress progress{[](const std::string& text) { std::cerr << text << "\n"; }, nullptr};
    Status s = sendEntityData(entity, request, prompter, progress);
    if (!s) return fail(s);
    // On success the status message is the summary line shown to the user.
    std::cout << s.message << "\n";
    return 0;
}

int commandMailSetup(Context& ctx) {
    const Arguments& a = ctx.args;
    if (!a.positional.empty())
        return fail(
            "usage: mail-setup [--server H] [--port P] [--address A] [--default D] [--user U]");
    Profile profile(profilePath());
    MailSettings s = readMailSettings(profile);
    bool change = false;
    // take copies a given option into its field and records the change. A value given as empty
    // still counts, so --server "" clears the server.
    auto take = [&](const char* name, std::string& field) {
        if (auto v = a.value(name)) {
            field = *v;
            change = true;
        }
    };
    take("server", s.server);
    take("port", s.service);
    take("address", s.ownAddress);
    take("default", s.defaultEmail);
    take("user", s.user);
    // Settings are written only when at least one option was given; without options the command
    // only shows them.
    if (change) {
        if (Status written = writeMailSettings(profile, s); !written) return fail(written);
        // The settings are read again after writing, so the listing shows what the profile now
        // holds rather than the values as typed.
        s = readMailSettings(profile);
    }
    std::cout << "SMTP Server: " << s.server << "\n"
              << "SMTP Port: " << (s.service.empty() ? "smtp" : s.service) << "\n"
              << "Email Address: " << s.ownAddress << "\n"
              << "Default Email: " << s.defaultEmail << "\n"
              << "SMTP User Name: " << s.user << "\n";
    return 0;
}

const RegisterCommand
    registerMail("mail", commandMail, "E-mail",
                 R"(  mail CODE [--to ADDR ...] [--from ADDR] [--server HOST] [--port N] [--user U]
       [--zip | --auto-load-zip] [--method smtp|local] [--command CMD]
                      e-mail the entity's data files (password from VARDELIN_SMTP_PASSWORD
                      or the terminal; the local method runs CMD, default "sendmail -t -i")
)",
                 {"zip", "auto-load-zip"});
const RegisterCommand
    registerMailSetup("mail-setup", commandMailSetup, "E-mail",
                      R"(  mail-setup [--server H] [--port P] [--address A] [--default D] [--user U]
                      show or change the e-mail settings
)");

} // namespace
} // namespace vardelin::cli
