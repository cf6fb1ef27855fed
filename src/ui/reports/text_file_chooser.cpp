/*
 * A save dialog for a report's text file, using Qt's own widgets. It starts in the folder from
 * `textFileStartFolder` with REPORT.TXT selected. OK stays disabled while the typed name is
 * shorter than `kShortestOutputName`. `accept` enters folders, beeps at short names and asks
 * before replacing an existing file. It then stores the full path in `chosen_` in the file-system
 * encoding and closes.
 */
#include "ui/reports/text_file_chooser.h"

#include "reports/text_report_writer.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/window_placement.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vardelin::ui {
namespace {

constexpr const char* kHeading = "This option lets you export your report to a Text (or ASCII) "
                                 "file of your choice. You can then pick that file up in any "
                                 "other application.";

// Finds Qt's name box by its object name; the result is nullptr when it is absent, and every
// caller checks for that.
QLineEdit* nameBox(const QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QPushButton* okButton(const QFileDialog* dialog) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // The button box's Save button, or nullptr when either is absent.
    return box ? box->button(QDialogButtonBox::Save) : nullptr;
}

} // namespace

TextFileChooser::TextFileChooser(AppState& state, Messages& messages, QWidget* parent)
    : QFileDialog(parent), messages_(messages) {
    // Qt's own dialog, so that the checks of OK below run on every platform.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontConfirmOverwrite); // asked below, in the program's words
    setWindowTitle(QStringLiteral("Select ASCII (Text) Output File"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("Text files (*.TXT *.txt)"));
    setLabelText(QFileDialog::FileName, QStringLiteral("&Output Report to :"));
    // The dialog shows this label as it is written, without a mnemonic.
    setLabelText(QFileDialog::LookIn, QStringLiteral("Directories:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Cancel"));
    // The heading goes in a new row spanning every column below the existing grid; it is left out
    // if the layout is not a grid.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        auto* heading = new QLabel(QString::fromLatin1(kHeading), this);
        heading->setWordWrap(true);
        grid->addWidget(heading, grid->rowCount(), 0, 1, grid->columnCount());
    }

    // The start folder is worked out from the work directory and program folder settings.
    const std::string folder =
        textFileStartFolder(state.settings.workDirectory, state.settings.programFolder, messages_);
    setDirectory(QFile::decodeName(folder.c_str()));
    selectFile(QStringLiteral("REPORT.TXT"));
    // After the dialog's own handler, which enables OK for any name.
    if (QLineEdit* name = nameBox(this))
        connect(name, &QLineEdit::textChanged, this, &TextFileChooser::onNameChanged);
    // Called once so that the starting name's state is applied before any typing.
    onNameChanged();
    centreOnScreen(this);
}

QString TextFileChooser::typedName() const {
    const QLineEdit* name = nameBox(this);
    return name ? name->text().trimmed() : QString();
}

void TextFileChooser::onNameChanged() {
    if (QPushButton* ok = okButton(this))
        if (typedName().size() < kShortestOutputName) ok->setEnabled(false);
}

void TextFileChooser::accept() {
    const QStringList files = selectedFiles();
    // The first selection, or an empty path when there is none.
    const QFileInfo chosen(files.isEmpty() ? QString() : files.first());
    // A folder typed or picked is entered, as the dialog always does.
    if (files.isEmpty() || chosen.isDir()) {
        QFileDialog::accept();
        return;
    }
    // The name is trimmed, so leading and trailing spaces are not part of the saved path.
    const QString name = chosen.fileName().trimmed();
    if (name.size() < kShortestOutputName) {
        messages_.beep();
        return;
    }
    const QString path = chosen.absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(path)) {
        // Whatever the answer, the focus goes back to the name box; No keeps the dialog open.
        const bool replace = messages_.askYesNo(MessageKind::Warning, kOutputFileExists, true);
        if (QLineEdit* box = nameBox(this)) box->setFocus();
        if (!replace) return;
    }
    // The path is encoded with the file-system encoding for later file opening.
    chosen_ = QFile::encodeName(path).toStdString();
    // Skips `QFileDialog::accept`, so the dialog runs none of its own checks on the file.
    QDialog::accept();
}

} // namespace vardelin::ui
