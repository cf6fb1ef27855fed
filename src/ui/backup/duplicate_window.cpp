/*
 * A dialog that renames or duplicates the open entity under a new code and title. It shows the
 * current code upper-cased and prefills the new title with the current one. On OK, the chosen
 * operation runs inside a WriteScope whose finish result decides acceptance. On failure it reports
 * the error and keeps the window open for another try.
 */
#include "ui/backup/duplicate_window.h"

#include "backup/entity_copies.h"
#include "foundation/text.h"
#include "store/transaction.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_duplicate_window.h"

namespace vardelin::ui {

DuplicateWindow::DuplicateWindow(AppState& state, Messages& messages, Mode mode, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), mode_(mode),
      form_(std::make_unique<::Ui::DuplicateWindow>()) {
    form_->setupUi(this);
    const bool renaming = mode_ == Mode::Rename;
    setWindowTitle(renaming ? "Rename Entity" : "Duplicate Entity");
    form_->newFrame->setTitle(renaming ? "Recoded Entity Details" : "Duplicate Entity Details");
    const QString title = toQString(state_.entity.control.registerTitle);
    form_->currentCode->setText(toQString(upperAscii(state_.entity.entityCode)));
    form_->currentTitle->setText(title);
    // The new title starts as the current one, so often only the code needs typing.
    form_->newTitle->setText(title);

    EntryFilter::install(form_->newCode, KeyFilterMode::Text, form_->newTitle);
    EntryFilter::install(form_->newTitle, KeyFilterMode::Text, form_->okButton);
    connect(form_->okButton, &QPushButton::clicked, this, &DuplicateWindow::onOk);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    form_->newCode->setFocus();
}

DuplicateWindow::~DuplicateWindow() = default;

void DuplicateWindow::onOk() {
    // The code is trimmed, so " abc " is taken as "abc".
    const std::string code = trim(toCp1252(form_->newCode->text()));
    // Double quotes cannot be kept in the control file.
    const std::string title = quoteSafe(toCp1252(form_->newTitle->text()));
    Status done;
    {
        WaitCursor wait;
        WriteScope scope(state_.entity);
        // The operation's status is handed to finish, and finish's result is what gets accepted or
        // shown.
        done = scope.finish(mode_ == Mode::Rename ? renameEntity(state_.entity, code, title)
                                                  : duplicateEntity(state_.entity, code, title));
    }
    if (done) {
        accept();
        return;
    }
    showFailure(messages_, MessageKind::Error, done);
    // A code equal to the current one ignoring case is cleared, so "abc" typed for entity "ABC" is
    // emptied for a fresh entry.
    if (equalsIgnoreCase(code, state_.entity.entityCode)) form_->newCode->clear();
    form_->newCode->setFocus();
}

} // namespace vardelin::ui
