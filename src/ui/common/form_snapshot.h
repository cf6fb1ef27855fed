#pragma once
// What a window's entry fields held when its data was loaded, so that
// leaving it can tell whether anything was typed since: the texts of line
// edits, the state of check boxes and the choice of lists.
#include <QList>
#include <QPointer>
#include <QVariant>

class QWidget;

namespace vardelin::ui {

class FormSnapshot {
public:
    FormSnapshot() = default;
    // The fields under `root` as they are now, but for `except` and what
    // it holds (a box that only chooses what is loaded).
    static FormSnapshot take(const QWidget* root, const QWidget* except = nullptr);
    // Whether any field differs now from what the snapshot holds.
    bool changed() const;

private:
    QList<QPair<QPointer<const QWidget>, QVariant>> values_;
};

} // namespace vardelin::ui
