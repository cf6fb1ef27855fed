/*
 * Runs one dialog in two modes. Backup copies the open entity to a device or folder. Restore
 * brings an entity back from one, chosen by a code that is typed or picked from a media listing.
 * chosenFolder turns the drive options into a path for Find Files and OK, and OK sends Backup to
 * backup, or to backupToDisc for the CD option, and Restore to restore. showWorking and showIdle
 * bracket the long backup and restore and disable the window meanwhile.
 */
#include "ui/backup/archive_window.h"

#include "backup/backup_restore.h"
#include "backup/disc_backup.h"
#include "backup/media_listing.h"
#include "foundation/text.h"
#include "store/transaction.h"
#include "ui/backup/disc_window.h"
#include "ui/common/app_state.h"
#include "ui/common/folder_lists.h"
#include "ui/common/help_window.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_archive_window.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QShortcut>

namespace vardelin::ui {

namespace {

// The help page on backups and their ZIP formats.
constexpr int kBackupHelp = 90;

} // namespace

ArchiveWindow::ArchiveWindow(AppState& state, Messages& messages, Mode mode, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), mode_(mode),
      form_(std::make_unique<::Ui::ArchiveWindow>()) {
    form_->setupUi(this);
    folders_ = new FolderLists(form_->drives, form_->directories, messages_, this);
    // The label follows the folder lists' current directory.
    connect(folders_, &FolderLists::directoryChanged, form_->currentDirectory, &QLabel::setText);
    // The listing's columns line up under its heading.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    form_->mediaHeading->setFont(fixed);
    form_->mediaList->setFont(fixed);

    const bool restoring = mode_ == Mode::Restore;
    setWindowTitle(restoring ? "Restore Data from Device" : "Backup Data to Device");
    form_->statusPanel->setText(
        restoring ? "When Restoring from backup, you can search the media for backup data files."
                  : "Data Backup");
    // Restore hides the CD option and shows the media listing; Backup does the reverse.
    form_->cdDrive->setVisible(!restoring);
    form_->mediaFrame->setVisible(restoring);
    form_->progress->hide();
    if (restoring) {
        form_->okButton->setEnabled(false);
        // In Restore, OK is enabled only while the code holds non-blank text.
        connect(form_->code, &QLineEdit::textChanged, this, [this](const QString& text) {
            form_->okButton->setEnabled(!text.trimmed().isEmpty());
        });
    } else {
        // In Backup the code is the open entity's own, shown in upper case and not editable.
        form_->code->setText(toQString(upperAscii(state_.entity.entityCode)));
        form_->code->setEnabled(false);
    }

    for (QRadioButton* option : {form_->aDrive, form_->bDrive, form_->otherDrive, form_->cdDrive})
        connect(option, &QRadioButton::toggled, this, &ArchiveWindow::onOptionChanged);
    connect(form_->zip, &QCheckBox::toggled, this, &ArchiveWindow::onOptionChanged);
    connect(form_->findFiles, &QPushButton::clicked, this, &ArchiveWindow::onFindFiles);
    connect(form_->mediaList, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 comes when the list is cleared. Any other row copies the code stored under
        // Qt::UserRole into the code field.
        if (row >= 0)
            form_->code->setText(form_->mediaList->item(row)->data(Qt::UserRole).toString());
    });
    connect(form_->okButton, &QPushButton::clicked, this, &ArchiveWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { showHelp(state_, this, kBackupHelp); });

    folders_->selectDirectory(QDir::homePath());
    // Sets the frames and ZIP options to match the radio buttons the window starts with.
    onOptionChanged();
    centreOnScreen(this);
    if (restoring)
        form_->code->setFocus();
    else
        form_->otherDrive->setFocus();
}

ArchiveWindow::~ArchiveWindow() = default;

void ArchiveWindow::selectDirectory(const QString& path) {
    // A folder chosen from outside also selects the other-drive option, the only one that uses the
    // folder lists.
    form_->otherDrive->setChecked(true);
    folders_->selectDirectory(path);
}

void ArchiveWindow::onOptionChanged() {
    const bool other = form_->otherDrive->isChecked();
    form_->driveFrame->setVisible(other);
    form_->directoryFrame->setVisible(other);
    // The CD option forces ZIP on. autoLoad is offered only with ZIP in Backup and is unticked
    // whenever it is hidden, so a hidden tick never reaches the options.
    if (form_->cdDrive->isChecked()) form_->zip->setChecked(true);
    form_->autoLoad->setVisible(form_->zip->isChecked() && mode_ == Mode::Backup);
    if (!form_->autoLoad->isVisible()) form_->autoLoad->setChecked(false);
}

