// The main window's items that move asset data in and out of the register;
// after an import the details show the new total.
#include "interchange/import.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/interchange/export_window.h"
#include "ui/interchange/import_window.h"
#include "ui/shell/main_window.h"
#include "ui_main_window.h"

namespace vardelin::ui {

void MainWindow::connectInterchangeWindows() {
    connect(form_->exportData, &QAction::triggered, this, [this] {
        if (!assetsInRegister()) return;
        ExportWindow window(state_, messages_, this);
        window.exec();
        showDetails();
    });
    connect(form_->importAssets, &QAction::triggered, this, [this] {
        // Meant for a new register: appending to one in use is asked first.
        const int count = state_.entity.control.recordCount;
        if (count > 0 &&
            !messages_.askYesNo(MessageKind::Warning, existingAssetsQuestion(count), false))
            return;
        ImportWindow window(state_, messages_, this);
        connect(&window, &ImportWindow::assetCountChanged, this, [this] { showDetails(); });
        window.exec();
        showDetails();
    });
}

} // namespace vardelin::ui
