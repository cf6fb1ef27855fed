// The archive window: backup to a folder and restore from it (plain and ZIP),
// its refusals and questions, the listing of backups on a medium, the start
// window's restore, and a backup burnt to a disc image through the disc window.
#include "ui/backup/archive_window.h"

#include "app_state_fixture.h"
#include "backup/backup_restore.h"
#include "demo/demo_register.h"
#include "disc/disc_drive.h"
#include "disc/disc_image.h"
#include "store/entity_session.h"
#include "test_support.h"
#include "ui/backup/disc_window.h"
#include "ui/shell/start_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>

using namespace vardelin;
using namespace vardelin::ui;
using namespace vardelin::ui::test;
using vardelin::test::readFileBytes;

namespace {

namespace fs = std::filesystem;

// The demonstration entity's files in a folder, by upper-case name.
std::map<std::string, std::string> demoFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name =
            QString::fromStdString(entry.path().filename().string()).toUpper().toStdString();
        if (name.size() == 11 && name.substr(3) == "DEMO.DAM")
            files[name] = readFileBytes(entry.path().string());
    }
    return files;
}

template <class T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no widget %s", name);
    return found;
}

// Fills the restore window's choices and presses OK.
void restoreFrom(QWidget* window, const QString& folder, const QString& code, bool zip) {
    qobject_cast<ArchiveWindow*>(window)->selectDirectory(folder);
    child<QCheckBox>(window, "zip")->setChecked(zip);
    child<QLineEdit>(window, "code")->setText(code);
    click(window, "okButton");
}

} // namespace

class ArchiveWindowTest : public AppStateFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> media; // the drive backups go to

    QString mediaPath() const { return media->path(); }

    // Backs the open demonstration entity up into the media folder.
    bool backUp(bool zip, bool autoLoad = false) {
        ArchiveWindow window(*state, messages, ArchiveWindow::Mode::Backup);
        window.selectDirectory(mediaPath());
        child<QCheckBox>(&window, "zip")->setChecked(zip);
        child<QCheckBox>(&window, "autoLoad")->setChecked(autoLoad);
        click(&window, "okButton");
        return window.result() == QDialog::Accepted;
    }

    // The entity is released and the work directory moved to a new folder.
    std::unique_ptr<QTemporaryDir> moveToNewWorkDirectory() {
        if (state->entity.entityOpen) (void)state->entity.releaseEntity();
        auto other = std::make_unique<QTemporaryDir>();
        state->settings.workDirectory = other->path().toStdString() + "/";
        return other;
    }

    // A fresh medium and the demonstration entity open.
    void start() {
        media = std::make_unique<QTemporaryDir>();
        openDemo();
    }

