#include "engine/cpi_window.h"

namespace vardelin::ui {

CpiWindow::CpiWindow(AppState&, Messages&, QWidget* parent) : QDialog(parent) {}

} // namespace vardelin::ui
