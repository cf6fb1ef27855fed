/*
 * A dialog that lists the entities found in the work directory and lets the user move through
 * folders and mounted volumes, then either opens the chosen entity for work or deletes it, as
 * fixed by the access mode given at construction. The directory and drive lists are filled at
 * construction, but the entity list is filled only on the first show and again whenever
 * useDirectory changes the work directory, which refills all three lists. entityCodes_ runs
 * parallel to the entity list's lines, so one row number indexes both; choosing a row copies its
 * code into the box that OK reads. OK first tries to enter a highlighted folder and acts on the
 * typed code only otherwise.
 */
#include "ui/entity/open_entity_window.h"

#include "foundation/file_errors.h"
#include "foundation/text.h"
#include "store/entity_list.h"
#include "store/entity_session.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/folder_lists.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_open_entity_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QListWidget>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>

namespace vardelin::ui {
namespace {

// The item data role under which each directory line keeps its full path, since the shown text is
// only an indented folder name.
constexpr int kPathRole = Qt::UserRole;

// Paths go through QFile's local file-name encoding both ways, so a path kept in the settings as
// bytes reaches the file system unchanged.
QString fromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// 0 when the folder can be listed, else its file-error number.
int folderError(const QString& path) {
    // directoryError gives an errno-style number, which is turned into the program's file-error
    // numbering; zero passes through as 0.
    const int error = directoryError(path);
    return error == 0 ? 0 : fileErrorFromErrno(error, true);
}

} // namespace

OpenEntityWindow::OpenEntityWindow(AppState& state, Messages& messages, Access access,
                                   QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), access_(access),
      form_(std::make_unique<::Ui::OpenEntityWindow>()) {
    // setupUi must run first: connectWidgets and the list fills below all reach the form's
    // widgets.
    form_->setupUi(this);
    connectWidgets();

    // Loading: the lists show the work directory; the caption says what OK does.
    fillDirectoryList();
    // The entity list is not filled here; showEvent does it on the first show, after the code box
    // is cleared.
    fillDriveList();
    setWindowTitle(access_ == Access::Delete ? "Delete Data File" : "Select Data File to Process");
    centreOnScreen(this);
}

OpenEntityWindow::~OpenEntityWindow() = default;

void OpenEntityWindow::connectWidgets() {
    // The entity lines are fixed-pitch, 70 columns and a margin wide. The
    // heading keeps the window's font: in it the blanks bring "Name" near the
    // titles' column of the fixed-pitch lines.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QListWidget* entities = form_->entityList;
    entities->setFont(fixed);
    // In a fixed-pitch font every character has the same advance, so 72 'M's measure the 70
    // columns plus a margin; the scroll bar's width is added so that a vertical bar does not cut
    // into the lines.
    const int lineWidth = QFontMetrics(fixed).horizontalAdvance(QString(72, 'M'));
    entities->setMinimumWidth(lineWidth + entities->verticalScrollBar()->sizeHint().width());
    entities->setMinimumHeight(QFontMetrics(fixed).lineSpacing() * 12);

    // Enter in the code or the password goes to OK.
    EntryFilter::install(form_->entityCode, KeyFilterMode::Text, form_->okButton);
    EntryFilter::install(form_->password, KeyFilterMode::Text, form_->okButton);

    connect(form_->okButton, &QPushButton::clicked, this, &OpenEntityWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &OpenEntityWindow::onCancel);
    // Clicking and a change of the current row both put the row's code in the box; the row change
    // also fires on arrow keys and on setCurrentRow in fillEntityList.
    connect(form_->entityList, &QListWidget::itemClicked, this, &OpenEntityWindow::onEntityClicked);
    connect(form_->entityList, &QListWidget::currentRowChanged, this,
            &OpenEntityWindow::onEntityRowChanged);
    connect(form_->entityList, &QListWidget::itemDoubleClicked, this,
            &OpenEntityWindow::onEntityDoubleClicked);
    connect(form_->directoryList, &QListWidget::itemDoubleClicked, this,
            &OpenEntityWindow::onDirectoryDoubleClicked);
    // activated fires only on a user's choice, so fillDriveList's own index changes never reach
    // onDriveChosen.
    connect(form_->driveList, &QComboBox::activated, this, &OpenEntityWindow::onDriveChosen);
}

void OpenEntityWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // showEvent runs again each time the window is shown after being hidden; without this guard
    // the typed code would be cleared and the list refilled every time.
    if (shownOnce_) return;
    shownOnce_ = true;
    // Becoming active: an empty code box and a fresh list.
    form_->entityCode->clear();
    fillEntityList();
    form_->entityCode->setFocus();
}

