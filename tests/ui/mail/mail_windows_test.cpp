// The e-mail windows: the checks before sending, the setup, the "To List",
// messages delivered to a local SMTP server with their attachments, the SMTP
// password, and the start and main windows' items that open them.
#include "app_state_fixture.h"
#include "backup/archive.h"
#include "demo/demo_register.h"
#include "foundation/program_info.h"
#include "mail/mail_send.h"
#include "mail/mail_settings.h"
#include "smtp_server.h"
#include "store/entity_session.h"
#include "ui/mail/mail_module_window.h"
#include "ui/mail/send_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/start_window.h"
#include "widget_lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::anyFileHolds;
using vardelin::test::readFileBytes;
using vardelin::test::savedMessages;
using vardelin::test::SmtpServer;

namespace {

namespace fs = std::filesystem;

// Returns the first push button whose text equals the caption exactly, the '&' mnemonic included,
// or nullptr when none does; most callers click the result at once, so a caption must be spelled
// as the window shows it.
QPushButton* button(QWidget* window, const QString& caption) {
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Keeps only the file name and lowercases it byte by byte, for example "/work/zipDEMO.DAM" gives
// "zipdemo.dam"; the cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string lowerName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Drops every carriage return, so a Base64 block built with CRLF line ends can be searched for in
// maildir text that keeps LF only.
std::string withoutCr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Every text any widget of the program shows.
bool anyWidgetShows(const QString& text) {
    // Walks every widget the application owns, hidden ones too, and joins its title with the text
    // of whichever of the four widget kinds it is before searching, so the text is found in
    // titles, entries, labels, plain-text boxes and buttons alike.
    for (QWidget* w : QApplication::allWidgets()) {
        QString shown = w->windowTitle();
        if (auto* e = qobject_cast<QLineEdit*>(w)) shown += e->text();
        if (auto* l = qobject_cast<QLabel*>(w)) shown += l->text();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) shown += t->toPlainText();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) shown += b->text();
        if (shown.contains(text)) return true;
    }
    return false;
}

// Closes the next modal window with this object name once it shows, noting
// that it did.
void rejectNextModal(const QString& name, bool& seen) {
    // A modal's exec blocks the caller, so a 10 ms timer polls for the named modal instead; the
    // timer has no parent and deletes itself only once the match shows, and the reject is queued
    // so it runs after this slot returns. The flag is held by reference and must outlive the
    // modal.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, name, &seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == name) {
            seen = true;
            poll->deleteLater();
            QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        }
    });
    poll->start(10);
}

} // namespace

// Each slot works on the fixture's shared state and its scripted messages, which record what was
// shown and feed the answers and inputs the windows ask for.
class MailWindowsTest : public AppStateFixture {
    Q_OBJECT

    void setUpMail(int port, const std::string& user = "") {
        // Fields go in the order server, service, own address, default address, user, matching
        // what readMailSettings gives back later; the port is written as the service text. A
        // non-empty user makes the send ask for a password, which the password test relies on.
        Status s = writeMailSettings(state->profile, {"127.0.0.1", std::to_string(port),
                                                      "me@example.com", "acct@example.com", user});
        QVERIFY2(s.ok(), s.message.c_str());
    }

    // The demonstration register chosen; loaded, its files are open and it is
    // marked in use, as the main window does.
    void openDemoForWork(bool load = true) {
        // The demonstration files are written into the work directory before opening; the quiet
        // message sink keeps the setup's own messages out of the one each test counts.
        QVERIFY(writeDemoWorkDirectory(state->settings, state->settings.workDirectory).ok());
        ScriptedMessages quiet;
        QVERIFY(openEntityForWork(state->entity, kDemoEntityCode, "", quiet).ok());
        if (load) QVERIFY(loadEntity(state->entity, quiet).ok());
    }

