#pragma once
// Long work (a report pulled line by line) lets the windows take clicks now
// and then, so a Cancel takes effect, without processing events at every step.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace vardelin::ui {

inline std::function<void()> eventPump(int everyMilliseconds = 50) {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock, everyMilliseconds] {
        if (clock->elapsed() < everyMilliseconds) return;
        QCoreApplication::processEvents();
        clock->restart();
    };
}

} // namespace vardelin::ui