std::optional<std::string> ArchiveWindow::chosenFolder() {
    if (form_->otherDrive->isChecked())
        return std::string(QFile::encodeName(folders_->currentDirectory()).constData());
    // Every option except the first drive maps to index 1. For example, with only one removable
    // drive, bDrive gives index 1, which is not below the size of 1, so the device error is shown.
    const int drive = form_->aDrive->isChecked() ? 0 : 1;
    const QStringList removable = removableDrives();
    if (drive < removable.size())
        return std::string(QFile::encodeName(removable[drive]).constData());
    // The message text depends on the mode, but the error is the same.
    messages_.message(MessageKind::Error, mode_ == Mode::Backup
                                              ? backupErrorText(errors::deviceUnavailable)
                                              : restoreErrorText(errors::deviceUnavailable));
    return std::nullopt;
}

void ArchiveWindow::onFindFiles() {
    const std::optional<std::string> source = chosenFolder();
    if (!source) return;
    std::vector<MediaEntry> entries;
    {
        WaitCursor wait;
        Status found = findFilesOnMedia(*source, form_->zip->isChecked(), entries);
        // A failed search is shown, but any entries it produced are still listed.
        if (!found) {
            showFailure(messages_, MessageKind::Error, std::move(found));
        }
    }
    // The list is refilled from scratch, so codes from an earlier search do not remain.
    form_->mediaList->clear();
    for (const MediaEntry& entry : entries) {
        auto* item = new QListWidgetItem(toQString(entry.line), form_->mediaList);
        item->setData(Qt::UserRole, toQString(entry.code));
    }
}

void ArchiveWindow::onOk() {
    const std::string code = trim(toCp1252(form_->code->text()));
    // Restore needs a code; Backup never passes this text on.
    if (mode_ == Mode::Restore && code.empty()) return;
    // The disc backup chooses no folder, so it is handled before chosenFolder.
    if (mode_ == Mode::Backup && form_->cdDrive->isChecked()) {
        backupToDisc();
        return;
    }
    const std::optional<std::string> folder = chosenFolder();
    if (!folder) return;
    if (mode_ == Mode::Backup)
        backup(*folder);
    else
        restore(*folder, code);
}

void ArchiveWindow::showWorking(const QString& panel) {
    form_->statusPanel->setText(panel);
    form_->progress->show();
    setEnabled(false);
    // Lets the status text and progress bar paint before the blocking work, without letting the
    // user act in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ArchiveWindow::showIdle() {
    form_->progress->hide();
    setEnabled(true);
    form_->statusPanel->setText(
        mode_ == Mode::Restore
            ? "When Restoring from backup, you can search the media for backup data files."
            : "Data Backup");
}

void ArchiveWindow::backup(const std::string& folder) {
    BackupOptions options{folder, form_->zip->isChecked(), form_->autoLoad->isChecked()};
    showWorking("** Backing Up Data - Please Wait **");
    Status done;
    {
        WaitCursor wait;
        // The scope closes inside the braces, before showIdle, and its result is folded into done.
        WriteScope scope(state_.entity);
        done = scope.finish(backupEntity(state_.entity, options, messages_));
    }
    showIdle();
    if (!done) {
        showFailure(messages_, MessageKind::Error, std::move(done));
        return;
    }
    accept();
}

void ArchiveWindow::backupToDisc() {
    // The disc window burns; the core marks the copy released around it and
    // makes and removes the archive.
    auto burn = [this](const std::vector<std::string>& files) {
        DiscWindow disc(state_, messages_, files, this);
        disc.exec();
        return disc.outcome();
    };
    Status done;
    {
        WriteScope scope(state_.entity);
        done = scope.finish(backupEntityToDisc(state_.entity, form_->zip->isChecked(),
                                               form_->autoLoad->isChecked(), messages_, burn));
    }
    showFailure(messages_, MessageKind::Error, std::move(done));
    // Unlike backup, this accepts the dialog whether or not the disc backup succeeded; any failure
    // is passed to showFailure first.
    accept();
}

void ArchiveWindow::restore(const std::string& folder, const std::string& code) {
    RestoreOptions options{folder, code, form_->zip->isChecked()};
    // No entity is open here; the restore names the one it brings back.
    state_.entity.entityCode.clear();
    showWorking("** Restoring Data - Please Wait **");
    Status done;
    {
        WaitCursor wait;
        // The restore runs without a WriteScope, unlike the backups.
        done = restoreEntity(state_.entity, options, messages_);
    }
    showIdle();
    if (done) {
        accept();
        return;
    }
    // Passed without std::move because its error and the entity are tested again below.
    showFailure(messages_, MessageKind::Error, done);
    // No password given for the restored entity: its files are in place, but
    // it is not opened, and the window closes.
    const bool passwordRefused = done.error == errors::cancelled &&
                                 equalsIgnoreCase(state_.entity.entityCode, code) &&
                                 !state_.entity.control.entityPassword.empty();
    // Any other failure keeps the window open, with its options, for another attempt.
    if (passwordRefused) reject();
}

} // namespace vardelin::ui
