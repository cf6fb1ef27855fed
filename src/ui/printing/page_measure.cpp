/*
 * Works out the report printer and its page for the printing windows: reportPrinterName picks the
 * printer, measurePage measures its page in twips (a twentieth of a point) with the strips it
 * cannot print on, and paperWithoutPrinter gives the paper used when none is installed.
 * applyPrinterMode readies a QPrinter for the run's printer mode just before printing. Each of
 * them reads the printer choice and the mode from AppState, so a change made in the printer mode
 * window shows in the next call.
 */
#include "ui/printing/page_measure.h"

#include "foundation/profile_keys.h"
#include "ui/common/app_state.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace vardelin::ui {

namespace {

constexpr double kTwipsPerPoint = 20.0;

// Only Portrait and Landscape set an orientation; any other mode leaves the printer's own.
void orientFor(const AppState& state, QPrinter& printer) {
    if (state.printerMode == PrinterMode::Portrait)
        printer.setPageOrientation(QPageLayout::Portrait);
    if (state.printerMode == PrinterMode::Landscape)
        printer.setPageOrientation(QPageLayout::Landscape);
}

} // namespace

// Example: with a chosen printer that has since been removed, the system default is used; with no
// default either, the first installed name; with none installed, an empty string, which
// measurePage and printReport take to mean that no printer is there.
QString reportPrinterName(const AppState& state) {
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    const QString chosen = QString::fromStdString(state.chosenPrinter);
    if (!chosen.isEmpty() && installed.contains(chosen)) return chosen;
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty()) return system;
    return installed.isEmpty() ? QString() : installed.first();
}

PageMeasure measurePage(const AppState& state) {
    const QString name = reportPrinterName(state);
    if (name.isEmpty()) {
        const bool imperial = regionalMeasure(state.profile) == 1;
        const QPageLayout layout = paperWithoutPrinter(state);
        // In the unit the paper is defined in, so A4 is 297 by 210 mm exactly.
        const double twips = imperial ? kTwipsPerInch : kTwipsPerMillimetre;
        const QRectF page = layout.fullRect(imperial ? QPageLayout::Inch : QPageLayout::Millimeter);
        return {page.height() * twips, page.width() * twips, {0, 0, 0, 0}};
    }
    // The orientation is set before the layout is read, so in landscape the height read below is
    // the paper's short side.
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    orientFor(state, printer);
    QPageLayout layout = printer.pageLayout();
    // minimumMargins come back in the layout's units, so points are set first; a page of 612 by
    // 792 points then gives 15840 twips long and 12240 wide.
    layout.setUnits(QPageLayout::Point);
    const QRectF page = layout.fullRect(QPageLayout::Point);
    const QMarginsF strips = layout.minimumMargins();
    return {page.height() * kTwipsPerPoint,
            page.width() * kTwipsPerPoint,
            {strips.top() * kTwipsPerPoint, strips.bottom() * kTwipsPerPoint,
             strips.left() * kTwipsPerPoint, strips.right() * kTwipsPerPoint}};
}

QPageLayout paperWithoutPrinter(const AppState& state) {
    const bool imperial = regionalMeasure(state.profile) == 1;
    return QPageLayout(QPageSize(imperial ? QPageSize::Letter : QPageSize::A4),
                       state.printerMode == PrinterMode::Landscape ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait,
                       QMarginsF());
}

bool applyPrinterMode(const AppState& state, QPrinter& printer, QWidget* parent) {
    const QString name = reportPrinterName(state);
    if (!name.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(name);
    if (state.printerMode == PrinterMode::AskEachTime) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    orientFor(state, printer);
    return true;
}

} // namespace vardelin::ui
