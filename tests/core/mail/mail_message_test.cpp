/*
 * Covers how an outgoing message is turned into text: the boundary, the exact header and part
 * layout, the Base64 line wrapping, the message ids, the refusal of multi-line header values and
 * how the attachment list is split. It also covers the data message built for an entity and the
 * profile storage of mail settings. Every test calls the functions directly with fixed dates,
 * boundaries and ids, so the whole text can be compared character for character. The Base64
 * decoder is kept separate so that attachment bodies are checked against their source bytes.
 */
#include "mail/mail_message.h"
#include "mail/mail_settings.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vardelin {
namespace {

using test::TempDir;

// An independent decoder, so the check does not trust the encoder's library.
std::string decodeBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        auto at = alphabet.find(c);
        if (at == std::string::npos) continue; // line ends and padding
        bits = (bits << 6) | static_cast<unsigned>(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            // Each emitted byte takes the eight bits just above the count bits still pending, so
            // padding characters add nothing.
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// The boundary for serial 46369.5, shared by the tests that pass a boundary explicitly.
const std::string B = "================_463695000000000_================";

TEST(MailMessage, BoundaryIsTheSerialTimesTenToTheTen) {
    // 46369.5 × 10^10 = 463695000000000, and 46369.123456789 gives 463691234567890, so the digits
    // are kept and not rounded away.
    EXPECT_EQ(mailBoundary(46369.5), B);
    EXPECT_EQ(mailBoundary(46369.123456789), "================_463691234567890_================");
}

TEST(MailMessage, MessageWithAttachmentsIsExactAndAttachmentsDecodeByteForByte) {
    TempDir dir;
    std::string binary;
    // The 3000 bytes cover every byte value, and the added i / 256 term shifts the pattern on each
    // pass so that repeated blocks differ.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 7 + i / 256) & 0xFF);
    test::writeFileBytes(dir.file("RECabc.DAM"), binary);
    test::writeFileBytes(dir.file("SIZabc.DAM"), "1,20,1\r\n");
    OutgoingMessage m{"to@example.com", "me@example.com", "VARDELIN Data Files",
                      dir.file("RECabc.DAM") + ";" + dir.file("SIZabc.DAM") + ";", "Body"};
    std::vector<std::string> statuses;
    MailProgress progress{[&](const std::string& s) { statuses.push_back(s); }, nullptr};
    std::string text;
    // Date, boundary and id are fixed here, so the text no longer depends on the clock.
    ASSERT_TRUE(assembleMessage(m, "Sun, 13 Dec 2026 10:00:00 +1100", B, "<id@example.com>",
                                progress, text));

    const std::string head = "From: me@example.com\r\nTo: to@example.com\r\n"
                             "Date: Sun, 13 Dec 2026 10:00:00 +1100\r\n"
                             "Subject: VARDELIN Data Files\r\nMailer: Qentor Emailer\r\n"
                             "MIME-Version: 1.0\r\n"
                             "Content-Type: multipart/mixed; boundary=\"" +
                             B +
                             "\"\r\n"
                             "Message-ID: <id@example.com>\r\n\r\n"
                             "--" +
                             B +
                             "\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n"
                             "Body\r\n\r\n--" +
                             B +
                             "\r\n"
                             "Content-Type: application/DAM; NAME=\"recabc.dam\"\r\n"
                             "Content-Transfer-Encoding: base64\r\n"
                             "Content-Disposition: attachment; filename=\"recabc.dam\"\r\n\r\n";
    // The header names the part by its file name in lower case and takes no directory, so
    // "RECabc.DAM" appears as "recabc.dam".
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::string second = "\r\n\r\n--" + B +
                               "\r\n"
                               "Content-Type: application/DAM; NAME=\"sizabc.dam\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n"
                               "Content-Disposition: attachment; filename=\"sizabc.dam\"\r\n\r\n";
    auto secondAt = text.find(second);
    ASSERT_NE(secondAt, std::string::npos);
    const std::string trailer = "--" + B + "--\r\n";
    ASSERT_EQ(text.substr(text.size() - trailer.size()), trailer);

    // The encoded bodies are the spans between the first part's headers and the second part's
    // headers, and between those headers and the closing boundary.
    std::string firstCode = text.substr(head.size(), secondAt - head.size());
    std::string lastCode = text.substr(secondAt + second.size(),
                                       text.size() - trailer.size() - secondAt - second.size());
    EXPECT_EQ(decodeBase64(firstCode), binary);
    // The eight bytes of the SIZ file fit on one encoded line, padded with one "=" and ended by CR
    // LF.
    EXPECT_EQ(lastCode, "MSwyMCwxDQo=\r\n");
    // Lines of at most 76 characters, each ending in CR LF.
    EXPECT_EQ(firstCode.substr(76, 2), "\r\n");
    // 3000 bytes need 53 lines of 76 characters and a shorter last line, and the last line also
    // ends in CR LF.
    EXPECT_EQ(firstCode.substr(firstCode.size() - 2), "\r\n");

    // Status texts are numbered header steps, and the last one reports the closing trailer.
    EXPECT_EQ(statuses.front(), "Header 0...");
    EXPECT_EQ(statuses[6], "Header 6...");
    EXPECT_EQ(statuses.back(), "Attach Trailer...");
}

TEST(MailMessage, Base64LinesFollowTheStandardsVectorsAndWrapAt76) {
    std::string fullLine; // 57 bytes of "a" make one whole line
    for (int i = 0; i < 19; ++i) fullLine += "YWFh";
    // Covers the empty input, both padding lengths, an exact group, bytes above 0x7F together with
    // a zero byte, and 58 bytes, one more than the 57 that fill a 76-character line.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg==\r\n"},
        {"fo", "Zm8=\r\n"},
        {"foo", "Zm9v\r\n"},
        {"foobar", "Zm9vYmFy\r\n"},
        {std::string("\xff\xfe\x00", 3), "//4A\r\n"},
        {std::string(58, 'a'), fullLine + "\r\nYQ==\r\n"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(base64Lines(bytes), expected) << bytes.size() << " bytes";
}

TEST(MailMessage, WithoutAttachmentsTheHeaderEndsAfterTheMailerLine) {
    OutgoingMessage m{"to@x", "me@x", "S", "", "Hello"};
    std::string text;
    ASSERT_TRUE(assembleMessage(m, "D", B, "<id@x>", {}, text));
    // With no attachments the MIME-Version and Content-Type lines are left out, Message-ID still
    // follows, and the body gets no final CR LF.
    EXPECT_EQ(text, "From: me@x\r\nTo: to@x\r\nDate: D\r\nSubject: S\r\n"
                    "Mailer: Qentor Emailer\r\nMessage-ID: <id@x>\r\n\r\nHello");
}

// A new id every time, on the sender's domain where the address has a usable
// one, else on this machine's name.
TEST(MailMessage, MessageIdIsNewEachTimeOnTheSendersDomain) {
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // A host name with characters outside letters, digits, dot and hyphen is expected to give
    // "localhost" instead.
    const std::string machine = std::string(host).find_first_not_of(
                                    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                    ".-") == std::string::npos
                                    ? host
                                    : "localhost";
    // The domain comes from an angle-bracket address when present, after the last "@", and is cut
    // at a space. An empty domain, one with a quote or one that starts with a dot falls back to
    // the machine name.
    const struct {
        const char* sender;
        std::string domain;
    } cases[] = {
        {"me@example.com", "example.com"},
        {"Me Myself <me@mail.example.org>", "mail.example.org"},
        {"me@x@Example.NET", "Example.NET"},
        {"me", machine},
        {"me@", machine},
        {"me@bad domain", "bad"},
        {"me@exa\"mple", machine},
        {"me@.example", machine},
    };
    for (const auto& c : cases) {
        const std::string id = newMessageId(c.sender);
        const std::size_t at = id.find('@');
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_EQ(id.front(), '<') << id;
        EXPECT_EQ(id.substr(at + 1), c.domain + ">") << c.sender;
        EXPECT_EQ(id.substr(1, at - 1).find_first_not_of("0123456789abcdef"), std::string::npos)
            << id;
        // The "@" at index 33 means exactly 32 lower-case hex digits follow the "<".
        EXPECT_EQ(at, 33u) << id;
    }
    // Two ids made at once for the same sender still differ.
    EXPECT_NE(newMessageId("me@x"), newMessageId("me@x"));
}

TEST(MailMessage, LineBreaksInAddressesOrSubjectAreRefused) {
    // CR LF, a lone LF and a lone CR are each refused, in the recipient, the sender and the
    // subject.
    for (OutgoingMessage m : {OutgoingMessage{"to@x\r\nBcc: all@x", "me@x", "S", "", "B"},
                              OutgoingMessage{"to@x", "me@x\n", "S", "", "B"},
                              OutgoingMessage{"to@x", "me@x", "S\rX-Evil: 1", "", "B"}}) {
        std::string text;
        Status s = assembleMessage(m, "D", B, "<id@x>", {}, text);
        EXPECT_EQ(s.error, errors::refused);
        EXPECT_NE(s.message.find("must be on one line"), std::string::npos);
        // A refused message leaves the output empty, so no partial header can be sent.
        EXPECT_TRUE(text.empty());
    }
}

TEST(MailMessage, MissingAttachmentGivesTheFileError) {
    OutgoingMessage m{"to@x", "me@x", "S", "/no/such/RECX.DAM;", "B"};
    std::string text;
    Status s = assembleMessage(m, "D", B, "<id@x>", {}, text);
    EXPECT_EQ(s.error, errors::fileNotFound);
}

TEST(MailMessage, AttachmentListEndsAtAnEmptyName) {
    // The trailing ";" does not add an empty entry, but an empty name in the middle ends the list,
    // so X.DAM after ";;" is dropped.
    EXPECT_EQ(splitAttachments("/a/REC.DAM;/a/IND.DAM;;/a/X.DAM;"),
              (std::vector<std::string>{"/a/REC.DAM", "/a/IND.DAM"}));
    EXPECT_TRUE(splitAttachments("").empty());
}

TEST(MailMessage, DataMessageNamesTheFourFilesInOrder) {
    Settings settings;
    settings.workDirectory = "/w";
    settings.programFolder = "/p/";
    Entity entity(settings);
    entity.entityCode = "ABC";
    entity.setFileNames();
    entity.control.registerTitle = "Acme";
    OutgoingMessage m = dataMessage(entity);
    // The four files are REC, IND, CON and SIZ, in that order, in the work directory with the
    // entity code in upper case; the program folder takes no part in them.
    EXPECT_EQ(m.attachments, "/w/RECABC.DAM;/w/INDABC.DAM;/w/CONABC.DAM;/w/SIZABC.DAM;");
    EXPECT_EQ(m.subject, "VARDELIN Data Files");
    EXPECT_EQ(m.body, "Data Files are attached as follows\r\n\r\nVARDELIN Data for Acme\r\n\r\n"
                      "Entity Code: ABC");
}

TEST(MailSettingsTest, SettingsAreTrimmedAndKeptInTheirSections) {
    TempDir dir;
    Profile profile(dir.file("QENTOR.INI"));
    EXPECT_EQ(readMailSettings(profile).server, "");
    EXPECT_EQ(readMailMethod(profile), MailMethod::Smtp);
    // Leading and trailing spaces are given to the server, the own address and the default address
    // to check that reading trims them.
    ASSERT_TRUE(writeMailSettings(profile, {" mail.example.com ", "587", " me@x ", "acct@x "}));
    ASSERT_TRUE(writeMailMethod(profile, MailMethod::Local));
    MailSettings s = readMailSettings(profile);
    EXPECT_EQ(s.server, "mail.example.com");
    EXPECT_EQ(s.ownAddress, "me@x");
    EXPECT_EQ(s.defaultEmail, "acct@x");
    EXPECT_EQ(readMailMethod(profile), MailMethod::Local);
    // The port is stored as given under the email section, while the method sits in a separate
    // section and Local is written as "1".
    EXPECT_EQ(profile.getString("email", "smtpservicename", ""), "587");
    EXPECT_EQ(profile.getString("VARDELIN", "emtype", ""), "1");
    // An empty service name falls back to port 25.
    EXPECT_EQ(servicePort(""), 25);
    EXPECT_EQ(servicePort("2525"), 2525);
}

} // namespace
} // namespace vardelin
