#include "mail/mail_send.h"

#include "smtp_server.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <filesystem>

namespace vardelin {
namespace {

namespace fs = std::filesystem;
using test::anyFileHolds;
using test::freePort;
using test::savedMessages;
using test::ScriptedPrompter;
using test::SmtpServer;
using test::TempDir;

// The empty last setting leaves no default address, and the attachment file is written fresh in
// each test's folder.
SendRequest request(int port, const TempDir& dir) {
    SendRequest r;
    r.settings = {"127.0.0.1", std::to_string(port), "me@example.com", ""};
    test::writeFileBytes(dir.file("CONabc.DAM"), "control\r\n");
    r.message = {"acct@example.com", "me@example.com", "VARDELIN Data Files",
                 dir.file("CONabc.DAM") + ";", "Data Files are attached"};
    return r;
}

TEST(MailSend, OneMessagePerRecipientReachesTheServer) {
    TempDir dir;
    SmtpServer server(dir.file("maildir"));
    ASSERT_TRUE(server.running());
    SendRequest r = request(server.port, dir);
    // The placeholder text is not an address; the two recipients added below receive the messages
    // instead.
    r.message.recipient = "<2 addresses in list>";
    // Spaces on either side of an added address are trimmed, as the exact "To:" matches below
    // require.
    addRecipient(r.recipients, " zed@example.com");
    addRecipient(r.recipients, "amy@example.com ");
    std::vector<std::string> statuses;
    MailProgress progress{[&](const std::string& s) { statuses.push_back(s); }, nullptr};
    ScriptedPrompter prompter;
    Status s = sendMessages(r, prompter, progress);
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(s.message, "2 messages sent successfully!");
    auto saved = savedMessages(dir.file("maildir"));
    ASSERT_EQ(saved.size(), 2u);
    int amy = 0, zed = 0;
    for (const auto& text : saved) {
        amy += text.find("To: amy@example.com") != std::string::npos;
        zed += text.find("To: zed@example.com") != std::string::npos;
        EXPECT_NE(text.find("Mailer: Qentor Emailer"), std::string::npos);
        EXPECT_NE(text.find("NAME=\"conabc.dam\""), std::string::npos);
        EXPECT_NE(text.find("Y29udHJvbA0K"), std::string::npos); // "control\r\n"
    }
    EXPECT_EQ(amy, 1);
    EXPECT_EQ(zed, 1);
    EXPECT_EQ(statuses.front(), "Header 0...");
    // Progress starts with the first header step and ends with the disconnect, so the two messages
    // share one reported session.
    EXPECT_EQ(statuses.back(), "Disconnecting...");
}

TEST(MailSend, PasswordIsAskedAtSendTimeAndNeverWrittenOrShown) {
    TempDir dir;
    SmtpServer server(dir.file("maildir"));
    ASSERT_TRUE(server.running());
    SendRequest r = request(server.port, dir);
    r.user = "me";
    const std::string secret = "Pw-7d1f9c-secret";
    ScriptedPrompter prompter;
    // Setting a user makes the send prompt for the password, and this queued answer supplies it.
    prompter.inputAnswers.push_back(secret);
    std::string statusText;
    MailProgress progress{[&](const std::string& s) { statusText += s; }, nullptr};
    Status s = sendMessages(r, prompter, progress);
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(s.message, "Message to acct@example.com successful!");
    EXPECT_TRUE(prompter.inputAnswers.empty()); // it was asked
    // The secret must not appear in any file under the test folder, the stored mail included, nor
    // in status text or prompter output.
    EXPECT_FALSE(anyFileHolds(dir.path(), secret));
    EXPECT_EQ(statusText.find(secret), std::string::npos);
    EXPECT_FALSE(prompter.sawText(secret));

    // A cancelled password prompt sends nothing.
    Status cancelled = sendMessages(r, prompter, {});
    // With no answers left the prompt is cancelled, and the stored count stays at one from the
    // first send.
    EXPECT_EQ(cancelled.error, errors::cancelled);
    EXPECT_EQ(savedMessages(dir.file("maildir")).size(), 1u);
}

TEST(MailSend, LogInToAnotherMachineWithoutStartTlsSendsNoPassword) {
    // The machine's own name reaches the local server but does not read as a
    // loopback address, as a remote server's name would.
    char host[256] = "";
    ::gethostname(host, sizeof host - 1);
    addrinfo* found = nullptr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        GTEST_SKIP() << "the host name does not resolve";
    bool local =
        reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr == htonl(INADDR_LOOPBACK);
    ::freeaddrinfo(found);
    if (!local) GTEST_SKIP() << "the host name is not 127.0.0.1";
    TempDir dir;
    SmtpServer server(dir.file("maildir"));
    ASSERT_TRUE(server.running());
    SendRequest r = request(server.port, dir);
    r.settings.server = host;
    r.user = "me";
    ScriptedPrompter prompter;
    prompter.inputAnswers.push_back("Pw-secret");
    Status s = sendMessages(r, prompter, {});
    // A log-in over a connection that cannot start TLS fails with libcurl's SSL-required error
    // before any message is stored, and the message names host:port and STARTTLS.
    EXPECT_EQ(s.error, CURLE_USE_SSL_FAILED);
    EXPECT_NE(s.message.find(std::string(host) + ":" + std::to_string(server.port)),
              std::string::npos)
        << s.message;
    EXPECT_NE(s.message.find("STARTTLS"), std::string::npos) << s.message;
    EXPECT_TRUE(savedMessages(dir.file("maildir")).empty());

    r.user = ""; // without a log-in the same server takes the message in clear
    EXPECT_TRUE(sendMessages(r, prompter, {}));
}

TEST(MailSend, CancellingBetweenBlocksStopsTheMessage) {
    TempDir dir;
    SmtpServer server(dir.file("maildir"));
    ASSERT_TRUE(server.running());
    SendRequest r = request(server.port, dir);
    // A 20000-byte attachment gives the send data to pass between cancel checks.
    test::writeFileBytes(dir.file("RECabc.DAM"), std::string(20000, 'x'));
    r.message.attachments = dir.file("RECabc.DAM") + ";";
    ScriptedPrompter prompter;
    // The cancel callback answers yes every time it is asked, so the first check stops the send.
    Status s = sendMessages(r, prompter, {nullptr, [] { return true; }});
    EXPECT_EQ(s.error, errors::cancelled);
    EXPECT_TRUE(savedMessages(dir.file("maildir")).empty());
}

TEST(MailSend, RefusedConnectionGivesTheConnectionTextTheServerAndTheReason) {
    TempDir dir;
    // Nothing listens on this port, so the connection is refused.
    const int port = freePort();
    SendRequest r = request(port, dir);
    ScriptedPrompter prompter;
    Status s = sendMessages(r, prompter, {});
    EXPECT_GT(s.error, 0);
    const std::string expected = "Unable to establish connection to SMTP server.\n"
                                 "Make sure that you have Connected to the Internet before "
                                 "proceeding\n127.0.0.1:" +
                                 std::to_string(port) + ": ";
    // The fixed text and the server's host:port come first, and the reason for the failure is
    // appended after them.
    EXPECT_EQ(s.message.substr(0, expected.size()), expected);
    EXPECT_GT(s.message.size(), expected.size()); // the reason follows
}

TEST(MailSend, ChecksComeBeforeAnySending) {
    TempDir dir;
    ScriptedPrompter prompter;
    SendRequest r = request(freePort(), dir);
    // A recipient of only spaces counts as missing.
    r.message.recipient = " ";
    EXPECT_EQ(sendMessages(r, prompter, {}).message,
              "Sending a message requires a recipient's address");
    r = request(freePort(), dir);
    r.message.sender = "";
    EXPECT_EQ(sendMessages(r, prompter, {}).message,
              "Sending a message requires a sender's address");
    r = request(freePort(), dir);
    r.message.body = "";
    EXPECT_EQ(sendMessages(r, prompter, {}).message, "You must include a message before sending");
    r = request(freePort(), dir);
    // An added recipient with a line break is refused, even though the main recipient is valid.
    addRecipient(r.recipients, "a@x\r\nBcc: b@x");
    Status injected = sendMessages(r, prompter, {});
    EXPECT_EQ(injected.error, errors::refused);
    EXPECT_NE(injected.message.find("one line"), std::string::npos);
}

TEST(MailSend, LocalMethodFeedsTheSameTextToTheCommand) {
    TempDir dir;
    SendRequest r = request(0, dir);
    r.method = MailMethod::Local;
    // The local command gets the same message text on its standard input, and dd writes it to
    // out.txt unchanged.
    r.localCommand = "dd status=none of=" + dir.file("out.txt");
    ScriptedPrompter prompter;
    ASSERT_TRUE(sendMessages(r, prompter, {}));
    std::string text = test::readFileBytes(dir.file("out.txt"));
    EXPECT_EQ(text.rfind("From: me@example.com\r\nTo: acct@example.com\r\nDate: ", 0), 0u);
    EXPECT_NE(text.find("Y29udHJvbA0K"), std::string::npos);

    // A command that exits with a failure status makes the send fail.
    r.localCommand = "false";
    EXPECT_FALSE(sendMessages(r, prompter, {}));
    r.localCommand = "no-such-mail-program-here";
    Status missing = sendMessages(r, prompter, {});
    EXPECT_NE(missing.message.find("Cannot run"), std::string::npos);
    // Words are arguments, not shell text: nothing is expanded or run.
    r.localCommand = "dd status=none of=" + dir.file("a;touch${IFS}hit");
    // The ";" and "${IFS}" stay part of one file-name argument: that file is created and no "hit"
    // file appears.
    ASSERT_TRUE(sendMessages(r, prompter, {}));
    EXPECT_TRUE(fs::exists(dir.file("a;touch${IFS}hit")));
    EXPECT_FALSE(fs::exists(dir.file("hit")));
}

} // namespace
} // namespace vardelin
