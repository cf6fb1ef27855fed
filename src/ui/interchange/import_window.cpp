/*
 * Picks an ASCII asset file and imports it into the open entity, reporting progress in a status
 * panel and, on success, how many assets were added and the register's new total. The import runs
 * inside a WriteScope whose finish gives the combined status of import and commit; on failure the
 * control is reread from storage. assetCountChanged is emitted after every import attempt,
 * whatever its outcome.
 */
#include "ui/interchange/import_window.h"

#include "interchange/import.h"
#include "store/transaction.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_import_window.h"

#include <QCoreApplication>

namespace vardelin::ui {

ImportWindow::ImportWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::ImportWindow>()) {
    form_->setupUi(this);
    form_->fileName->setText(fileNameText({}));
    form_->statusPanel->hide();
    form_->importedCount->hide();
    connect(form_->selectFileButton, &QPushButton::clicked, this, &ImportWindow::onSelectFile);
    connect(form_->importButton, &QPushButton::clicked, this, &ImportWindow::onImport);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    form_->selectFileButton->setFocus();
}

ImportWindow::~ImportWindow() = default;

void ImportWindow::onSelectFile() {
    // The dialog proposes the file chosen last, or the work directory when none has been chosen
    // yet.
    const QString proposed =
        fileName_.empty() ? toQString(state_.settings.workDirectory) : toQString(fileName_);
    const QString chosen =
        chooseFile(this, proposed, QStringLiteral("ASSETS (*.DAT *.dat);;All Files (*)"));
    if (chosen.isEmpty()) return; // cancelled: nothing changes
    fileName_ = toCp1252(chosen);
    form_->fileName->setText(fileNameText(chosen));
}

void ImportWindow::showStatus(const std::string& text) {
    form_->statusPanel->setText(toQString(text));
    form_->statusPanel->show();
    // Keep the window painted while a large file is read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ImportWindow::onImport() {
    // The previous count is hidden before a new attempt, so it never stands beside a later
    // failure.
    form_->importedCount->hide();
    ImportResult result;
    Status s;
    {
        WaitCursor wait;
        // The write scope and the wait cursor both end at the closing brace, before any failure is
        // shown.
        WriteScope scope(state_.entity);
        s = scope.finish(importAssets(
            state_.entity, {fileName_, form_->transferBalancing->isChecked()}, messages_,
            [this](const std::string& text) { showStatus(text); }, &result));
    }
    if (s.ok()) {
        form_->importedCount->setText(QStringLiteral("Assets Added: %1   Assets in Register: %2")
                                          .arg(result.imported)
                                          .arg(result.recordCount));
        form_->importedCount->show();
    } else {
        // The import's own failures have been shown; one of committing is shown here.
        showFailure(messages_, MessageKind::Error, s);
        form_->statusPanel->hide();
        // Everything written was rolled back: the count is the stored one again.
        showFailure(messages_, MessageKind::Error, state_.entity.GetControl());
    }
    // The signal also goes out after a failure, since the control was reread and its count may
    // differ from what the main window shows.
    emit assetCountChanged();
}

} // namespace vardelin::ui
