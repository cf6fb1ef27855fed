/*
 * Keeps each window's last geometry for this run in a static hash keyed by object name.
 * placeAsBefore restores a kept geometry or centres the window, then installs a PlaceKeeper, which
 * stores the geometry again whenever the window is hidden.
 */
#include "ui/common/window_placement.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>

namespace vardelin::ui {
namespace {

// Where each window was left, for this run only.
QHash<QString, QByteArray>& leftPlaces() {
    static QHash<QString, QByteArray> places;
    return places;
}

// Notes the window's size and place whenever it is hidden (closed).
class PlaceKeeper : public QObject {
public:
    // Parented to the window, so the keeper is deleted with it. Each call to placeAsBefore adds
    // another keeper.
    explicit PlaceKeeper(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide)
            leftPlaces().insert(window_->objectName(), window_->saveGeometry());
        // Returns false, so the hide event still reaches the window.
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Sizing first makes frameGeometry reflect the laid-out size before it is centred.
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void placeAsBefore(QWidget* window) {
    const auto left = leftPlaces().constFind(window->objectName());
    // Geometry that restoreGeometry refuses falls back to centring, just like a window opened for
    // the first time.
    if (left == leftPlaces().constEnd() || !window->restoreGeometry(*left)) centreOnScreen(window);
    window->installEventFilter(new PlaceKeeper(window));
}

} // namespace vardelin::ui
