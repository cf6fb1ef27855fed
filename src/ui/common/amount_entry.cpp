/*
 * Converts amount field text to a value and checks it, showing the warning through Messages.
 */
#include "ui/common/amount_entry.h"

#include "foundation/amounts.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"

#include <QLineEdit>

namespace vardelin::ui {

std::optional<double> amountOf(const QString& text) {
    // Text of only spaces also counts as blank.
    if (text.trimmed().isEmpty()) return 0.0;
    return enteredAmount(toCp1252(text));
}

bool checkAmountField(QLineEdit* field, Messages& messages) {
    if (isAmountText(toCp1252(field->text()))) return true;
    messages.message(MessageKind::Warning, kInvalidAmount);
    return false;
}

} // namespace vardelin::ui
