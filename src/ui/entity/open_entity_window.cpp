#include "entity/open_entity_window.h"

#include "common/app_state.h"
#include "common/entry_filter.h"
#include "common/messages.h"
#include "common/text_conversion.h"
#include "common/wait_cursor.h"
#include "common/window_placement.h"
#include "foundation/file_errors.h"
#include "foundation/text.h"
#include "store/entity_list.h"
#include "store/entity_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

#include <cerrno>
#include <dirent.h>

namespace vardelin::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;

QString fromPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// 0 when the folder can be listed, else its file-error number.
int folderError(const QString& path) {
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir) return fileErrorFromErrno(errno, true);
    ::closedir(dir);
    return 0;
}

// The drive-list entry whose mount point holds `path` (the deepest one).
int driveHolding(const QComboBox* drives, const QString& path) {
    int best = -1;
    qsizetype longest = -1;
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = drives->itemData(i).toString();
        const bool holds = root == "/" || path == root || path.startsWith(root + "/");
        if (holds && root.size() > longest) {
            best = i;
            longest = root.size();
        }
    }
    return best;
}

} // namespace

OpenEntityWindow::OpenEntityWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages) {
    setWindowTitle("Retrieve/Delete Data File");
    buildLayout();

    // Loading: the lists show the work directory; the caption says what OK does.
    fillDirectoryList();
    fillDriveList();
    setWindowTitle(state_.accessMode == 1 ? "Delete Data File" : "Select Data File to Process");
    centreOnScreen(this);
}

void OpenEntityWindow::buildLayout() {
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    directories_ = new QListWidget;
    directories_->setObjectName("directoryList");
    directories_->setMinimumWidth(220);
    auto* directoryFrame = new QGroupBox("Directories");
    (new QVBoxLayout(directoryFrame))->addWidget(directories_);

    drives_ = new QComboBox;
    drives_->setObjectName("driveList");
    auto* driveFrame = new QGroupBox("Disk Address");
    (new QVBoxLayout(driveFrame))->addWidget(drives_);

    // The heading keeps the window's font: in it the blanks bring "Name" near
    // the titles' column of the fixed-pitch lines.
    auto* heading = new QLabel("Code            Name");
    heading->setIndent(4);
    entities_ = new QListWidget;
    entities_->setObjectName("entityList");
    entities_->setFont(fixed);
    entities_->setUniformItemSizes(true);
    const int lineWidth = QFontMetrics(fixed).horizontalAdvance(QString(72, 'M'));
    entities_->setMinimumWidth(lineWidth + entities_->verticalScrollBar()->sizeHint().width());
    entities_->setMinimumHeight(QFontMetrics(fixed).lineSpacing() * 12);
    auto* entityFrame = new QGroupBox("Select Entity from List Below");
    auto* entityLayout = new QVBoxLayout(entityFrame);
    entityLayout->addWidget(heading);
    entityLayout->addWidget(entities_);

    code_ = new QLineEdit;
    code_->setObjectName("entityCode");
    code_->setMaxLength(10);
    password_ = new QLineEdit;
    password_->setObjectName("password");
    password_->setMaxLength(6);
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet("lineedit-password-character: 35"); // shown as "#"
    const int boxWidth = code_->fontMetrics().horizontalAdvance(QString(14, 'W'));
    code_->setFixedWidth(boxWidth);
    password_->setFixedWidth(boxWidth);
    auto* form = new QFormLayout;
    form->addRow("&Entity Code", code_);
    form->addRow("&Password", password_);

    ok_ = new QPushButton("OK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("&Cancel");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();

    auto* entry = new QHBoxLayout;
    entry->addLayout(form);
    entry->addStretch();
    entry->addLayout(buttons);

    auto* left = new QVBoxLayout;
    left->addWidget(directoryFrame, 1);
    left->addWidget(driveFrame);
    auto* right = new QVBoxLayout;
    right->addWidget(entityFrame, 1);
    right->addLayout(entry);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    setTabOrder(code_, password_);
    setTabOrder(password_, ok_);
    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, entities_);
    setTabOrder(entities_, directories_);
    setTabOrder(directories_, drives_);

    // Enter in the code or the password goes to OK.
    EntryFilter::install(code_, KeyFilterMode::Text, ok_);
    EntryFilter::install(password_, KeyFilterMode::Text, ok_);

    connect(ok_, &QPushButton::clicked, this, &OpenEntityWindow::onOk);
    connect(cancel_, &QPushButton::clicked, this, &OpenEntityWindow::onCancel);
    connect(entities_, &QListWidget::itemClicked, this, &OpenEntityWindow::onEntityClicked);
    connect(entities_, &QListWidget::currentRowChanged, this,
            &OpenEntityWindow::onEntityRowChanged);
    connect(entities_, &QListWidget::itemDoubleClicked, this,
            &OpenEntityWindow::onEntityDoubleClicked);
    connect(directories_, &QListWidget::itemDoubleClicked, this,
            &OpenEntityWindow::onDirectoryDoubleClicked);
    connect(drives_, &QComboBox::activated, this, &OpenEntityWindow::onDriveChosen);
}

void OpenEntityWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    // Becoming active: an empty code box and a fresh list.
    code_->clear();
    fillEntityList();
    code_->setFocus();
}

