/*
 * Paints a prepared text report onto a paged Qt device in a fixed-pitch font and writes it to PDF.
 * printReport measures the page in twips, takes away the unprintable strips and margins, picks the
 * largest font size whose full line fits, then lets printReportPages draw through PainterSurface,
 * which maps twips to pixels via Paper. CloseReportOnExit closes the PageBuffer however
 * printReport returns after preparing it; printReportToPdf keeps or drops the file by the result.
 */
#include "report_painter.h"

#include "codes/report_no.h"
#include "foundation/cp1252.h"
#include "printing/print_rules.h"
#include "printing/report_pages.h"
#include "reports/text_report_writer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace vardelin::print {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerPoint = 20;

// The device's page in twips, and how twips map onto its pixels.
struct Paper {
    double width = 0;
    double height = 0;
    double dpiX = 0;
    double dpiY = 0;
    QPointF origin; // the painter's origin on the paper, in twips

    // Twips are measured from the paint area's corner, then scaled by dpi; at 600 dpi, 2880 twips
    // past the origin is 1200 pixels.
    double x(double twips) const { return (twips - origin.x()) * dpiX / kTwipsPerInch; }
    double y(double twips) const { return (twips - origin.y()) * dpiY / kTwipsPerInch; }
};

// The origin is where the paint rectangle sits in the full page, e.g. a 10-point printer margin
// gives 200 twips.
Paper paperOf(QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    return {full.width() * kTwipsPerPoint, full.height() * kTwipsPerPoint,
            double(device.logicalDpiX()), double(device.logicalDpiY()),
            (paint.topLeft() - full.topLeft()) * kTwipsPerPoint};
}

QFont printFont(double points, bool bold) {
    QFont font(printFaceName());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Draws the lines of a page at the print area's left edge; positions are in
// twips down from the print area's top.
class PainterSurface : public PageSurface {
public:
    PainterSurface(QPainter& painter, QPagedPaintDevice& device, const Paper& paper, double left,
                   double top)
        : painter_(painter), device_(device), paper_(paper), left_(left), top_(top) {
        const QFontMetricsF metrics(painter.font(), &device);
        // Line height is turned into twips; ascent stays in pixels because drawLine adds it after
        // converting.
        lineHeight_ = metrics.height() * kTwipsPerInch / paper.dpiY;
        ascent_ = metrics.ascent();
    }
    double lineHeight() const override { return lineHeight_; }
    // The first page is already open when painting begins; each later one needs newPage, whose
    // result is passed back.
    bool startPage(bool first) override { return first || device_.newPage(); }
    void drawLine(double y, std::string_view text) override {
        if (text.empty()) return;
        const QString line = QString::fromStdString(cp1252ToUtf8(std::string(text)));
        // drawText places the baseline, so adding the ascent puts the line's top at y; the text is
        // CP-1252 and becomes UTF-8 first.
        painter_.drawText(QPointF(paper_.x(left_), paper_.y(top_ + y) + ascent_), line);
    }

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    const Paper& paper_;
    double left_;
    double top_;
    double lineHeight_ = 0;
    double ascent_ = 0;
};

// Closes the report however printing ends.
struct CloseReportOnExit {
    PageBuffer& buffer;
    Prompter& prompter;
    // A destructor cannot return a Status, so a failed close is shown through the prompter.
    ~CloseReportOnExit() {
        if (Status s = buffer.CloseReport(); !s) prompter.message(MessageKind::Error, s.message);
    }
};

} // namespace

QString printFaceName() {
    return QStringLiteral("DejaVu Sans Mono");
}

