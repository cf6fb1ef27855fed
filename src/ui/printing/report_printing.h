#pragma once
// A prepared report on the printer: the print dialog, then the pages with a
// progress window that can cancel.
class QWidget;

namespace vardelin {
class PageBuffer;
} // namespace vardelin

namespace vardelin::ui {

struct AppState;
class Messages;

void printReport(AppState& state, Messages& messages, PageBuffer& buffer, QWidget* parent);

} // namespace vardelin::ui
