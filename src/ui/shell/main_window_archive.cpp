// The main window's items that copy the entity elsewhere: backup (also the
// toolbar's "Save"), duplicate and rename.
#include "ui/backup/archive_window.h"
#include "ui/backup/duplicate_window.h"
#include "ui/shell/main_window.h"
#include "ui_main_window.h"

namespace vardelin::ui {

void MainWindow::connectArchiveWindows() {
    auto backup = [this] {
        ArchiveWindow window(state_, messages_, ArchiveWindow::Mode::Backup, this);
        window.exec();
    };
    connect(form_->backupEntity, &QAction::triggered, this, backup);
    connect(form_->saveTool, &QAction::triggered, this, backup);
    const std::pair<QAction*, DuplicateWindow::Mode> copies[] = {
        {form_->duplicateEntity, DuplicateWindow::Mode::Duplicate},
        {form_->renameEntity, DuplicateWindow::Mode::Rename}};
    for (const auto& [action, mode] : copies)
        connect(action, &QAction::triggered, this, [this, mode] {
            DuplicateWindow window(state_, messages_, mode, this);
            window.exec();
            showDetails(); // a renamed entity shows its new code and title
        });
}

void MainWindow::disableArchiveItems() {
    for (QAction* item :
         {form_->backupEntity, form_->saveTool, form_->duplicateEntity, form_->renameEntity})
        item->setEnabled(false);
}

} // namespace vardelin::ui
