#pragma once
// Finds a window's widget by its object name, or its menu item by caption. A missing name is a
// fault in the test or in the form, so it stops the test program at once with the name rather than
// letting the test go on with a null pointer.
#include <QAction>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

namespace vardelin::ui::test {

template <class T> T* child(QWidget* window, const char* name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no widget named %s", name);
    return found;
}

// The window's menu or toolbar item with this caption; fails the test when
// there is none.
inline QAction* item(QWidget* window, const QString& caption) {
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == caption) return a;
    QTest::qFail(qPrintable(caption), __FILE__, __LINE__);
    return nullptr;
}

} // namespace vardelin::ui::test