    // Clicks the button and waits until the send has ended with a message.
    void sendAndWait(SendWindow& w, const QString& caption) {
        // Counting before the click makes the wait need a new message, and the send runs without
        // blocking, so the window must also report it has stopped sending; both must hold within
        // 20 seconds.
        const std::size_t before = messages.shown.size();
        QPushButton* b = button(&w, caption);
        QVERIFY2(b, qPrintable(caption));
        b->click();
        QTRY_VERIFY_WITH_TIMEOUT(messages.shown.size() > before && !w.sending(), 20000);
    }

private slots:
    // Each case fills every field before the one it blanks, so exactly one check fails and the
    // cases prove the order to, from, body, server. A single space counts as blank, and focus
    // starts on the body so a moved focus shows which field the check chose.
    void checksComeInOrderAndPointAtTheirField() {
        struct Case {
            const char* to;
            const char* from;
            const char* body;
            const char* message;
            const char* field;
        } cases[] = {
            {" ", "", "", "Sending a message requires a recipient's address", "toBox"},
            {"a@example.com", " ", "", "Sending a message requires a sender's address", "fromBox"},
            {"a@example.com", "me@example.com", "  ", "You must include a message before sending",
             "bodyBox"},
            // Everything filled but no server set up yet.
            {"a@example.com", "me@example.com", "Hello",
             "No SMTP server is set up: use Setup first", "bodyBox"},
        };
        for (const Case& c : cases) {
            // Cleared for each case so index 0 holds this case's own message.
            messages.shown.clear();
            SendWindow w(*state, messages, {c.to, c.from, "Subject", "", c.body}, false);
            w.show();
            child<QLineEdit>(&w, "toBox")->setText(c.to);
            child<QLineEdit>(&w, "fromBox")->setText(c.from);
            child<QPlainTextEdit>(&w, "bodyBox")->setPlainText(c.body);
            child<QPlainTextEdit>(&w, "bodyBox")->setFocus();
            // No settings were written in this slot, so the last case reaches the server check.
            button(&w, "&Send")->click();
            QCOMPARE(messages.shown.size(), std::size_t(1));
            QCOMPARE(messages.shown[0].text, std::string(c.message));
            QCOMPARE(w.focusWidget()->objectName(), QString(c.field));
            QVERIFY(!w.sending());
            QVERIFY(w.isVisible());
        }
    }

    // With no server set, the module shows the setup window first and the module itself only once
    // OK is pressed; the check also needs the port box to start as "smtp".
    void aBlankServerOpensTheSetupFirstWhichWritesTheSettings() {
        openDemoForWork();
        MailModuleWindow module(*state, messages, dataMessage(state->entity));
        bool moduleShown = false;
        const bool opened = withModal(
            [&] { module.exec(); },
            [&](QWidget* setup) {
                QCOMPARE(setup->windowTitle(), QString("Set Up Email Address Parameters"));
                QVERIFY(!module.isVisible());
                QCOMPARE(child<QLineEdit>(setup, "portBox")->text(), QString("smtp"));
                // Each value has spaces on one side, so the saved settings below prove they are
                // trimmed.
                child<QLineEdit>(setup, "serverBox")->setText(" mail.example.com ");
                child<QLineEdit>(setup, "portBox")->setText("2525 ");
                child<QLineEdit>(setup, "addressBox")->setText(" me@example.com");
                child<QLineEdit>(setup, "defaultBox")->setText("acct@example.com ");
                // Pressing OK opens the module window modally, which would block this callback;
                // the poll armed here rejects it once shown and notes that it appeared.
                rejectNextModal("MailModuleWindow", moduleShown);
                button(setup, "OK")->click();
            });
        QVERIFY(opened);
        QVERIFY(moduleShown);
        const MailSettings s = readMailSettings(state->profile);
        QCOMPARE(s.server, std::string("mail.example.com"));
        QCOMPARE(s.service, std::string("2525"));
        QCOMPARE(s.ownAddress, std::string("me@example.com"));
        QCOMPARE(s.defaultEmail, std::string("acct@example.com"));
        QCOMPARE(s.user, std::string());

        // Set up, the module opens at once; "Send &Email" opens the send
        // window from the own address to the default one.
        MailModuleWindow again(*state, messages, dataMessage(state->entity));
        // Nested withModal calls: the module is modal, and its "Send &Email" button opens the send
        // window as a further modal inside it.
        QVERIFY(withModal([&] { again.exec(); },
                          [&](QWidget* modal) {
                              QCOMPARE(modal->windowTitle(), QString("Qentor Email"));
                              QVERIFY(withModal(
                                  [&] { button(modal, "Send &Email")->click(); },
                                  [&](QWidget* send) {
                                      QCOMPARE(send->windowTitle(), QString("Send"));
                                      QCOMPARE(child<QLineEdit>(send, "toBox")->text(),
                                               QString("acct@example.com"));
                                      QCOMPARE(child<QLineEdit>(send, "fromBox")->text(),
                                               QString("me@example.com"));
                                      QCOMPARE(child<QLineEdit>(send, "subjectBox")->text(),
                                               QString("VARDELIN Data Files"));
                                      QVERIFY(button(send, "Send &Zipped File")->isVisible());
                                      button(send, "Cancel")->click();
                                  }));
                          }));
        // The whole flow must pass without any message box; the transcript is printed if one
        // appeared.
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }

