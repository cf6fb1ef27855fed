#include "common/entry_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace vardelin::ui {

EntryFilter::EntryFilter(QWidget* field, KeyFilterMode mode, QWidget* next)
    : QObject(field), mode_(mode), next_(next) {}

EntryFilter* EntryFilter::install(QWidget* field, KeyFilterMode mode, QWidget* next) {
    auto* filter = new EntryFilter(field, mode, next);
    field->installEventFilter(filter);
    return filter;
}

bool EntryFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts and movement keys are not typing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    int code = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        code = 13;
    else if (key->key() == Qt::Key_Backspace)
        code = 8;
    else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    else if (!key->text().isEmpty() && key->text().at(0).isPrint())
        code = key->text().at(0).unicode();
    else
        return false;

    switch (filterEntryKey(code, mode_)) {
    case KeyFilterResult::Pass:
        return false;
    case KeyFilterResult::Rejected:
        QApplication::beep();
        return true;
    case KeyFilterResult::NextField: {
        auto* field = qobject_cast<QWidget*>(watched);
        if (!enterActsAsTab_ && next_ && next_->isEnabled() && next_->isVisible()) {
            next_->setFocus(Qt::TabFocusReason);
        } else if (field) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(field, &tab);
        }
        return true;
    }
    }
    return false;
}

} // namespace vardelin::ui
