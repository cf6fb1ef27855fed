#include "ui/common/entry_filter.h"

#include "ui/common/text_conversion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace vardelin::ui {
namespace {

// Text that reaches a field past its keys (Alt with a letter, a paste, a
// drop) is held to the same rule as typing: what the mode's keys could not
// give is refused whole.
class EntryValidator : public QValidator {
public:
    EntryValidator(KeyFilterMode mode, QObject* parent) : QValidator(parent), mode_(mode) {}
    State validate(QString& input, int& pos) const override {
        std::string text = toCp1252(input);
        if (!acceptEntryText(text, mode_)) return Invalid;
        if (const QString kept = toQString(text); kept != input) {
            pos = std::max<int>(0, pos - static_cast<int>(input.size() - kept.size()));
            input = kept;
        }
        // Partly typed numbers ("-", ".") and dates pass here, so that Enter
        // and the field's signals work as without a validator; leaving the
        // field or Accept judges the whole.
        return Acceptable;
    }

private:
    KeyFilterMode mode_;
};

} // namespace

EntryFilter::EntryFilter(QWidget* field, KeyFilterMode mode, QWidget* next)
    : QObject(field), mode_(mode), next_(next) {}

EntryFilter* EntryFilter::install(QWidget* field, KeyFilterMode mode, QWidget* next) {
    auto* filter = new EntryFilter(field, mode, next);
    field->installEventFilter(filter);
    if (auto* line = qobject_cast<QLineEdit*>(field); line && mode != KeyFilterMode::Text)
        line->setValidator(new EntryValidator(mode, line));
    return filter;
}

bool EntryFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts and movement keys are not typing. An Alt letter that is no
    // shortcut would still type its letter: the validator refuses it.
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
