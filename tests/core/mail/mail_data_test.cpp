/*
 * Sends an entity's data files through the local-command method and checks the captured message,
 * the attachments it carries and the entity state left afterwards. SetUp builds and loads a fresh
 * entity in a temporary folder and points the request at a command that copies its input into
 * sent.txt. Each test then calls sendEntityData once and reads that file back. The attachment
 * helper cuts one part out of the captured text and decodes it, so archive and file bodies can be
 * compared with the bytes on disk.
 */
#include "mail/mail_send.h"
#include "store/control_file.h"
#include "store/entity_session.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vardelin {
namespace {

using test::ScriptedPrompter;
using test::TempDir;

// Collects six bits per alphabet character and emits a byte whenever eight or more are pending, so
// "Zg" gives (25 << 6 | 32) >> 4 = 102, the byte 'f'.
std::string decodeBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        auto at = alphabet.find(c);
        if (at == std::string::npos) continue;
        // High bits lost to the shift are harmless, because only the lowest count + 8 bits are
        // ever read.
        bits = (bits << 6) | static_cast<unsigned>(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return out;
}

// The Base64 text of the attachment called `name` in a sent message.
std::string attachment(const std::string& text, const std::string& name) {
    // Finds the part by its quoted NAME parameter and returns an empty string when no part has
    // that name.
    auto at = text.find("NAME=\"" + name + "\"");
    if (at == std::string::npos) return {};
    // The encoded body starts after the blank line that ends the part's headers and runs to the
    // next "--", which opens the following boundary line.
    at = text.find("\r\n\r\n", at) + 4;
    return decodeBase64(text.substr(at, text.find("--", at) - at));
}

class MailDataTest : public ::testing::Test {
protected:
    // Each test gets a new temporary folder, profile settings and entity with code "ABC", created,
    // named, checked and loaded in that order before the request is filled in.
    void SetUp() override {
        settings = test::settingsIn(dir);
        Control c = test::sampleYearControl({.title = "Acme"});
        ASSERT_TRUE(createEntity(entity, "ABC", c));
        entity.setFileNames();
        ASSERT_TRUE(entity.GetControl());
        ASSERT_TRUE(loadEntity(entity, prompter));
        request.method = MailMethod::Local;
        // dd copies its standard input into sent.txt, so the file holds exactly the text handed to
        // the local command.
        request.localCommand = "dd status=none of=" + dir.file("sent.txt");
        request.message.sender = "me@x";
        request.message.recipient = "acct@x";
    }
    std::string sent() { return test::readFileBytes(dir.file("sent.txt")); }
    // Reads the control file from disk again rather than trusting the in-memory entity, so it
    // reports what sending left behind.
    std::string markerOnDisk() {
        Control c;
        EXPECT_EQ(readControlFile(entity.files.controlFile, settings.dates, c).error, 0);
        return inUseMarkerText(c.inUseMarker);
    }

    TempDir dir;
    Settings settings;
    Entity entity{settings};
    ScriptedPrompter prompter;
    SendRequest request;
};

TEST_F(MailDataTest, DataFilesAreSentReleasedAndMarkedInUseAfterwards) {
    Status s = sendEntityData(entity, request, prompter, {});
    ASSERT_TRUE(s) << s.message;
    EXPECT_EQ(s.message, "Message to acct@x successful!");
    std::string text = sent();
    EXPECT_NE(text.find("Subject: VARDELIN Data Files\r\n"), std::string::npos);
    EXPECT_NE(text.find("Entity Code: ABC\r\n\r\n--"), std::string::npos);
    // The control file as sent holds "RGB", while the copy on disk afterwards reads "XGB", so the
    // marker differs between the two.
    EXPECT_NE(attachment(text, "conabc.dam").find("RGB"), std::string::npos);
    EXPECT_EQ(attachment(text, "indabc.dam"), test::readFileBytes(entity.files.indexFile));
    EXPECT_EQ(markerOnDisk(), "XGB");
    // The record file is open again after the send.
    EXPECT_TRUE(entity.recordFile().isOpen());
}

TEST_F(MailDataTest, ZippedSendingAttachesTheArchiveOnly) {
    // A leftover archive with other contents must be replaced, since the attached archive is
    // compared with this file afterwards.
    test::writeFileBytes(dir.file("zipABC.DAM"), "stale archive");
    request.zip = ZipKind::Zipped;
    ASSERT_TRUE(sendEntityData(entity, request, prompter, {}));
    std::string text = sent();
    EXPECT_NE(text.find("Entity Code: ABC (in Zipped Format)"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: application/DAM; NAME=\"zipabc.dam\""), std::string::npos);
    EXPECT_EQ(text.find("conabc.dam"), std::string::npos);
    std::string zip = attachment(text, "zipabc.dam");
    // "PK" is the signature that opens a zip archive, and the stored member name keeps the
    // upper-case file name.
    EXPECT_EQ(zip.substr(0, 2), "PK");
    EXPECT_NE(zip.find("CONABC.DAM"), std::string::npos);
    EXPECT_EQ(zip, test::readFileBytes(dir.file("zipABC.DAM")));
    EXPECT_TRUE(entity.recordFile().isOpen());
    EXPECT_EQ(markerOnDisk(), "XGB");
}

TEST_F(MailDataTest, AutoLoadSendingRenamesTheArchiveToZam) {
    // The old .ZAM file must be overwritten by the new archive.
    test::writeFileBytes(dir.file("zipABC.ZAM"), "old");
    request.zip = ZipKind::AutoLoad;
    ASSERT_TRUE(sendEntityData(entity, request, prompter, {}));
    std::string text = sent();
    EXPECT_NE(text.find("(in Auto Load Zipped Format)"), std::string::npos);
    EXPECT_NE(text.find("Content-Type: application/ZAM; NAME=\"zipabc.zam\""), std::string::npos);
    // After the rename only the .ZAM archive remains, with no .DAM copy left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("zipABC.DAM")));
    EXPECT_EQ(attachment(text, "zipabc.zam").substr(0, 2), "PK");
}

} // namespace
} // namespace vardelin