private slots:

    // Backup to a folder, then restore into another work directory: the same
    // four files, the entity open and marked in use; the copy itself carries
    // the released marker and the working entity is open again after the backup.
    void backupThenRestoreGivesTheSameFiles_data() {
        QTest::addColumn<bool>("zip");
        QTest::newRow("plain copies") << false;
        QTest::newRow("ZIP archive") << true;
    }
    void backupThenRestoreGivesTheSameFiles() {
        QFETCH(bool, zip);
        start();
        QVERIFY(state->entity.PutControl().ok());
        QVERIFY2(backUp(zip), messages.transcript().c_str());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QVERIFY(state->entity.entityOpen);
        const std::string work = state->settings.workDirectory;
        const auto original = demoFiles(work);
        QCOMPARE(original.size(), size_t(4));
        QVERIFY(readFileBytes(work + "CONDEMO.DAM").find("XGB") != std::string::npos);
        if (zip) {
            QVERIFY(QFile::exists(mediaPath() + "/zipDEMO.DAM"));
            QVERIFY(demoFiles(mediaPath().toStdString()).size() == 1); // only the archive
        } else {
            QCOMPARE(demoFiles(mediaPath().toStdString()).size(), size_t(4));
            const std::string copy = readFileBytes(mediaPath().toStdString() + "/CONDEMO.DAM");
            QVERIFY(copy.find("RGB") != std::string::npos);
        }

        auto other = moveToNewWorkDirectory();
        ArchiveWindow window(*state, messages, ArchiveWindow::Mode::Restore);
        QCOMPARE(window.windowTitle(), QString("Restore Data from Device"));
        QVERIFY(!child<QPushButton>(&window, "okButton")->isEnabled()); // no code yet
        restoreFrom(&window, mediaPath(), "demo", zip);
        QVERIFY2(window.result() == QDialog::Accepted, messages.transcript().c_str());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QVERIFY(state->entity.entityOpen);
        QCOMPARE(demoFiles(other->path().toStdString()), original);
    }

    // A folder that is the work directory is refused, in either direction,
    // and the window stays open with nothing changed.
    void theWorkDirectoryItselfIsRefused_data() {
        QTest::addColumn<bool>("restoring");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void theWorkDirectoryItselfIsRefused() {
        QFETCH(bool, restoring);
        start();
        const std::string work = state->settings.workDirectory;
        const auto before = demoFiles(work);
        ArchiveWindow window(*state, messages,
                             restoring ? ArchiveWindow::Mode::Restore
                                       : ArchiveWindow::Mode::Backup);
        window.show();
        QString folder = QString::fromStdString(work);
        if (restoring) {
            (void)state->entity.releaseEntity();
            restoreFrom(&window, folder, "DEMO", false);
        } else {
            window.selectDirectory(folder);
            click(&window, "okButton");
        }
        QVERIFY(window.isVisible());
        QCOMPARE(messages.shown.size(), size_t(1));
        QCOMPARE(messages.shown[0].text, std::string(kSameLocationMessage));
        QCOMPARE(messages.shown[0].kind, MessageKind::Error);
        QCOMPARE(demoFiles(work).size(), size_t(4));
        for (const auto& [name, bytes] : demoFiles(work))
            if (name != "CONDEMO.DAM") QVERIFY2(bytes == before.at(name), name.c_str());
    }

    // Restoring over an entity of the same code asks first; No leaves its
    // files as they were and the window open.
    void replacingAnEntityAnsweredNoKeepsIt() {
        start();
        QVERIFY(backUp(false));
        (void)state->entity.releaseEntity();
        const std::string work = state->settings.workDirectory;
        // The working entity moves on after the backup.
        {
            Entity changed(state->settings);
            changed.entityCode = kDemoEntityCode;
            changed.setFileNames();
            QVERIFY(changed.GetControl().ok());
            changed.control.registerTitle = "Changed since the backup";
            QVERIFY(changed.PutControl().ok());
        }
        const auto before = demoFiles(work);
        messages.shown.clear();
        ArchiveWindow window(*state, messages, ArchiveWindow::Mode::Restore);
        window.show();
        messages.answers = {false};
        restoreFrom(&window, mediaPath(), "DEMO", false);
        QVERIFY(messages.askedWithNoPreselected(kRestoreExistsQuestion));
        QCOMPARE(messages.shown.size(), size_t(1));
        QVERIFY(window.isVisible());
        QVERIFY(!state->entity.entityOpen);
        QCOMPARE(demoFiles(work), before);
    }

    // A password-protected entity is asked for its password after its files
    // are restored; no answer leaves the files there, the entity closed and
    // the window gone.
    void restoringWithoutThePasswordClosesTheWindow() {
        start();
        state->entity.control.entityPassword = "Secret";
        QVERIFY(state->entity.PutControl().ok());
        QVERIFY(backUp(false));
        auto other = moveToNewWorkDirectory();
        ArchiveWindow window(*state, messages, ArchiveWindow::Mode::Restore);
        window.show();
        messages.inputs = {"secret", ""};
        restoreFrom(&window, mediaPath(), "DEMO", false);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(messages.saw("Enter Password"));
        QVERIFY(messages.saw(kWrongPasswordMessage));
        QVERIFY(!state->entity.entityOpen);
        QCOMPARE(demoFiles(other->path().toStdString()).size(), size_t(4));
    }

    // "Find Files on Media" lists the plain backups, or with ZIP the
    // archives; choosing a line fills the code.
    void findFilesListsPlainAndZippedBackups() {
        start();
        QVERIFY(backUp(false));
        QVERIFY(backUp(true));
        (void)state->entity.releaseEntity();
        // A file of another kind is not listed.
        QFile stray(mediaPath() + "/RECOTHER.DAM");
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        ArchiveWindow window(*state, messages, ArchiveWindow::Mode::Restore);
        window.show();
        window.selectDirectory(mediaPath());
        auto* list = child<QListWidget>(&window, "mediaList");
        const struct {
            bool zip;
            QString line;
        } cases[] = {{false, "DEMO       " + QString::fromStdString(demoControl().registerTitle)},
                     {true, "DEMO       Zipped Entity File"}};
        for (const auto& c : cases) {
            child<QCheckBox>(&window, "zip")->setChecked(c.zip);
            click(&window, "findFiles");
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(), c.line);
        }
        list->setCurrentRow(0);
        QCOMPARE(child<QLineEdit>(&window, "code")->text(), QString("DEMO"));
        QVERIFY(child<QPushButton>(&window, "okButton")->isEnabled());
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
    }

    // Backed up zipped, deleted, restored from the start window: the main
    // window shows it, and the command line's check finds it sound.
    void theStartWindowRestoresAndOpensTheEntity() {
        start();
        QVERIFY(backUp(true));
        (void)state->entity.releaseEntity();
        const std::string work = state->settings.workDirectory;
        const auto original = demoFiles(work);
        for (const auto& [name, bytes] : original)
            QVERIFY(QFile::remove(QString::fromStdString(work + name)));

        StartWindow startWindow(*state, messages);
        startWindow.show();
        // The main window opens once the archive window has closed.
        QString shownEntity;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != "MainWindow") return;
            watcher.stop();
            shownEntity = child<QLabel>(modal, "entity")->text();
            modal->close();
        });
        watcher.start(10);
        const bool opened =
            withModal([&] { startWindow.action("&Restore Entity")->trigger(); },
                      [&](QWidget* archive) {
                          QCOMPARE(archive->objectName(), QString("ArchiveWindow"));
                          QVERIFY(!child<QRadioButton>(archive, "cdDrive")->isVisible());
                          restoreFrom(archive, mediaPath(), "DEMO", true);
                      });
        QVERIFY(opened);
        QVERIFY2(messages.shown.empty(), messages.transcript().c_str());
        QCOMPARE(shownEntity, QString("DEMO"));
        QVERIFY(!state->entity.entityOpen); // released as the main window closed

        QProcess cli;
        cli.start(QStringLiteral(VARDELIN_CLI),
                  {"--workdir", QString::fromStdString(work), "check", "DEMO"});
        QVERIFY(cli.waitForFinished(60000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        const auto restored = demoFiles(work);
        for (const char* name : {"RECDEMO.DAM", "INDDEMO.DAM", "SIZDEMO.DAM"})
            QVERIFY2(restored.at(name) == original.at(name), name);
    }

    // "CD Drive" ticks ZIP; the disc window burns the archive to a stdio:
    // image, which then holds it under today's label. Asked first because
    // "Existing Files" was not pressed.
    void aBackupBurntToADiscImage() {
        start();
        const QString image = mediaPath() + "/backup.iso";
        ArchiveWindow window(*state, messages, ArchiveWindow::Mode::Backup);
        window.show();
        child<QRadioButton>(&window, "cdDrive")->setChecked(true);
        QVERIFY(child<QCheckBox>(&window, "zip")->isChecked());
        QVERIFY(!child<QWidget>(&window, "directoryFrame")->isVisible());
        messages.answers = {true};
        QString log;
        const bool opened = withModal(
            [&] { click(&window, "okButton"); },
            [&](QWidget* disc) {
                QCOMPARE(disc->objectName(), QString("DiscWindow"));
                auto* burn = child<QPushButton>(disc, "burn");
                auto* devices = child<QComboBox>(disc, "devices");
                if (devices->count() == 0) {
                    // No writer here: the window says how to write an image instead.
                    QVERIFY(!burn->isEnabled());
                    QVERIFY(child<QPlainTextEdit>(disc, "log")->toPlainText().contains("stdio:"));
                }
                devices->setEditText("stdio:" + image);
                QTest::keyClick(devices->lineEdit(), Qt::Key_Return);
                QVERIFY(burn->isEnabled());
                burn->click();
                log = child<QPlainTextEdit>(disc, "log")->toPlainText();
                click(disc, "exitButton");
            });
        QVERIFY(opened);
        QVERIFY2(log.contains(">>> DRIVE IS READY"), qPrintable(log));
        QVERIFY2(log.endsWith("Write successfull"), qPrintable(log));
        QCOMPARE(messages.shown.size(), size_t(2));
        QVERIFY(messages.saw("Ensure that you have a non finalised CD/DVD in the CD writer."
                             "\nAny data for this entity on this CD will be replaced by the "
                             "current Save\n\n"));
        QVERIFY(messages.askedWithNoPreselected(
            "You have not Pressed the Existing Data button. This is OK,\nbut if there was any "
            "data on the CD that you wanted to keep,\nit will be erased\n\nDo you want to "
            "continue [Yes] or Exit [No]?"));
        QVERIFY(window.result() == QDialog::Accepted);
        QVERIFY(readFileBytes(state->settings.workDirectory + "CONDEMO.DAM").find("XGB") !=
                std::string::npos);

        DiscDrive drive(("stdio:" + image).toStdString());
        std::vector<DiscRootFile> files;
        std::string label;
        QVERIFY(readDiscRootFiles(drive.handle(), files, &label).ok());
        QCOMPARE(files.size(), size_t(1));
        QCOMPARE(QString::fromStdString(files[0].name).toUpper(), QString("ZIPDEMO.DAM"));
        QVERIFY2(QString::fromStdString(label).endsWith("Qentor"), label.c_str());
        QCOMPARE(label.size(), size_t(14));
    }

private:
    Control demoControl() {
        Entity reader(state->settings);
        reader.entityCode = kDemoEntityCode;
        reader.setFileNames();
        (void)reader.GetControl();
        return reader.control;
    }
};

QTEST_MAIN(ArchiveWindowTest)
#include "archive_window_test.moc"
