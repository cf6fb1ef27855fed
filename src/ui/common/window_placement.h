#pragma once
// Every window is centred on the screen when it loads.
#include <QApplication>
#include <QWidget>

namespace vardelin::ui {

void centreOnScreen(QWidget* window);

// A window opened again in the same run comes back at the size and place it
// was left; the first time it is centred. Windows are told apart by their
// object name.
void placeAsBefore(QWidget* window);

// Whether a window of this class is open (shown) anywhere in the program.
template <class Window> bool isWindowOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Window*>(w) && w->isVisible()) return true;
    return false;
}

} // namespace vardelin::ui