    // One case per send button, all against a local SMTP server that stores each message in a
    // maildir; attachment names are expected lowercased, and one file's Base64 plus the body's
    // last line must be in the message.
    void theDataFilesReachAnSmtpServerPlainOrZipped() {
        openDemoForWork();
        vardelin::test::TempDir mail;
        SmtpServer server(mail.file("maildir"));
        QVERIFY(server.running());
        setUpMail(server.port);
        const Entity& e = state->entity;
        const std::string work = state->settings.workDirectory;
        struct Case {
            const char* button;
            std::vector<std::string> attached; // the files, as the message names them
            std::string contentOf;             // a file whose Base64 must be in the message
            const char* bodyEnd;
        } cases[] = {
            {"&Send",
             {lowerName(e.files.recordFile), lowerName(e.files.indexFile),
              lowerName(e.files.controlFile), lowerName(e.files.sizeFile)},
             e.files.sizeFile,
             "Entity Code: DEMO"},
            {"Send &Zipped File", {"zipdemo.dam"}, work + "/zipDEMO.DAM", "(in Zipped Format)"},
            {"Send Auto Load Zipped File",
             {"zipdemo.zam"},
             work + "/zipDEMO.ZAM",
             "(in Auto Load Zipped Format)"},
        };
        for (const Case& c : cases) {
            // Emptying maildir/new before each case makes the single saved message the one this
            // case sent.
            for (const auto& old : fs::directory_iterator(mail.file("maildir/new")))
                fs::remove(old.path());
            messages.shown.clear();
            SendWindow w(*state, messages, dataMessage(state->entity), true);
            w.show();
            sendAndWait(w, c.button);
            // Exactly one message, the success note naming the default address, must have been
            // shown.
            QCOMPARE(messages.transcript(), std::string("Message to acct@example.com successful!"));
            // A successful send closes the window.
            QVERIFY(!w.isVisible());
            const auto saved = savedMessages(mail.file("maildir"));
            QCOMPARE(saved.size(), std::size_t(1));
            const std::string& text = saved[0];
            for (const std::string& name : c.attached)
                QVERIFY2(text.find("NAME=\"" + name + "\"") != std::string::npos, name.c_str());
            // The maildir keeps lines ending in LF.
            QVERIFY2(text.find(withoutCr(base64Lines(readFileBytes(c.contentOf)))) !=
                         std::string::npos,
                     c.button);
            QVERIFY2(text.find(c.bodyEnd) != std::string::npos, c.button);
            // Marked in use again after the mailer read the files.
            QVERIFY(state->entity.GetControl().ok());
            QCOMPARE(state->entity.control.inUseMarker, InUseMarker::InUse);
        }
    }

