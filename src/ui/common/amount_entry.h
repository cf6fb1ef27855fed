#pragma once
// Amount fields: what is stored while typing, and the check on leaving and
// on Accept that the text is wholly a number.
#include <QString>

#include <optional>

class QLineEdit;

namespace vardelin::ui {

class Messages;

// The value of an amount field's text: a blank field is 0; text that is not
// a number has none.
std::optional<double> amountOf(const QString& text);

// False, after the warning "Invalid amount", when the field's text is not
// blank and not wholly a number.
bool checkAmountField(QLineEdit* field, Messages& messages);

} // namespace vardelin::ui
