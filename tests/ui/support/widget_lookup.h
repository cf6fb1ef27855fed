#pragma once
// Finds a window's widget by its object name. A missing name is a fault in the
// test or in the form, so it stops the test program at once with the name
// rather than letting the test go on with a null pointer.
#include <QWidget>
#include <QtGlobal>

namespace vardelin::ui::test {

template <class T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no widget named %s", name);
    return found;
}

} // namespace vardelin::ui::test
