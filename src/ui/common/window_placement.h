#pragma once
// Every window is centred on the screen when it loads.
class QWidget;

namespace vardelin::ui {

void centreOnScreen(QWidget* window);

} // namespace vardelin::ui
