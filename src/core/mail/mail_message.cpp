/*
 * Builds the text of an outgoing mail message that may carry files. dataMessage fills a message
 * with the entity's four data files as a semicolon-ended attachment list, a fixed subject and a
 * body naming the register title and entity code. assembleMessage first refuses header fields that
 * span lines. It then writes the CRLF-ended header lines, the body and, for each attachment, a
 * boundary line, its part headers and its bytes as Base64 lines, closing with the final boundary.
 * The date text, boundary and Message-ID come from the caller, as mailDateText, mailBoundary and
 * newMessageId make them.
 */
#include "mail/mail_message.h"

#include "foundation/file_errors.h"
#include "foundation/text.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace vardelin {
namespace {

constexpr const char* kCrLf = "\r\n";

// Only A to Z change, whatever the locale; every other byte is kept.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A name as a quoted string of a header parameter.
std::string quotedParameter(std::string_view text) {
    // Each double quote or backslash gets a backslash before it: a"b becomes "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A domain name fit for the right side of a Message-ID: letters, digits,
// hyphens and dots, with no empty label.
bool plainDomain(std::string_view domain) {
    if (domain.empty() || domain.front() == '.' || domain.back() == '.' ||
        domain.find("..") != std::string_view::npos)
        return false;
    for (char c : domain)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    return true;
}

// The domain of an address typed as "me@example.com" or "Me <me@example.com>".
std::string_view addressDomain(std::string_view address) {
    const std::size_t at = address.rfind('@');
    if (at == std::string_view::npos) return {};
    std::string_view domain = address.substr(at + 1);
    return domain.substr(0, domain.find_first_of("> \t"));
}

} // namespace

OutgoingMessage dataMessage(const Entity& entity) {
    OutgoingMessage m;
    // Each path is followed by a semicolon, so the list ends with one; splitAttachments drops that
    // empty tail.
    for (const std::string* path : {&entity.files.recordFile, &entity.files.indexFile,
                                    &entity.files.controlFile, &entity.files.sizeFile})
        m.attachments += *path + ";";
    m.subject = "VARDELIN Data Files";
    m.body = std::string("Data Files are attached as follows") + kCrLf + kCrLf +
             "VARDELIN Data for " + entity.control.registerTitle + kCrLf + kCrLf +
             "Entity Code: " + entity.entityCode;
    return m;
}

std::vector<std::string> splitAttachments(std::string_view list) {
    std::vector<std::string> paths;
    while (!list.empty()) {
        std::size_t end = list.find(';');
        std::string_view name = list.substr(0, end);
        // An empty name ends the list, so "a;;b" gives only "a".
        if (name.empty()) break;
        paths.emplace_back(name);
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return paths;
}

std::string mailBoundary(double serial) {
    // The default text of a double: up to 15 significant digits.
    char digits[40];
    // A serial of 45000.5 gives 450005000000000 and the boundary
    // "================_450005000000000_================".
    std::snprintf(digits, sizeof digits, "%.15G", serial * 1e10);
    return std::string("================_") + digits + "_================";
}

double currentDateTimeSerial() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Local time as seconds since 1970 as if it were UTC, then days since 1899-12-30.
    double localSeconds = static_cast<double>(now) + static_cast<double>(local.tm_gmtoff);
    return localSeconds / 86400.0 + 25569.0;
}

std::string mailDateText() {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_gmtoff is in seconds east of UTC: 36000 gives "+1000", and -19800, as -330 minutes, gives
    // "-0530".
    long offset = t.tm_gmtoff / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %d %02d:%02d:%02d %c%02ld%02ld", days[t.tm_wday],
                  t.tm_mday, months[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

std::string newMessageId(std::string_view sender) {
    std::string domain(addressDomain(sender));
    if (!plainDomain(domain)) {
        char host[256] = {};
        // The zeroed buffer and the size one short of it keep the host name terminated even when
        // gethostname truncates it.
        domain = ::gethostname(host, sizeof host - 1) == 0 ? host : "";
    }
    if (!plainDomain(domain)) domain = "localhost";
    // 128 random bits make the left side unique without any record of the
    // ids already used.
    unsigned char bytes[16];
    // A failed or short getrandom falls back to one random_device draw per byte, of which the low
    // 8 bits are kept.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
    }
    // The left side is 32 lowercase hex digits, two per byte, high half first.
    std::string id = "<";
    for (unsigned char b : bytes) {
        static const char hex[] = "0123456789abcdef";
        id += hex[b >> 4];
        id += hex[b & 0x0F];
    }
    return id + "@" + domain + ">";
}

Status checkHeaderLines(const OutgoingMessage& m) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"recipient address", &m.recipient},
        {"sender address", &m.sender},
        {"subject", &m.subject}};
    // A CR or LF in any of these would end its header line and start another in the message; the
    // body is not checked.
    for (const auto& [name, value] : fields)
        if (value->find_first_of("\r\n") != std::string::npos)
            return Status::failure(errors::refused,
                                   std::string("The ") + name + " must be on one line");
    return Status::success();
}