QString OpenEntityWindow::currentDirectory() const {
    QString dir = fromPath(state_.settings.workDirectory);
    // An empty work-directory setting falls back to the process's current directory; the cleaned
    // absolute form, such as "/home/ann" with no trailing slash, is what openHighlightedDirectory
    // compares item paths against.
    if (dir.isEmpty()) dir = QDir::currentPath();
    return QDir::cleanPath(QDir(dir).absolutePath());
}

std::string OpenEntityWindow::typedCode() const {
    // The code is trimmed after conversion, so "  AB1 " gives "AB1" and an all-blank box gives an
    // empty code, which confirmEntityChoice refuses with a beep.
    return trim(toCp1252(form_->entityCode->text()));
}

void OpenEntityWindow::fillEntityList() {
    // Problems are collected inside the wait-cursor scope and shown only after it ends, so the
    // message boxes appear with the normal cursor.
    std::vector<std::string> problems;
    {
        WaitCursor wait;
        form_->entityList->clear();
        // The codes are cleared together with the lines so that row numbers keep matching.
        entityCodes_.clear();
        const QString dir = currentDirectory();
        if (int error = folderError(dir); error != 0) {
            // The folder is named, so that the user can tell which one is missing.
            problems.push_back(fileErrorText(error) + "\n" + toCp1252(dir));
        } else {
            for (const EntityListEntry& entry : listEntities(toPath(dir))) {
                entityCodes_ << toQString(entry.code);
                form_->entityList->addItem(toQString(entityListLine(entry)));
                // An entry whose status failed is still listed and selectable; only its message is
                // queued.
                if (!entry.status) problems.push_back(entry.status.message);
            }
        }
        // Making row 0 current fires onEntityRowChanged, which puts the first code in the box.
        if (form_->entityList->count() > 0) form_->entityList->setCurrentRow(0);
        const std::string wanted = trim(state_.commandLineEntity);
        if (!wanted.empty()) {
            // The command-line code is matched in upper case, so "ab1" finds the line for "AB1";
            // the box then gets the trimmed text as it was given, replacing the code that
            // setCurrentRow had put there.
            const QString upper = toQString(upperAscii(wanted));
            if (int row = entityCodes_.indexOf(upper); row >= 0) {
                form_->entityList->setCurrentRow(row);
                form_->entityCode->setText(toQString(wanted));
            }
        }
    }
    for (const std::string& text : problems) messages_.message(MessageKind::Error, text);
}

void OpenEntityWindow::fillDirectoryList() {
    const QString current = currentDirectory();
    const QStyle* style = this->style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    form_->directoryList->clear();

    // The open folders from the root down to the current one, then its folders.
    QStringList parts = current.split('/', Qt::SkipEmptyParts);
    QString path = "/";
    auto add = [&](const QString& text, const QString& itemPath, int depth, const QIcon& icon) {
        auto* item =
            new QListWidgetItem(icon, QString(depth * 2, ' ') + text, form_->directoryList);
        item->setData(kPathRole, itemPath);
        return item;
    };
    QListWidgetItem* currentItem = add("/", "/", 0, open);
    int depth = 0;
    for (const QString& part : parts) {
        // This avoids a doubled slash after the root: "/" becomes "/home", then "/home/ann", at
        // depths 1 and 2, each indented by two blanks per level.
        path = path == "/" ? "/" + part : path + "/" + part;
        // After the loop currentItem is the line of the current folder itself, or the root line
        // when the current folder is "/".
        currentItem = add(part, path, ++depth, open);
    }
    const QStringList children =
        QDir(current).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children)
        add(child, current == "/" ? "/" + child : current + "/" + child, depth + 1, closed);
    // The current folder must be highlighted: openHighlightedDirectory treats a highlighted path
    // equal to the current directory as no move, so OK falls through to the code.
    form_->directoryList->setCurrentItem(currentItem);
}

void OpenEntityWindow::fillDriveList() {
    // The blocker keeps the clearing, adding and index changes of the refill from emitting the
    // combo box's signals.
    QSignalBlocker block(form_->driveList);
    form_->driveList->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        QString text = volume.rootPath();
        if (!volume.name().isEmpty()) text += "  [" + volume.name() + "]";
        // The item data keeps the bare root path for onDriveChosen, while the shown text may add
        // the volume's name, as in "/mnt/usb  [DATA]".
        form_->driveList->addItem(text, volume.rootPath());
    }
    form_->driveList->setCurrentIndex(driveHolding(form_->driveList, currentDirectory()));
}

