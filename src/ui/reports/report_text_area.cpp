/*
 * Paints `lines_` from the top left inside a 2-pixel margin within the sunken frame, clipped to
 * that inner area. The capacities use the same inner rectangle and the font metrics, so the
 * display window can cut its lines to fit. `setLines` replaces the lines and schedules a repaint.
 */
#include "ui/reports/report_text_area.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace vardelin::ui {
namespace {

constexpr int kMargin = 2; // blank pixels between the frame and the text

} // namespace

ReportTextArea::ReportTextArea(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void ReportTextArea::setLines(QStringList lines) {
    lines_ = std::move(lines);
    update();
}

int ReportTextArea::lineCapacity() const {
    const int height = contentsRect().height() - 2 * kMargin;
    // Example: a contents height of 204 leaves 200 after the margins; with a line spacing of 16
    // that gives 12 lines. `max` gives 0 for a frame too short for any line.
    return std::max(0, height / fontMetrics().lineSpacing());
}

int ReportTextArea::columnCapacity() const {
    // Characters are placed at fractional advances: a whole number per
    // character would undercount a long line.
    const qreal advance = QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
    const int width = contentsRect().width() - 2 * kMargin;
    // A zero advance returns 0 rather than dividing by it.
    return advance > 0 ? std::max(0, int(width / advance)) : 0;
}

int ReportTextArea::widthForText(int textWidth) const {
    // Adds the frame width and the margin on both sides.
    return textWidth + 2 * (frameWidth() + kMargin);
}

void ReportTextArea::paintEvent(QPaintEvent* event) {
    // The frame and background are painted first, then the text on top.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.setClipRect(inside);
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetrics metrics = fontMetrics();
    int baseline = inside.top() + metrics.ascent();
    for (const QString& line : lines_) {
        // Stops once a line's top is below the inner area. A partly fitting last line is still
        // drawn and clipped.
        if (baseline - metrics.ascent() > inside.bottom()) break;
        painter.drawText(inside.left(), baseline, line);
        baseline += metrics.lineSpacing();
    }
}

} // namespace vardelin::ui
