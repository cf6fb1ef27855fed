#pragma once
// The drive and directory lists with which a folder is chosen: the mount
// points that hold user folders, and the folder tree of the chosen one, kept
// in step. The Default Data Directory and Archive windows use them.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace vardelin::ui {

class Messages;

// 0 when the folder can be listed, else the errno that stops it.
int directoryError(const QString& path);

// The entry of a drive list (mount points as item data) whose mount point
// holds `path`, the deepest one; -1 when none does.
int driveHolding(const QComboBox* drives, const QString& path);

// The mount points of removable media (memory sticks, discs, diskettes), in
// order: what "A: Drive" and "B: Drive" stand for.
QStringList removableDrives();

class FolderLists : public QObject {
    Q_OBJECT
public:
    // Fills drives with the mount points and shows the folders in directories.
    FolderLists(QComboBox* drives, QTreeView* directories, Messages& messages,
                QObject* parent = nullptr);

    QString currentDirectory() const { return current_; }
    // Selects a folder as if the user had chosen it in the lists.
    void selectDirectory(const QString& path);

signals:
    void directoryChanged(const QString& folder);

private:
    void fillDrives();
    void onDriveChanged(int index);
    void onDirectoryChanged();
    void setCurrent(const QString& folder);

    QComboBox* drives_;
    QTreeView* directories_;
    Messages& messages_;
    QFileSystemModel* model_;
    QString current_;
    QHash<QString, QString> lastDirectoryOfDrive_; // a drive's current directory
};

} // namespace vardelin::ui
