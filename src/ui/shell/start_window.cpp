#include "shell/start_window.h"

#include "common/messages.h"
#include "shell/app_state.h"

#include <QApplication>

namespace vardelin::ui {

int runStartWindow(AppState& state, Messages&) {
    state.initialise();
    return 0;
}

} // namespace vardelin::ui
