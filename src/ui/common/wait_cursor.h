#pragma once
// The hourglass while file work runs, restored on every way out of the scope.
#include <QApplication>
#include <QCursor>

namespace vardelin::ui {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vardelin::ui
