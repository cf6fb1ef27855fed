#pragma once
// The text area of the report display: whole lines of a fixed-pitch font on a
// plain page, top left, as many as fit. What the lines hold (header lines, the
// frozen columns and the "|" after them) is the display window's business.
#include <QFrame>
#include <QStringList>

namespace vardelin::ui {

class ReportTextArea : public QFrame {
    Q_OBJECT
public:
    explicit ReportTextArea(QWidget* parent = nullptr);

    // The lines shown now, top to bottom.
    void setLines(QStringList lines);
    const QStringList& lines() const { return lines_; }

    // Whole lines and whole characters of the current font that fit inside
    // the frame.
    int lineCapacity() const;
    int columnCapacity() const;
    // The outer width that shows exactly `textWidth` pixels of text.
    int widthForText(int textWidth) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
};

} // namespace vardelin::ui
