/*
 * Sends a prepared report to a text file: it checks that the report has a text line width, lets
 * the user choose the file, then runs the progress window that writes it and closes the report.
 */
#include "ui/reports/report_outputs.h"

#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "ui/common/messages.h"
#include "ui/reports/text_file_chooser.h"
#include "ui/reports/text_file_progress_window.h"

namespace vardelin::ui {

void writeReportTextFile(AppState& state, Messages& messages, PageBuffer& buffer, QWidget* parent) {
    // A report whose text line width is below 1 cannot go to a text file, so the chooser is never
    // shown for it.
    if (reportLineWidth(buffer.reportNo) < 1) {
        messages.message(MessageKind::Information, kReportNotAvailable);
        buffer.lineWidth = -1;
        return;
    }
    TextFileChooser chooser(state, messages, parent);
    if (chooser.exec() != QDialog::Accepted) {
        buffer.lineWidth = -1;
        return;
    }
    TextFileProgressWindow progress(messages, buffer, chooser.chosenPath(), parent);
    progress.exec();
}

} // namespace vardelin::ui
