#include "settings/data_directory_window.h"

#include "common/app_state.h"
#include "common/messages.h"
#include "common/text_conversion.h"
#include "common/window_placement.h"
#include "foundation/file_errors.h"
#include "ui_data_directory_window.h"

#include <QDir>
#include <QFileSystemModel>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace vardelin::ui {

namespace {

// The length "wrkpath" is read back with.
constexpr int kWorkPathChars = 80;

// 0 when the folder can be listed, else the errno that stops it.
int directoryError(const QString& path) {
    if (path.isEmpty()) return ENOENT;
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) return errno;
    ::closedir(dir);
    return 0;
}

// A path names no folder at all (the lists cannot take it), rather than a
// folder that cannot be read.
bool isInvalidPath(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EINVAL;
}

// File systems that hold no user folders.
bool isSystemMount(const QStorageInfo& volume) {
    static const QStringList types = {
        "proc",    "sysfs",      "devpts",     "cgroup",      "cgroup2",  "mqueue",
        "debugfs", "tracefs",    "securityfs", "pstore",      "bpf",      "configfs",
        "fusectl", "hugetlbfs",  "autofs",     "binfmt_misc", "devtmpfs", "efivarfs",
        "nsfs",    "rpc_pipefs", "squashfs",   "ramfs"};
    const QString root = volume.rootPath();
    if (types.contains(QString::fromUtf8(volume.fileSystemType()))) return true;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/snap", "/run/user", "/boot"})
        if (root == prefix || root.startsWith(QString(prefix) + "/")) return true;
    if (root.startsWith("/run/") && !root.startsWith("/run/media/")) return true;
    return !QFileInfo(root).isDir();
}

} // namespace

DataDirectoryWindow::DataDirectoryWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::DataDirectoryWindow>()) {
    form_->setupUi(this);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setReadOnly(true);
    form_->directories->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        form_->directories->hideColumn(column);

    fillDrives();
    connect(form_->drives, &QComboBox::currentIndexChanged, this,
            &DataDirectoryWindow::onDriveChanged);
    connect(form_->directories->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DataDirectoryWindow::onDirectoryChanged);
    // The folders are read in the background; show the chosen one once its
    // parents are listed.
    connect(model_, &QFileSystemModel::directoryLoaded, this,
            [this] { form_->directories->scrollTo(form_->directories->currentIndex()); });
    connect(form_->okButton, &QPushButton::clicked, this, &DataDirectoryWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // The stored directory, else the program folder.
    // Paths are the file system's bytes, not data-file text.
    const QString programFolder = QFile::decodeName(state_.settings.programFolder.c_str());
    QString wanted =
        QFile::decodeName(readWorkDirectory(state_.profile, state_.settings.programFolder).c_str());
    if (const int error = directoryError(wanted); error != 0) {
        if (isInvalidPath(error))
            messages_.message(MessageKind::Warning,
                              toCp1252("Invalid Default Directory -  will use " + programFolder));
        else
            messages_.message(MessageKind::Error,
                              toCp1252("Can not access " + wanted + "\n" +
                                       QString::fromLocal8Bit(std::strerror(error))));
        wanted = programFolder;
        QDir().mkpath(wanted); // made on first start; a removed one is made again
        if (directoryError(wanted) != 0) wanted = QDir::homePath();
    }
    selectDirectory(wanted);
    form_->directories->setFocus();
    centreOnScreen(this);
}

DataDirectoryWindow::~DataDirectoryWindow() = default;

void DataDirectoryWindow::fillDrives() {
    QStringList roots{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || isSystemMount(volume)) continue;
        if (!roots.contains(volume.rootPath())) roots << volume.rootPath();
    }
    roots.sort();
    for (const QString& root : roots) {
        const QString name = QStorageInfo(root).displayName();
        form_->drives->addItem(name.isEmpty() || name == root ? root : root + "   [" + name + "]",
                               root);
    }
}

int DataDirectoryWindow::driveOf(const QString& path) const {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < form_->drives->count(); ++i) {
        const QString root = form_->drives->itemData(i).toString();
        const bool inside = root == "/" || path == root || path.startsWith(root + "/");
        if (inside && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

QString DataDirectoryWindow::currentDirectory() const {
    return form_->currentDirectory->text();
}

void DataDirectoryWindow::selectDirectory(const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const int drive = driveOf(folder);
    if (drive >= 0) {
        const QString root = form_->drives->itemData(drive).toString();
        QSignalBlocker block(form_->drives);
        form_->drives->setCurrentIndex(drive);
        form_->directories->setRootIndex(model_->setRootPath(root));
    }
    const QModelIndex index = model_->index(folder);
    form_->directories->setCurrentIndex(index);
    form_->directories->scrollTo(index);
    form_->directories->expand(index);
    form_->currentDirectory->setText(folder);
}

void DataDirectoryWindow::onDriveChanged(int index) {
    if (index < 0) return;
    const QString root = form_->drives->itemData(index).toString();
    if (const int error = directoryError(root); error != 0) {
        messages_.message(MessageKind::Error,
                          toCp1252(QString::fromLocal8Bit(std::strerror(error))));
        form_->directories->setRootIndex(model_->setRootPath(root));
        return;
    }
    QString folder = lastDirectoryOfDrive_.value(root, root);
    if (directoryError(folder) != 0) folder = root;
    selectDirectory(folder);
}

void DataDirectoryWindow::onDirectoryChanged() {
    const QModelIndex index = form_->directories->currentIndex();
    if (!index.isValid()) return;
    const QString folder = model_->filePath(index);
    form_->currentDirectory->setText(folder);
    const int drive = driveOf(folder);
    if (drive >= 0) lastDirectoryOfDrive_[form_->drives->itemData(drive).toString()] = folder;
}

void DataDirectoryWindow::onOk() {
    const QString folder = form_->currentDirectory->text().trimmed();
    // The setting is read back with at most 80 characters; a longer name
    // would come back as some other folder.
    const QByteArray bytes = QFile::encodeName(folder);
    if (bytes.size() > kWorkPathChars) {
        messages_.message(MessageKind::Error,
                          "The directory name is longer than 80 characters and cannot be "
                          "kept as the default data directory.\nChoose a shorter path.");
        return;
    }
    if (int error = state_.profile.setString(kProfileSection, "wrkpath", bytes.toStdString());
        error != 0) {
        messages_.message(MessageKind::Error, fileErrorText(error));
        return;
    }
    accept();
}

} // namespace vardelin::ui
