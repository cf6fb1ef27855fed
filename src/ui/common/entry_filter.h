#pragma once
// Entry fields filter their keys as text, whole numbers, decimals or dates: a
// refused key beeps and is swallowed; Enter moves to the field's next control.
#include "foundation/key_filter.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace vardelin::ui {

class EntryFilter : public QObject {
    Q_OBJECT
public:
    // Installs the filter on `field`. Enter moves the focus to `next`, or to the
    // next control in the tab order when there is none.
    static EntryFilter* install(QWidget* field, KeyFilterMode mode, QWidget* next = nullptr);
    void setNext(QWidget* next) { next_ = next; }
    // The Vista Enter option: Enter becomes a Tab keystroke everywhere, so it
    // follows the tab order rather than a field's named next control.
    static void setEnterActsAsTab(bool on) { enterActsAsTab_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EntryFilter(QWidget* field, KeyFilterMode mode, QWidget* next);
    static inline bool enterActsAsTab_ = false;
    KeyFilterMode mode_;
    QPointer<QWidget> next_;
};

} // namespace vardelin::ui
