/*
 * Constructs the open-entity dialog as a plain QDialog under the given parent.
 */
#include "shell/open_entity_window.h"

namespace vardelin::ui {

OpenEntityWindow::OpenEntityWindow(AppState&, Messages&, QWidget* parent) : QDialog(parent) {}

} // namespace vardelin::ui
