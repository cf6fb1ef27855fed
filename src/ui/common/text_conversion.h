#pragma once
// Data files hold Windows-1252 bytes; Qt holds Unicode. Every text crosses here.
#include <QString>

#include <string>
#include <string_view>

namespace vardelin::ui {

QString toQString(std::string_view cp1252);
// Characters with no Windows-1252 form become "?".
std::string toCp1252(const QString& text);

} // namespace vardelin::ui
