/*
 * Prints a prepared report from its PageBuffer: the stored page setup gives the margins and bold,
 * then the report goes either to the report printer, readied for the run's printer mode, or, with
 * none installed, to a PDF file on paperWithoutPrinter. A progress window stays up while the pages
 * are pulled, with the event pump hooked into the buffer for that time only. Failures other than a
 * cancel are shown once the window has gone.
 */
#include "ui/printing/report_printing.h"

#include "printing/print_rules.h"
#include "report_painter.h"
#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "ui/common/app_state.h"
#include "ui/common/event_pump.h"
#include "ui/common/messages.h"
#include "ui/printing/page_measure.h"
#include "ui/printing/print_progress_window.h"

#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace vardelin::ui {
namespace {

constexpr double kTwipsPerPoint = 20;

// With no printer installed the report goes to a PDF file of the user's
// choice, so that Print never quietly does nothing. Empty when cancelled.
QString choosePdfFile(const AppState& state, ReportNo reportNo, QWidget* parent) {
    const QString suggested =
        QDir(QString::fromStdString(state.settings.workDirectory))
            .filePath(QString::fromLatin1(screenLabel(reportNo)) + QStringLiteral(".pdf"));
    QFileDialog dialog(parent,
                       QStringLiteral("No printer is installed: print the report to a PDF file"),
                       suggested, QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The default suffix adds ".pdf" to a typed name without one.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

Margins unprintableStrips(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    // The strips come back in the layout's units, so points are set first; at 20 twips a point, a
    // strip of 18 points is 360 twips.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF strips = layout.minimumMargins();
    return {strips.top() * kTwipsPerPoint, strips.bottom() * kTwipsPerPoint,
            strips.left() * kTwipsPerPoint, strips.right() * kTwipsPerPoint};
}

// Lets the progress window take clicks while the report is pulled.
struct BreatheWhilePrinting {
    PageBuffer& buffer;
    explicit BreatheWhilePrinting(PageBuffer& b) : buffer(b) { buffer.letUiBreathe = eventPump(); }
    // Clearing the hook on destruction leaves the buffer without it once printReport returns, on
    // any path after it was set.
    ~BreatheWhilePrinting() { buffer.letUiBreathe = nullptr; }
};

} // namespace

void printReport(AppState& state, Messages& messages, PageBuffer& buffer, QWidget* parent) {
    if (reportLineWidth(buffer.reportNo) < 1) {
        // The report has no line width to print at, so the buffer gets -1 and nothing is printed.
        buffer.lineWidth = -1;
        messages.message(MessageKind::Information, kReportNotAvailable);
        return;
    }
    const PageSetup setup = readPageSetup(state.profile);
    // The strips stay zero for a PDF; only a printer reports any.
    print::PrintSettings settings{setup.margins, {0, 0, 0, 0}, setup.bold};
    const QString printerName = reportPrinterName(state);

    QString pdfPath;
    std::unique_ptr<QPrinter> printer;
    if (printerName.isEmpty()) {
        pdfPath = choosePdfFile(state, buffer.reportNo, parent);
        // Cancelling the file choice ends printing without a message.
        if (pdfPath.isEmpty()) return;
    } else {
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName),
                                             QPrinter::HighResolution);
        if (!applyPrinterMode(state, *printer, parent)) return; // the print dialog was cancelled
        printer->setDocName(QString::fromLatin1(screenLabel(buffer.reportNo)));
        printer->setFullPage(true); // the painter's origin is the paper's corner
        // Read after applyPrinterMode, so the strips follow the orientation or the print dialog's
        // choice.
        settings.unprintable = unprintableStrips(*printer);
    }

    PrintProgressWindow window(buffer, parent);
    window.show();
    BreatheWhilePrinting breathe(buffer);
    const auto progress = [&window](const std::string& text) {
        window.showProgress(QString::fromStdString(text));
    };
    Status status = printer ? print::printReport(*printer, buffer, settings, messages, progress)
                            : print::printReportToPdf(pdfPath, paperWithoutPrinter(state), buffer,
                                                      settings, messages, progress);
    // A printer that ended in its error state counts as a failure even when the printing code
    // reported success.
    if (status.ok() && printer && printer->printerState() == QPrinter::Error)
        status = Status::failure(errors::refused, kPrinterError);
    window.hide();
    // A cancel from the progress window ends quietly.
    if (!status.ok() && status.error != errors::cancelled)
        showFailure(messages, MessageKind::Error, std::move(status));
}

} // namespace vardelin::ui
