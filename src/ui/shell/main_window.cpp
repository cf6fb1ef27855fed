#include "shell/main_window.h"

namespace vardelin::ui {

MainWindow::MainWindow(AppState&, Messages&, QWidget* parent) : QDialog(parent) {}

} // namespace vardelin::ui