    // No register is opened here and the message carries no data, so the zipped button stays
    // hidden; typed addresses have stray spaces, and the list must show them trimmed and sorted.
    void theToListGivesOneAddressOrACountAndSendsToEach() {
        vardelin::test::TempDir mail;
        SmtpServer server(mail.file("maildir"));
        QVERIFY(server.running());
        setUpMail(server.port);
        struct Case {
            QStringList typed;
            QStringList listed; // sorted
            QString to;
            std::size_t kept;
        } cases[] = {
            {{"solo@example.com "}, {"solo@example.com"}, "solo@example.com", 0},
            {{" zed@example.com", "amy@example.com"},
             {"amy@example.com", "zed@example.com"},
             "<2 addresses in list>",
             2},
        };
        for (const Case& c : cases) {
            messages.shown.clear();
            for (const auto& old : fs::directory_iterator(mail.file("maildir/new")))
                fs::remove(old.path());
            SendWindow w(*state, messages, {"", "", "Hello", "", "A note"}, false);
            w.show();
            QVERIFY(!button(&w, "Send &Zipped File")->isVisible());
            QVERIFY(withModal(
                [&] { button(&w, "&To:")->click(); },
                [&](QWidget* list) {
                    QCOMPARE(list->windowTitle(), QString("To List"));
                    for (const QString& address : c.typed) {
                        // Return in the address box adds its text to the list and clears the box,
                        // which the empty-box check below confirms.
                        QTest::keyClicks(child<QLineEdit>(list, "addressBox"), address);
                        QTest::keyClick(child<QLineEdit>(list, "addressBox"), Qt::Key_Return);
                    }
                    QStringList listed;
                    for (int i = 0; i < child<QListWidget>(list, "listBox")->count(); ++i)
                        listed << child<QListWidget>(list, "listBox")->item(i)->text();
                    QCOMPARE(listed, c.listed);
                    QVERIFY(child<QLineEdit>(list, "addressBox")->text().isEmpty());
                    button(list, "OK")->click();
                }));
            // One address goes into the To box itself and keeps no recipient list; two show "<2
            // addresses in list>" and keep both.
            QCOMPARE(child<QLineEdit>(&w, "toBox")->text(), c.to);
            QCOMPARE(w.recipients().size(), c.kept);

            sendAndWait(w, "&Send");
            const auto saved = savedMessages(mail.file("maildir"));
            // One stored message per listed address, so the list is sent to each address
            // separately.
            QCOMPARE(saved.size(), std::size_t(c.listed.size()));
            // A list gives a count of messages sent, a single address the success note naming it.
            QCOMPARE(messages.transcript(),
                     c.kept > 1 ? std::string("2 messages sent successfully!")
                                : "Message to " + c.listed[0].toStdString() + " successful!");
            // A message without attachments must carry no MIME header at all.
            for (const std::string& text : saved) // no attachments: no MIME headers
                QVERIFY(text.find("MIME-Version") == std::string::npos);
        }
    }

