#include "common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vardelin::ui {

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace vardelin::ui
