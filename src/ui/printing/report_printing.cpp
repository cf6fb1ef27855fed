#include "reports/report_outputs.h"

#include "common/messages.h"

namespace vardelin::ui {

// The printer output is still to come.
void printReport(AppState&, Messages& messages, PageBuffer&, QWidget*) {
    messages.message(MessageKind::Information, "Printing is not available yet.");
}

} // namespace vardelin::ui
