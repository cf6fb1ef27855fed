/*
 * Constructs the entity window as a plain dialog under the given parent.
 */
#include "shell/entity_window.h"

namespace vardelin::ui {

EntityWindow::EntityWindow(AppState&, Messages&, QWidget* parent) : QDialog(parent) {}

} // namespace vardelin::ui