QString OpenEntityWindow::currentDirectory() const {
    QString dir = fromPath(state_.settings.workDirectory);
    if (dir.isEmpty()) dir = QDir::currentPath();
    return QDir::cleanPath(QDir(dir).absolutePath());
}

std::string OpenEntityWindow::typedCode() const {
    return trim(toCp1252(code_->text()));
}

void OpenEntityWindow::fillEntityList() {
    std::vector<std::string> problems;
    {
        WaitCursor wait;
        filling_ = true;
        entities_->clear();
        entityCodes_.clear();
        const QString dir = currentDirectory();
        if (int error = folderError(dir); error != 0) {
            problems.push_back(entityListErrorText(error, toPath(dir)));
        } else {
            for (const EntityListEntry& entry : listEntities(toPath(dir))) {
                entities_->addItem(toQString(entityListLine(entry)));
                entityCodes_ << toQString(entry.code);
                if (entry.error != 0) problems.push_back(entry.errorText);
            }
        }
        if (entities_->count() > 0) entities_->setCurrentRow(0);
        const std::string wanted = trim(state_.commandLineEntity);
        if (!wanted.empty()) {
            const QString upper = toQString(upperAscii(wanted));
            if (int row = entityCodes_.indexOf(upper); row >= 0) {
                entities_->setCurrentRow(row);
                code_->setText(toQString(wanted));
            }
        }
        filling_ = false;
    }
    for (const std::string& text : problems) messages_.message(MessageKind::Error, text);
}

void OpenEntityWindow::fillDirectoryList() {
    const QString current = currentDirectory();
    const QStyle* style = this->style();
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style->standardIcon(QStyle::SP_DirClosedIcon);
    directories_->clear();

    // The open folders from the root down to the current one, then its folders.
    QStringList parts = current.split('/', Qt::SkipEmptyParts);
    QString path = "/";
    auto add = [&](const QString& text, const QString& itemPath, int depth, const QIcon& icon) {
        auto* item = new QListWidgetItem(icon, QString(depth * 2, ' ') + text, directories_);
        item->setData(kPathRole, itemPath);
        return item;
    };
    QListWidgetItem* currentItem = add("/", "/", 0, open);
    int depth = 0;
    for (const QString& part : parts) {
        path = path == "/" ? "/" + part : path + "/" + part;
        currentItem = add(part, path, ++depth, open);
    }
    const QStringList children =
        QDir(current).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children)
        add(child, current == "/" ? "/" + child : current + "/" + child, depth + 1, closed);
    directories_->setCurrentItem(currentItem);
}

void OpenEntityWindow::fillDriveList() {
    QSignalBlocker block(drives_);
    drives_->clear();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        QString text = volume.rootPath();
        if (!volume.name().isEmpty()) text += "  [" + volume.name() + "]";
        drives_->addItem(text, volume.rootPath());
    }
    drives_->setCurrentIndex(driveHolding(drives_, currentDirectory()));
}

void OpenEntityWindow::useDirectory(const QString& path) {
    // The work directory for the rest of this run; the profile keeps its own.
    state_.settings.workDirectory = toPath(path);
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
    const QString target =
        driveHolding(drives_, current) == index ? current : drives_->itemData(index).toString();
    if (int error = folderError(target); error != 0) {
        messages_.message(MessageKind::Error, fileErrorTextDrive(error));
        fillDriveList();
        return;
    }
    useDirectory(target);
}

void OpenEntityWindow::onEntityClicked(QListWidgetItem* item) {
    const int row = entities_->row(item);
    if (row >= 0 && row < entityCodes_.size()) code_->setText(entityCodes_[row]);
}

void OpenEntityWindow::onEntityRowChanged(int row) {
    if (!filling_ && row >= 0 && row < entityCodes_.size()) code_->setText(entityCodes_[row]);
}

void OpenEntityWindow::onEntityDoubleClicked(QListWidgetItem* item) {
    onEntityClicked(item);
    onOk();
}

void OpenEntityWindow::onOk() {
    confirmEntityChoice();
}

bool OpenEntityWindow::openHighlightedDirectory() {
    QListWidgetItem* item = directories_->currentItem();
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
    const std::string password = toCp1252(password_->text());
    Entity& entity = state_.entity;
    // Another entity still open is released before its names are replaced.
    if (entity.entityOpen) {
        if (Status s = entity.releaseEntity(); !s) messages_.message(MessageKind::Error, s.message);
    }

    if (state_.accessMode == 1) {
        Status s = deleteEntity(entity, code, password, messages_);
        if (!s) {
            if (s.message == kWrongPasswordMessage) password_->setFocus();
            return;
        }
        code_->clear();
        password_->clear();
        entity.entityCode.clear();
        onCancel();
        return;
    }

    Status s = openEntityForWork(entity, code, password, messages_);
    if (!s) {
        if (s.message == kWrongPasswordMessage) password_->setFocus();
        return;
    }
    accept();
}

void OpenEntityWindow::onCancel() {
    reject();
}

void OpenEntityWindow::reject() {
    state_.accessMode = 0;
    entities_->clear();
    entityCodes_.clear();
    QDialog::reject();
}

void OpenEntityWindow::done(int result) {
    state_.commandLineEntity.clear();
    QDialog::done(result);
}

} // namespace vardelin::ui
