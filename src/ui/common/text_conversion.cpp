/*
 * Converts between Windows-1252 byte strings and QString by passing through UTF-8 with the
 * foundation converters.
 */
#include "ui/common/text_conversion.h"

#include "foundation/cp1252.h"

namespace vardelin::ui {

QString toQString(std::string_view cp1252) {
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

std::string toCp1252(const QString& text) {
    return utf8ToCp1252(text.toStdString());
}

} // namespace vardelin::ui
