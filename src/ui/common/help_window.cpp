#include "common/help_window.h"

namespace vardelin::ui {

void showHelp(const AppState&, QWidget*, int) {}

} // namespace vardelin::ui