void OpenEntityWindow::useDirectory(const QString& path) {
    // The work directory for the rest of this run; the profile keeps its own.
    state_.settings.workDirectory = toPath(path);
    // All three lists are rebuilt from the new directory so that they stay in step with one
    // another.
    fillDirectoryList();
    fillDriveList();
    fillEntityList();
}

void OpenEntityWindow::onDirectoryDoubleClicked(QListWidgetItem* item) {
    if (item) useDirectory(item->data(kPathRole).toString());
}

void OpenEntityWindow::onDriveChosen(int index) {
    // A drive's current directory: the work directory when the drive holds
    // it, else the drive's root.
    const QString current = currentDirectory();
    // Choosing the volume that already holds the work directory keeps that directory, e.g.
    // "/home/ann"; choosing any other volume moves to that volume's root.
    const QString target = driveHolding(form_->driveList, current) == index
                               ? current
                               : form_->driveList->itemData(index).toString();
    if (int error = folderError(target); error != 0) {
        messages_.message(MessageKind::Error, fileErrorTextDrive(error));
        // The work directory is unchanged, so refilling puts the selection back on the volume that
        // holds it.
        fillDriveList();
        return;
    }
    useDirectory(target);
}

void OpenEntityWindow::onEntityClicked(QListWidgetItem* item) {
    const int row = form_->entityList->row(item);
    // The bounds check keeps a click on a line without a matching code from indexing past
    // entityCodes_.
    if (row >= 0 && row < entityCodes_.size()) form_->entityCode->setText(entityCodes_[row]);
}

void OpenEntityWindow::onEntityRowChanged(int row) {
    // The highlighted line is the choice, from the list's filling on: its code
    // is in the box for OK and Enter, selected so that typing replaces it.
    form_->entityCode->setText(row >= 0 && row < entityCodes_.size() ? entityCodes_[row]
                                                                     : QString());
    form_->entityCode->selectAll();
}

void OpenEntityWindow::onEntityDoubleClicked(QListWidgetItem* item) {
    onEntityClicked(item);
    // A double-click acts as OK with the clicked line's code already in the box.
    onOk();
}

void OpenEntityWindow::onOk() {
    confirmEntityChoice();
}

bool OpenEntityWindow::openHighlightedDirectory() {
    QListWidgetItem* item = form_->directoryList->currentItem();
    if (!item) return false;
    const QString path = item->data(kPathRole).toString();
    if (path == currentDirectory()) return false;
    useDirectory(path);
    return true;
}

void OpenEntityWindow::confirmEntityChoice() {
    if (openHighlightedDirectory()) return;
    const std::string code = typedCode();
    if (code.empty()) {
        messages_.beep();
        return;
    }
    // Unlike the code, the password is passed untrimmed.
    const std::string password = toCp1252(form_->password->text());
    Entity& entity = state_.entity;
    // Another entity still open is released before its names are replaced.
    if (entity.entityOpen) {
        // A failure to release the open entity is shown but does not stop the open or delete that
        // follows.
        if (Status s = entity.releaseEntityAsStored(); !s)
            showFailure(messages_, MessageKind::Error, s);
    }

    if (access_ == Access::Delete) {
        Status s = deleteEntity(entity, code, password, messages_);
        if (!s) {
            // On a refusal the window stays open, with the focus on the password when that field
            // caused it.
            if (s.field == Field::password) form_->password->setFocus();
            return;
        }
        // After a deletion the boxes and the entity's code are cleared, and the window closes as
        // Rejected, as it does for Cancel.
        form_->entityCode->clear();
        form_->password->clear();
        entity.entityCode.clear();
        onCancel();
        return;
    }

    Status s = openEntityForWork(entity, code, password, messages_);
    if (!s) {
        if (s.field == Field::password) form_->password->setFocus();
        return;
    }
    // The window closes as Accepted only once openEntityForWork has succeeded.
    accept();
}

void OpenEntityWindow::onCancel() {
    reject();
}

void OpenEntityWindow::reject() {
    // The lines and their codes are cleared together, as in fillEntityList.
    form_->entityList->clear();
    entityCodes_.clear();
    QDialog::reject();
}

void OpenEntityWindow::done(int result) {
    // Every close passes through here, whether by accept or reject, so a command-line entity only
    // preselects a line in a window filled before any close.
    state_.commandLineEntity.clear();
    QDialog::done(result);
}

} // namespace vardelin::ui