std::string base64Lines(std::string_view bytes) {
    std::string out;
    constexpr std::size_t lineBytes = 57; // 76 characters of Base64
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    out.reserve(bytes.size() / 3 * 4 + bytes.size() / lineBytes * 2 + 8);
    // 57 bytes make exactly 19 groups of 3, and every line, the last one too, ends in CRLF; empty
    // input gives an empty text.
    for (std::size_t at = 0; at < bytes.size(); at += lineBytes) {
        const std::size_t end = std::min(at + lineBytes, bytes.size());
        for (std::size_t i = at; i < end; i += 3) {
            const std::size_t n = std::min<std::size_t>(3, end - i);
            std::uint32_t group = 0;
            for (std::size_t k = 0; k < 3; ++k)
                group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
            for (std::size_t k = 0; k < 4; ++k)
                out += k <= n ? alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
        out += kCrLf;
    }
    return out;
}

Status assembleMessage(const OutgoingMessage& m, const std::string& dateText,
                       const std::string& boundary, const std::string& messageId,
                       const MailProgress& progress, std::string& text) {
    // text is cleared first; when an attachment cannot be opened it keeps the part built so far.
    text.clear();
    if (Status s = checkHeaderLines(m); !s) return s;
    std::vector<std::string> paths = splitAttachments(m.attachments);
    std::vector<std::string> header = {"From: " + m.sender, "To: " + m.recipient,
                                       "Date: " + dateText, "Subject: " + m.subject,
                                       std::string("Mailer: ") + kMailerName};
    // Without attachments there are no MIME headers, and the body follows the blank line as it is.
    if (!paths.empty()) {
        header.push_back("MIME-Version: 1.0");
        header.push_back("Content-Type: multipart/mixed; boundary=\"" + boundary + "\"");
    }
    header.push_back("Message-ID: " + messageId);
    for (std::size_t i = 0; i < header.size(); ++i) {
        progress.show("Header " + std::to_string(i) + "...");
        text += header[i] + kCrLf;
    }
    text += kCrLf;
    // With an empty body no text part is written, and the first boundary is that of the first
    // attachment.
    if (!paths.empty() && !m.body.empty()) {
        progress.show("Attach Header...");
        text +=
            "--" + boundary + kCrLf + "Content-Type: text/plain; charset=us-ascii" + kCrLf + kCrLf;
    }
    progress.show("Message...");
    text += m.body;
    for (const std::string& path : paths) {
        std::filesystem::path p(path);
        std::string extension = p.extension().string();
        if (!extension.empty()) extension.erase(0, 1);
        const std::string name = lowerAscii(p.filename().string());
        // The subtype is the extension as written while the name is lowercased: "REC.DAT" gives
        // "application/DAT" and "rec.dat".
        text += std::string(kCrLf) + kCrLf + "--" + boundary + kCrLf +
                "Content-Type: application/" + extension + "; NAME=\"" + name + "\"" + kCrLf +
                "Content-Transfer-Encoding: base64" + kCrLf +
                "Content-Disposition: attachment; filename=" + quotedParameter(name) + kCrLf +
                kCrLf;
        progress.show("Encoding...");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // An errno of 0 after a failed open is reported as a missing file.
            int error = fileErrorFromErrno(errno ? errno : ENOENT);
            return Status::failure(error, fileErrorText(error));
        }
        // The whole file is read into memory before it is encoded.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text += base64Lines(bytes);
    }
    if (!paths.empty()) {
        progress.show("Attach Trailer...");
        // The closing boundary carries two extra hyphens and is written only when attachment parts
        // were opened.
        text += "--" + boundary + "--" + kCrLf;
    }
    return Status::success();
}

} // namespace vardelin
