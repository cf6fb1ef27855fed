#include "ui/settings/data_directory_window.h"

#include "foundation/file_errors.h"
#include "ui/common/app_state.h"
#include "ui/common/folder_lists.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_data_directory_window.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace vardelin::ui {

namespace {

// A path names no folder at all (the lists cannot take it), rather than a
// folder that cannot be read.
bool isInvalidPath(int error) {
    return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == EINVAL;
}

} // namespace

DataDirectoryWindow::DataDirectoryWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::DataDirectoryWindow>()) {
    form_->setupUi(this);
    folders_ = new FolderLists(form_->drives, form_->directories, messages_, this);
    connect(folders_, &FolderLists::directoryChanged, form_->currentDirectory, &QLabel::setText);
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

QString DataDirectoryWindow::currentDirectory() const {
    return form_->currentDirectory->text();
}

void DataDirectoryWindow::selectDirectory(const QString& path) {
    folders_->selectDirectory(path);
}

void DataDirectoryWindow::onOk() {
    // Paths are the file system's bytes, not data-file text.
    const QByteArray folder = QFile::encodeName(form_->currentDirectory->text());
    if (Status s = setWorkDirectory(state_.profile, folder.toStdString()); !s) {
        showFailure(messages_, MessageKind::Error, std::move(s));
        return;
    }
    accept();
}

} // namespace vardelin::ui