    void zippedDataGoesToEachAddressOfTheListAndUnzipsToTheFiles() {
        openDemoForWork();
        vardelin::test::TempDir mail;
        SmtpServer server(mail.file("maildir"));
        QVERIFY(server.running());
        setUpMail(server.port);
        SendWindow w(*state, messages, dataMessage(state->entity), true);
        w.show();
        QVERIFY(withModal([&] { button(&w, "&To:")->click(); },
                          [&](QWidget* list) {
                              // Added in reverse order so the list's sorting is exercised; the
                              // maildir's order is not fixed, so each address is looked for in
                              // either stored message.
                              for (const char* address : {"b@example.com", "a@example.com"}) {
                                  child<QLineEdit>(list, "addressBox")->setText(address);
                                  button(list, "&Add")->click();
                              }
                              button(list, "OK")->click();
                          }));
        sendAndWait(w, "Send &Zipped File");
        QCOMPARE(messages.transcript(), std::string("2 messages sent successfully!"));
        const auto saved = savedMessages(mail.file("maildir"));
        QCOMPARE(saved.size(), std::size_t(2));
        QVERIFY(saved[0].find("To: a@example.com") != std::string::npos ||
                saved[1].find("To: a@example.com") != std::string::npos);
        QVERIFY(saved[0].find("To: b@example.com") != std::string::npos ||
                saved[1].find("To: b@example.com") != std::string::npos);

        // The attachment's Base64 runs from the blank line after its part
        // header to the closing boundary.
        const std::string& text = saved[0];
        // Starts from the attachment's part header named by its lowercased file name.
        const std::size_t part = text.find("NAME=\"zipdemo.dam\"");
        QVERIFY(part != std::string::npos);
        // The Base64 starts two characters after the first blank line past the header and stops
        // before the LF that starts the closing boundary; the LF line breaks inside are skipped by
        // fromBase64's default handling.
        const std::size_t from = text.find("\n\n", part) + 2;
        const std::size_t to = text.find("\n--", from);
        const QByteArray zip =
            QByteArray::fromBase64(QByteArray::fromStdString(text.substr(from, to - from)));
        {
            // The stream is a temporary inside its own block, so the zip is written and closed
            // before extractArchive reads it.
            std::ofstream(mail.file("got.zip"), std::ios::binary)
                .write(zip.constData(), zip.size());
        }
        Status unzipped = extractArchive(mail.file("got.zip"), kDemoEntityCode, mail.file("out"));
        QVERIFY2(unzipped.ok(), unzipped.message.c_str());
        const Entity& e = state->entity;
        // Each of these three files, unpacked into out, must match the register's file byte for
        // byte.
        for (const std::string& file : {e.files.recordFile, e.files.indexFile, e.files.sizeFile})
            QVERIFY2(readFileBytes(mail.file("out/" + fs::path(file).filename().string())) ==
                         readFileBytes(file),
                     file.c_str());
    }

    // With a user set, the send first asks for a password in a modal whose entry hides what is
    // typed; Return accepts it and the send goes on.
    void thePasswordIsAskedHiddenAndNeverKeptOrShown() {
        vardelin::test::TempDir mail;
        SmtpServer server(mail.file("maildir"));
        QVERIFY(server.running());
        setUpMail(server.port, "me");
        const QString secret = "Pw-93c1e7-secret";
        SendWindow w(*state, messages, {"", "", "Hello", "", "A note"}, false);
        w.show();
        QVERIFY(withModal([&] { button(&w, "&Send")->click(); },
                          [&](QWidget* box) {
                              QCOMPARE(box->objectName(), QString("passwordDialog"));
                              auto* entry = box->findChild<QLineEdit*>();
                              QCOMPARE(entry->echoMode(), QLineEdit::Password);
                              QTest::keyClicks(entry, secret);
                              QTest::keyClick(entry, Qt::Key_Return);
                          }));
        // The send ends on its own after the dialog, so the wait is for the send to stop and a
        // message to show.
        QTRY_VERIFY_WITH_TIMEOUT(!w.sending() && !messages.shown.empty(), 20000);
        QCOMPARE(messages.transcript(), std::string("Message to acct@example.com successful!"));
        QCOMPARE(savedMessages(mail.file("maildir")).size(), std::size_t(1));
        // After a successful send the password must show in no widget or message and in no file
        // under the config folder, the program folder or the mail directory, the stored message
        // included.
        QVERIFY(!anyWidgetShows(secret));
        QVERIFY(!messages.saw(secret.toStdString()));
        QVERIFY(!anyFileHolds(env->configDir(), secret.toStdString()));
        QVERIFY(!anyFileHolds(env->programFolder(), secret.toStdString()));
        QVERIFY(!anyFileHolds(mail.path(), secret.toStdString()));
    }

