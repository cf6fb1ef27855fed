#pragma once
// The three outputs every report selection offers ("&Display", "&Print",
// "&File"): the report is prepared afresh with the run's options (which
// builds the sort work file of a sorted run) and handed to the output window.
// The selection windows, the calculation analysis window and the start
// window's familiarisation exercise all come through here.
#include "codes/report_no.h"
#include "reports/report_options.h"

class QWidget;

namespace vardelin {
class Entity;
class PageBuffer;
} // namespace vardelin

namespace vardelin::ui {

struct AppState;
class Messages;

enum class ReportOutput { Display, Print, TextFile };

// Prepares report reportNo over `entity` (an entity that is not open for
// reports 3 and 8) with `options` and the program's search words, and runs
// the output; returns when its window closes. A refusal of the preparation is
// shown; a report without a line at all is told ("There is nothing to report
// for this selection") and opens no output. `busyPanel`, when given, is shown
// while the sort work file of a sorted run is built. The display window's
// "P&rint" goes on to the printer.
void produceReport(ReportOutput output, AppState& state, Messages& messages, Entity& entity,
                   ReportNo reportNo, const ReportOptions& options, QWidget* parent,
                   QWidget* busyPanel = nullptr);

// The text file output over a prepared report's buffer (the printer's is
// printReport in ui/printing/report_printing.h).
void writeReportTextFile(AppState& state, Messages& messages, PageBuffer& buffer, QWidget* parent);

} // namespace vardelin::ui
