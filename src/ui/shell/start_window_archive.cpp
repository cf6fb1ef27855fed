// The start window's "&Restore Entity": the archive window in restore mode,
// then the restored entity in the main window.
#include "ui/backup/archive_window.h"
#include "ui/shell/start_window.h"

namespace vardelin::ui {

void StartWindow::onRestoreEntity() {
    releaseOpenEntity();
    ArchiveWindow window(state_, messages_, ArchiveWindow::Mode::Restore, this);
    if (window.exec() == QDialog::Accepted) showEntity();
}

} // namespace vardelin::ui
