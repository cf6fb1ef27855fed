/*
 * Runs a given check when a field loses focus and puts the focus back on the field when the check
 * fails.
 */
#include "ui/common/field_leave.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vardelin::ui {

FieldLeave::FieldLeave(QWidget* field, std::function<bool()> check)
    : QObject(field), check_(std::move(check)) {}

FieldLeave* FieldLeave::install(QWidget* field, std::function<bool()> check) {
    auto* leave = new FieldLeave(field, std::move(check));
    field->installEventFilter(leave);
    return leave;
}

bool FieldLeave::eventFilter(QObject* watched, QEvent* event) {
    // checking_ stops a focus loss raised during the check from running it again.
    if (event->type() != QEvent::FocusOut || checking_) return false;
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    QPointer<QWidget> field = qobject_cast<QWidget*>(watched);
    if (!field || !field->isVisible()) return false;
    checking_ = true;
    bool ok = check_();
    checking_ = false;
    // The refocus is queued, so it happens after the focus change under way ends; a field deleted
    // meanwhile is skipped.
    if (!ok && field)
        QTimer::singleShot(0, field, [field] {
            if (field) field->setFocus(Qt::OtherFocusReason);
        });
    return false;
}

} // namespace vardelin::ui