    void aFailureNamesTheServerAndKeepsTheWindow() {
        // No SMTP server is started in this slot, so the send to this port must fail to connect.
        setUpMail(vardelin::test::freePort());
        SendWindow w(*state, messages, {"", "", "Hello", "", "A note"}, false);
        w.show();
        sendAndWait(w, "&Send");
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].kind, MessageKind::Error);
        const std::string& text = messages.shown[0].text;
        // rfind with position 0 tests that the error starts with the connection text; the server
        // and port must follow it.
        QVERIFY2(text.rfind("Unable to establish connection to SMTP server.", 0) == 0,
                 text.c_str());
        QVERIFY2(text.find("127.0.0.1:") != std::string::npos, text.c_str());
        // On failure the window stays open with Send enabled, so the user can try again.
        QVERIFY(w.isVisible());
        QVERIFY(button(&w, "&Send")->isEnabled());
    }

    void closingAfterAChangeAsksFirst() {
        SendWindow w(*state, messages, {"a@example.com", "me@example.com", "S", "", "B"}, false);
        w.show();
        // The window was just opened with its fields filled and nothing typed, so Cancel closes it
        // without asking.
        button(&w, "Cancel")->click(); // nothing changed: no question
        QVERIFY(!w.isVisible());
        QVERIFY(messages.shown.empty());

        w.show();
        QTest::keyClicks(child<QLineEdit>(&w, "subjectBox"), "x");
        // The first answer, No, keeps the window open; the second, Yes, closes it; both questions
        // are counted.
        messages.answers = {false, true};
        button(&w, "Cancel")->click();
        QVERIFY(w.isVisible());
        button(&w, "Cancel")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(messages.shown.size(), std::size_t(2));
        QCOMPARE(messages.shown[0].text, std::string("Are you sure you want to quit?"));
    }

    void theStartWindowSaysWhatItIsAndMailsSupport() {
        StartWindow start(*state, messages);
        start.action("&About")->trigger();
        const std::string about = messages.shown.back().text;
        for (const std::string& part :
             {std::string("VARDELIN Version ") + state->settings.programVersion,
              std::string(kCopyrightLine), std::string("Qt ") + qVersion(),
              std::string("\nlibcurl "), std::string("\nlibzip "), std::string("\nlibburn ")})
            QVERIFY2(about.find(part) != std::string::npos, part.c_str());

        // Check Version starts with the installed version and carries a line giving when it was
        // built.
        start.action("Check &Version")->trigger();
        const std::string version = messages.shown.back().text;
        QVERIFY2(
            version.rfind("Installed: VARDELIN Version " + state->settings.programVersion, 0) == 0,
            version.c_str());
        QVERIFY2(version.find("\nBuilt: ") != std::string::npos, version.c_str());

        // No support address: the question, then why nothing opens.
        messages.shown.clear();
        // The single Yes answers the support question; with no address set the window then says
        // why nothing opens, both joined with " | " in the transcript.
        messages.answers = {true};
        start.action("Send an Email to &Us")->trigger();
        QCOMPARE(messages.transcript(), std::string(kSupportQuestion) + " | " + kNoSupportAddress);

        // With one, the send window opens addressed to it (the local method needs no server).
        QCOMPARE(state->profile.setString("Email", "SupportAddress", " help@example.com "), 0);
        QVERIFY(writeMailMethod(state->profile, MailMethod::Local).ok());
        messages.answers = {true};
        QVERIFY(withModal(
            [&] { start.action("Send an Email to &Us")->trigger(); },
            [&](QWidget* send) {
                QCOMPARE(send->windowTitle(), QString("Send"));
                QCOMPARE(child<QLineEdit>(send, "toBox")->text(), QString("help@example.com"));
                QCOMPARE(child<QLineEdit>(send, "subjectBox")->text(), QString(kSupportSubject));
                QVERIFY(!button(send, "Send &Zipped File")->isVisible());
                button(send, "Cancel")->click();
            }));
    }

    void theMainWindowOpensTheModule() {
        // The register is opened but not loaded, and a server is set so the item opens the module
        // directly instead of the setup window.
        openDemoForWork(false);
        setUpMail(25);
        MainWindow main(*state, messages);
        QAction* item = nullptr;
        // Found by its text, mnemonic included; the last match wins when more than one action
        // carries it.
        for (QAction* a : main.findChildren<QAction*>())
            if (a->text() == "E&mail Data") item = a;
        QVERIFY(item && item->isEnabled());
        QVERIFY(withModal([&] { item->trigger(); },
                          [&](QWidget* modal) {
                              QCOMPARE(modal->windowTitle(), QString("Qentor Email"));
                              button(modal, "E&xit")->click();
                          }));
    }
};

QTEST_MAIN(MailWindowsTest)
#include "mail_windows_test.moc"
