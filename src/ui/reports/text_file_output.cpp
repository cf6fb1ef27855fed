#include "reports/report_outputs.h"

#include "common/messages.h"

namespace vardelin::ui {

// The text file output is still to come.
void writeReportTextFile(AppState&, Messages& messages, PageBuffer&, QWidget*) {
    messages.message(MessageKind::Information, "Text files are not available yet.");
}

} // namespace vardelin::ui
