/*
 * Prepares the report under a wait cursor. For a sorted run that is not Journals, the busy panel
 * is shown during preparation. A failed preparation is shown unless it was cancelled, and an empty
 * report gives only a message. Otherwise the buffer goes to the display window, the printer or a
 * text file.
 */
#include "ui/reports/report_outputs.h"

#include "ui/printing/report_printing.h"

#include "reports/text_report_writer.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/wait_cursor.h"
#include "ui/reports/display_window.h"
#include "ui/reports/prepared_report.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace vardelin::ui {

void produceReport(ReportOutput output, AppState& state, Messages& messages, Entity& entity,
                   ReportNo reportNo, const ReportOptions& options, QWidget* parent,
                   QWidget* busyPanel) {
    PreparedReport report(entity, messages, reportNo, options, state.search);
    bool empty = false;
    {
        // The scope ends before any output, so the wait cursor is gone while the output windows
        // are open.
        WaitCursor wait;
        // Journals never shows the busy panel, whatever its sort option; the questions panel hides
        // the sort list for that report.
        const bool sorted = options.reportSortOption > kSortNone && reportNo != ReportNo::Journals;
        if (busyPanel && sorted) {
            busyPanel->show();
            // Lets the panel paint before `prepare` blocks the event loop.
            QApplication::processEvents();
        }
        Status s = report.prepare();
        if (busyPanel) busyPanel->hide();
        if (!s) {
            // A cancelled preparation ends silently.
            if (s.error != errors::cancelled)
                showFailure(messages, MessageKind::Warning, std::move(s));
            return;
        }
        empty = reportIsEmpty(report.buffer(), messages);
    }
    // No window, page or file for a report without a line.
    if (empty) {
        messages.message(MessageKind::Information, kNothingToReport);
        return;
    }
    switch (output) {
    case ReportOutput::Display: {
        DisplayWindow window(state, messages, report.buffer(), parent);
        window.exec();
        // After the display closes, its print request prints the same prepared buffer.
        if (window.printRequested()) printReport(state, messages, report.buffer(), parent);
        break;
    }
    case ReportOutput::Print:
        printReport(state, messages, report.buffer(), parent);
        break;
    case ReportOutput::TextFile:
        writeReportTextFile(state, messages, report.buffer(), parent);
        break;
    }
}

} // namespace vardelin::ui
