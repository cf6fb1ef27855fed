#pragma once
// Every window is centred on the screen when it loads.
class QWidget;

namespace vardelin::ui {

void centreOnScreen(QWidget* window);

// A window opened again in the same run comes back at the size and place it
// was left; the first time it is centred. Windows are told apart by their
// object name.
void placeAsBefore(QWidget* window);

} // namespace vardelin::ui
