#pragma once
// Prints a report on a paged device (a printer or a PDF): one fixed-pitch
// font fitted so that a whole report line fits between the margins, the
// report's own page breaks, and the section's header lines with the page
// number on every page.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "printing/page_setup.h"
#include "reports/page_buffer.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <string>

class QPagedPaintDevice;

namespace vardelin::print {

// What the printing needs besides the device: the configured margins and
// weight (the page setup) and the printer's unprintable strips, in twips.
struct PrintSettings {
    Margins margins;
    Margins unprintable{0, 0, 0, 0};
    bool bold = true;
};

// What came out, for the caller's checks: the pages started, the font size
// in points and the print area across the paper, in twips from its left edge.
struct PrintedReport {
    int pages = 0;
    double fontPoints = 0;
    double areaLeft = 0;
    double areaWidth = 0;
    // The width of a whole report line in the fitted font.
    double lineTwips = 0;
};

using ProgressText = std::function<void(const std::string&)>;

// The face reports print in.
QString printFaceName();

// Prints the report whose buffer has its generator, reportNo and
// selectionAccepted set: prepares it for the printer, fits the font, draws
// every page on `device` (whose painter origin is the paper's top-left
// corner) and closes the report. "Report not available" for a report number
// outside 1 to 10; cancelled when the report was not accepted or the user
// cancelled (the pages so far are printed); "Printer Error" when the device
// cannot be painted on. A spool that cannot be deleted is told through the
// prompter.
Status printReport(QPagedPaintDevice& device, PageBuffer& buffer, const PrintSettings& settings,
                   Prompter& prompter, const ProgressText& progress = {},
                   PrintedReport* printed = nullptr);

// The same into a PDF file at `path` on paper of `layout` (no unprintable
// strips). The file is replaced only once the document is complete (a
// cancelled one keeps the pages so far); a file that cannot be written gives
// "Can not open output file " + path + LF + "Due to error " and the reason.
Status printReportToPdf(const QString& path, const QPageLayout& layout, PageBuffer& buffer,
                        const PrintSettings& settings, Prompter& prompter,
                        const ProgressText& progress = {}, PrintedReport* printed = nullptr);

} // namespace vardelin::print
