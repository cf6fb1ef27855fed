#pragma once
// A local SMTP server for the mail tests: aiosmtpd on 127.0.0.1 on a free
// port, saving every message into a maildir, stopped when the object goes.
#include "test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vardelin::test {

inline int freePort() {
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

inline bool accepts(int port) {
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
        std::string python =
            std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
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

inline std::vector<std::string> savedMessages(const std::string& maildir) {
    std::vector<std::string> texts;
    if (!std::filesystem::exists(maildir + "/new")) return texts;
    for (const auto& e : std::filesystem::directory_iterator(maildir + "/new"))
        texts.push_back(readFileBytes(e.path().string()));
    return texts;
}

// Every file under the folder, read for a text that must not be there.
inline bool anyFileHolds(const std::string& folder, const std::string& text) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file() && readFileBytes(e.path().string()).find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace vardelin::test
