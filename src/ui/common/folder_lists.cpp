/*
 * Lists the mount points that can hold user folders in a combo box and the folder tree of the
 * chosen one in a tree view, keeping the two in step. Choosing a drive restores the last folder
 * chosen on it. Choosing a folder records it as that drive's last one and emits directoryChanged.
 * selectDirectory runs the same path from code.
 */
#include "ui/common/folder_lists.h"

#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QStorageInfo>
#include <QTreeView>

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace vardelin::ui {

namespace {

// File systems that hold no user folders.
bool isSystemMount(const QStorageInfo& volume) {
    static const QStringList types = {
        "proc",    "sysfs",      "devpts",     "cgroup",      "cgroup2",  "mqueue",
        "debugfs", "tracefs",    "securityfs", "pstore",      "bpf",      "configfs",
        "fusectl", "hugetlbfs",  "autofs",     "binfmt_misc", "devtmpfs", "efivarfs",
        "nsfs",    "rpc_pipefs", "squashfs",   "ramfs"};
    const QString root = volume.rootPath();
    // A volume is left out by its file system type, by a root under a system prefix, by any root
    // under /run/ other than /run/media/, or by a root that is not a folder.
    if (types.contains(QString::fromUtf8(volume.fileSystemType()))) return true;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/snap", "/run/user", "/boot"})
        if (root == prefix || root.startsWith(QString(prefix) + "/")) return true;
    if (root.startsWith("/run/") && !root.startsWith("/run/media/")) return true;
    return !QFileInfo(root).isDir();
}

} // namespace

int directoryError(const QString& path) {
    // An empty path counts as missing rather than as the current folder.
    if (path.isEmpty()) return ENOENT;
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) return errno;
    ::closedir(dir);
    return 0;
}

int driveHolding(const QComboBox* drives, const QString& path) {
    int best = -1;
    qsizetype longest = -1;
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = drives->itemData(i).toString();
        // The root "/" holds every path, and the added "/" keeps /media/u/stick from holding
        // /media/u/stick2. For /media/u/stick/docs with entries "/" and "/media/u/stick", both
        // hold it and the longer root wins.
        const bool holds = root == "/" || path == root || path.startsWith(root + "/");
        if (holds && root.size() > longest) {
            best = i;
            longest = root.size();
        }
    }
    return best;
}

QStringList removableDrives() {
    // Desktops mount removable media under /media/<user>/ or /run/media/<user>/.
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith("/media/") || root.startsWith("/run/media/")))
            roots << root;
    }
    roots.sort();
    return roots;
}

FolderLists::FolderLists(QComboBox* drives, QTreeView* directories, Messages& messages,
                         QObject* parent)
    : QObject(parent), drives_(drives), directories_(directories), messages_(messages),
      model_(new QFileSystemModel(this)) {
    // Only folders are listed, hidden ones included, and only the name column is shown.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    model_->setReadOnly(true);
    directories_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) directories_->hideColumn(column);
    fillDrives();
    connect(drives_, &QComboBox::currentIndexChanged, this, &FolderLists::onDriveChanged);
    connect(directories_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FolderLists::onDirectoryChanged);
    // The folders are read in the background; show the chosen one once its
    // parents are listed.
    connect(model_, &QFileSystemModel::directoryLoaded, this,
            [this] { directories_->scrollTo(directories_->currentIndex()); });
}

void FolderLists::fillDrives() {
    // "/" is always listed, and only once, even if no volume reports it.
    QStringList roots{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || isSystemMount(volume)) continue;
        if (!roots.contains(volume.rootPath())) roots << volume.rootPath();
    }
    roots.sort();
    for (const QString& root : roots) {
        const QString name = QStorageInfo(root).displayName();
        // A display name is added in brackets only when it says more than the root.
        drives_->addItem(name.isEmpty() || name == root ? root : root + "   [" + name + "]", root);
    }
}

void FolderLists::setCurrent(const QString& folder) {
    current_ = folder;
    emit directoryChanged(folder);
}

void FolderLists::selectDirectory(const QString& path) {
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const int drive = driveHolding(drives_, folder);
    if (drive >= 0) {
        const QString root = drives_->itemData(drive).toString();
        // Blocking the signal stops onDriveChanged from running and choosing the drive's last
        // folder instead of this one.
        QSignalBlocker block(drives_);
        drives_->setCurrentIndex(drive);
        directories_->setRootIndex(model_->setRootPath(root));
    }
    const QModelIndex index = model_->index(folder);
    directories_->setCurrentIndex(index);
    directories_->scrollTo(index);
    directories_->expand(index);
    // This is called here too because an index the model does not have makes onDirectoryChanged
    // return early.
    setCurrent(folder);
}

void FolderLists::onDriveChanged(int index) {
    if (index < 0) return;
    const QString root = drives_->itemData(index).toString();
    // For a drive that cannot be listed, the error text is shown and the tree root is still set,
    // and the current folder stays as it was.
    if (const int error = directoryError(root); error != 0) {
        messages_.message(MessageKind::Error,
                          toCp1252(QString::fromLocal8Bit(std::strerror(error))));
        directories_->setRootIndex(model_->setRootPath(root));
        return;
    }
    QString folder = lastDirectoryOfDrive_.value(root, root);
    // A remembered folder that can no longer be listed falls back to the drive's root.
    if (directoryError(folder) != 0) folder = root;
    selectDirectory(folder);
}

void FolderLists::onDirectoryChanged() {
    const QModelIndex index = directories_->currentIndex();
    if (!index.isValid()) return;
    const QString folder = model_->filePath(index);
    const int drive = driveHolding(drives_, folder);
    if (drive >= 0) lastDirectoryOfDrive_[drives_->itemData(drive).toString()] = folder;
    setCurrent(folder);
}

} // namespace vardelin::ui