Status printReport(QPagedPaintDevice& device, PageBuffer& buffer, const PrintSettings& settings,
                   Prompter& prompter, const ProgressText& progress, PrintedReport* printed) {
    // Reports with no line width are refused before preparing, with lineWidth set to -1.
    if (reportLineWidth(buffer.reportNo) < 1) {
        buffer.lineWidth = -1;
        return Status::failure(errors::refused, kReportNotAvailable);
    }
    CloseReportOnExit closer{buffer, prompter};
    buffer.screenMode = false;
    // Prepared for paper since screenMode is off; a line width below 1 afterwards is treated as a
    // cancel.
    buffer.PrepareReport();
    if (buffer.lineWidth < 1) return Status::cancelled();

    const Paper paper = paperOf(device);
    const Margins margins = effectiveMargins(settings.margins, settings.unprintable);
    const Margins& strip = settings.unprintable;
    const double areaLeft = strip.left + margins.left;
    const double areaTop = strip.top + margins.top;
    // Width left for text in twips: A4 is about 11906 wide, so with no strips and 720-twip margins
    // 10466 remain.
    const double available = paper.width - strip.left - strip.right - margins.left - margins.right;
    const double usableHeight =
        paper.height - strip.top - strip.bottom - margins.top - margins.bottom;
    if (paper.dpiX <= 0 || paper.dpiY <= 0 || available <= 0 || usableHeight <= 0)
        return Status::failure(errors::refused, kPrinterError);

    QPainter painter;
    if (!painter.begin(&device)) return Status::failure(errors::refused, kPrinterError);
    // The width of one '0' at the largest size, in twips, from which fitPrintFontSize estimates a
    // size for lineWidth columns.
    const double zeroAt12 = QFontMetricsF(printFont(kLargestPrintPoints, settings.bold), &device)
                                .horizontalAdvance(QLatin1Char('0')) *
                            kTwipsPerInch / paper.dpiX;
    double points = fitPrintFontSize(available, zeroAt12, buffer.lineWidth);
    // The glyphs of a smaller size may not shrink in exact proportion: step
    // down until a whole line really fits, so no column is cut off.
    const QString wholeLine(buffer.lineWidth, QLatin1Char('0'));
    const auto lineTwips = [&](double size) {
        return QFontMetricsF(printFont(size, settings.bold), &device).horizontalAdvance(wholeLine) *
               kTwipsPerInch / paper.dpiX;
    };
    // Steps down 0.1 point at a time, rounding to one decimal: 9.37 becomes round(92.7)/10 = 9.3;
    // it stops at the smallest size even if still too wide.
    while (points > kSmallestPrintPoints + 0.05 && lineTwips(points) > available)
        points = std::round(points * 10 - 1) / 10;
    painter.setFont(printFont(points, settings.bold));
    painter.setPen(Qt::black);

    PainterSurface surface(painter, device, paper, areaLeft, areaTop);
    PagesPrinted pages;
    Status status = printReportPages(buffer, surface, usableHeight, progress, &pages);
    painter.end();
    if (printed) *printed = {pages.pages, points, areaLeft, available, lineTwips(points)};
    return status;
}

Status printReportToPdf(const QString& path, const QPageLayout& layout, PageBuffer& buffer,
                        const PrintSettings& settings, Prompter& prompter,
                        const ProgressText& progress, PrintedReport* printed) {
    const auto cannotWrite = [&path](const QString& reason) {
        return Status::failure(errors::pathFileAccess, "Can not open output file " +
                                                           path.toStdString() + "\nDue to error " +
                                                           reason.toStdString());
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // printReport, whose guard would close the buffer, is never reached here.
        buffer.CloseReport();
        return cannotWrite(file.errorString());
    }
    Status status;
    PrintedReport done;
    {
        // The writer lives only in this block, so it is gone before the file is committed or
        // cancelled.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("VARDELIN"));
        writer.setTitle(QString::fromLatin1(screenLabel(buffer.reportNo)));
        QPageLayout paper = layout;
        // With no page margins Paper's origin is 0, so the report's own margins alone place the
        // text.
        paper.setMinimumMargins(QMarginsF());
        paper.setMargins(QMarginsF());
        writer.setPageLayout(paper);
        PrintSettings pdf = settings;
        pdf.unprintable = {0, 0, 0, 0};
        status = printReport(writer, buffer, pdf, prompter, progress, &done);
    }
    // Nothing to keep from a report that never began; a cancelled one keeps
    // the pages printed so far, as paper would.
    if (printed) *printed = done;
    // Keeps the file on success, or on a cancel after at least one page.
    if (!status.ok() && !(status.error == errors::cancelled && done.pages > 0)) {
        file.cancelWriting();
        return status;
    }
    if (!file.commit()) return cannotWrite(file.errorString());
    return status;
}

} // namespace vardelin::print
