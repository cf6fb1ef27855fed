#include "mail/mail_send.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

extern char** environ;

namespace vardelin {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// aiosmtpd on 127.0.0.1 saving every message into a maildir.
class SmtpServer {
public:
    explicit SmtpServer(const std::string& maildir) : port(freePort()) {
        std::string listen = "127.0.0.1:" + std::to_string(port);
        // Debian's python3, which has the aiosmtpd package.
        std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        std::vector<std::string> words = {python, "-m",   "aiosmtpd", "-n",
                                          "-l",   listen, "-c",       "aiosmtpd.handlers.Mailbox",
                                          maildir};
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, python.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        for (int i = 0; i < 200 && pid_ > 0 && !accepts(port); ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_)
                pid_ = 0; // it gave up
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~SmtpServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0 && accepts(port); }
    int port;

private:
    pid_t pid_ = 0;
};

std::vector<std::string> savedMessages(const std::string& maildir) {
    std::vector<std::string> texts;
    if (!fs::exists(maildir + "/new")) return texts;
    for (const auto& e : fs::directory_iterator(maildir + "/new"))
        texts.push_back(test::readFileBytes(e.path().string()));
    return texts;
}

// Every file under the folder, read for a text that must not be there.
bool anyFileHolds(const std::string& folder, const std::string& text) {
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() &&
            test::readFileBytes(e.path().string()).find(text) != std::string::npos)
            return true;
    return false;
}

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
    r.message.recipient = "<2 addresses in list>";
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
    prompter.inputAnswers.push_back(secret);
    std::string statusText;
    MailProgress progress{[&](const std::string& s) { statusText += s; }, nullptr};
    Status s = sendMessages(r, prompter, progress);
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(s.message, "Message to acct@example.com successful!");
    EXPECT_TRUE(prompter.inputAnswers.empty()); // it was asked
    EXPECT_FALSE(anyFileHolds(dir.path(), secret));
    EXPECT_EQ(statusText.find(secret), std::string::npos);
    EXPECT_FALSE(prompter.sawText(secret));

    // A cancelled password prompt sends nothing.
    Status cancelled = sendMessages(r, prompter, {});
    EXPECT_EQ(cancelled.error, errors::cancelled);
    EXPECT_EQ(savedMessages(dir.file("maildir")).size(), 1u);
}

TEST(MailSend, CancellingBetweenBlocksStopsTheMessage) {
    TempDir dir;
    SmtpServer server(dir.file("maildir"));
    ASSERT_TRUE(server.running());
    SendRequest r = request(server.port, dir);
    test::writeFileBytes(dir.file("RECabc.DAM"), std::string(20000, 'x'));
    r.message.attachments = dir.file("RECabc.DAM") + ";";
    ScriptedPrompter prompter;
    Status s = sendMessages(r, prompter, {nullptr, [] { return true; }});
    EXPECT_EQ(s.error, errors::cancelled);
    EXPECT_TRUE(savedMessages(dir.file("maildir")).empty());
}

TEST(MailSend, RefusedConnectionGivesTheConnectionText) {
    TempDir dir;
    SendRequest r = request(freePort(), dir);
    ScriptedPrompter prompter;
    Status s = sendMessages(r, prompter, {});
    EXPECT_GT(s.error, 0);
    EXPECT_EQ(s.message, "Unable to establish connection to SMTP server.\n"
                         "Make sure that you have Connected to the Internet before proceeding");
}

TEST(MailSend, ChecksComeBeforeAnySending) {
    TempDir dir;
    ScriptedPrompter prompter;
    SendRequest r = request(freePort(), dir);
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
    addRecipient(r.recipients, "a@x\r\nBcc: b@x");
    Status injected = sendMessages(r, prompter, {});
    EXPECT_EQ(injected.error, errors::refused);
    EXPECT_NE(injected.message.find("one line"), std::string::npos);
}

TEST(MailSend, LocalMethodFeedsTheSameTextToTheCommand) {
    TempDir dir;
    SendRequest r = request(0, dir);
    r.method = MailMethod::Local;
    r.localCommand = "dd status=none of=" + dir.file("out.txt");
    ScriptedPrompter prompter;
    ASSERT_TRUE(sendMessages(r, prompter, {}));
    std::string text = test::readFileBytes(dir.file("out.txt"));
    EXPECT_EQ(text.rfind("From: me@example.com\r\nTo: acct@example.com\r\nDate: ", 0), 0u);
    EXPECT_NE(text.find("Y29udHJvbA0K"), std::string::npos);

    r.localCommand = "false";
    EXPECT_FALSE(sendMessages(r, prompter, {}));
    r.localCommand = "no-such-mail-program-here";
    Status missing = sendMessages(r, prompter, {});
    EXPECT_NE(missing.message.find("Cannot run"), std::string::npos);
    // Words are arguments, not shell text: nothing is expanded or run.
    r.localCommand = "dd status=none of=" + dir.file("a;touch${IFS}hit");
    ASSERT_TRUE(sendMessages(r, prompter, {}));
    EXPECT_TRUE(fs::exists(dir.file("a;touch${IFS}hit")));
    EXPECT_FALSE(fs::exists(dir.file("hit")));
}

} // namespace
} // namespace vardelin
