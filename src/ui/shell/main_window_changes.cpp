// The main window's items that move the entity through time and change many
// assets at once; after each the details show the new year dates and total.
#include "ui/changes/change_class_window.h"
#include "ui/changes/change_method_window.h"
#include "ui/changes/commencement_window.h"
#include "ui/changes/new_period_window.h"
#include "ui/changes/new_year_window.h"
#include "ui/changes/reposition_window.h"
#include "ui/shell/main_window.h"
#include "ui_main_window.h"

#include <type_traits>

namespace vardelin::ui {

void MainWindow::connectChangeWindows() {
    auto opens = [this](QAction* item, bool needsAssets, auto window) {
        connect(item, &QAction::triggered, this, [this, needsAssets, window] {
            if (needsAssets && !assetsInRegister()) return;
            using Window = typename decltype(window)::type;
            Window opened(state_, messages_, this);
            opened.exec();
            showDetails();
        });
    };
    opens(form_->newYear, true, std::type_identity<NewYearWindow>{});
    opens(form_->newMonth, true, std::type_identity<NewPeriodWindow>{});
    opens(form_->changeCommencementDate, false, std::type_identity<CommencementWindow>{});
    opens(form_->changeMethod, false, std::type_identity<ChangeMethodWindow>{});
    opens(form_->changeLedgerDetails, false, std::type_identity<RepositionWindow>{});
    opens(form_->changeClassification, false, std::type_identity<ChangeClassWindow>{});
}

} // namespace vardelin::ui
