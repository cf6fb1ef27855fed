#include "ui/common/form_snapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace vardelin::ui {
namespace {

// The value a field shows the user; none for widgets that are not entries.
QVariant entryValue(const QWidget* w) {
    if (auto* line = qobject_cast<const QLineEdit*>(w)) {
        // A combo box's own line edit is read through the combo box.
        if (qobject_cast<const QComboBox*>(line->parentWidget())) return {};
        return line->text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (auto* list = qobject_cast<const QComboBox*>(w))
        return list->isEditable() ? QVariant(list->currentText()) : QVariant(list->currentIndex());
    return {};
}

} // namespace

FormSnapshot FormSnapshot::take(const QWidget* root, const QWidget* except) {
    FormSnapshot snapshot;
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        if (except && (w == except || except->isAncestorOf(w))) continue;
        if (QVariant value = entryValue(w); value.isValid())
            snapshot.values_.append({QPointer<const QWidget>(w), value});
    }
    return snapshot;
}

bool FormSnapshot::changed() const {
    for (const auto& [widget, value] : values_)
        if (widget && entryValue(widget) != value) return true;
    return false;
}

} // namespace vardelin::ui
