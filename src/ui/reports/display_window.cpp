#include "ui/reports/display_window.h"

#include "foundation/profile_keys.h"
#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "ui/common/app_state.h"
#include "ui/common/event_pump.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui/reports/report_text_area.h"
#include "ui_display_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace vardelin::ui {
namespace {

constexpr int kLargestFontSize = 12;
// At most this many checkpoints are kept; the first ones are at least kFirstCheckpointSpacing
// lines apart, and the spacing doubles each time the list fills.
constexpr int kMaxCheckpoints = 50;
constexpr int kFirstCheckpointSpacing = 20;
// Lines a page step keeps from the screen before.
constexpr int kPageOverlap = 10;
// The vertical maximum while the end of the report is not known: it grows by
// as much whenever the view comes near it, so a report of any length can be
// paged to its end.
constexpr int kUnknownEndMaximum = 32767;
// How often the buffer lets the interface process events while it generates.
constexpr int kBreatheMilliseconds = 50;
// The largest text "&Copy" collects.
constexpr qsizetype kClipboardLimit = 100'000'000;

constexpr const char* kTooLargeForClipboard = "Report too large to fit in Clipboard...Truncated";

// A record counts as a page break only when it has at least two characters and begins with
// kPageBreakChar; a lone break character is shown as ordinary text.
bool isPageBreakRecord(const std::string& text) {
    return text.size() >= 2 && text[0] == kPageBreakChar;
}

// The page mark, in any case, overwritten by two blanks.
QString blankMark(QString line) {
    // Only the first occurrence is blanked, two characters from where it starts.
    const qsizetype at = line.indexOf(QLatin1String(kPageMark), 0, Qt::CaseInsensitive);
    if (at >= 0) line.replace(at, 2, QStringLiteral("  "));
    return line;
}

// The fixed-pitch face the machine has: DejaVu Sans Mono, Liberation Mono,
// else the system's fixed-pitch font.
QFont displayFace() {
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono"}) {
        QFont font(QString::fromLatin1(family));
        font.setStyleHint(QFont::TypeWriter);
        // QFontInfo reports the family the font system actually matched; when that differs from
        // the requested family, the next one is tried.
        if (QFontInfo(font).family() == font.family()) return font;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

// The smallest size the font system actually gives, from the largest down to
// the minimum, that is not below the minimum.
int smallestUsableSize(QFont font, int minimum) {
    // Example with minimum 8: if sizes 12 to 10 come back as asked and 9 comes back as 7, the loop
    // stops and the result is 10. When the minimum is above 12, the loop never runs and 12 is
    // returned.
    int smallest = kLargestFontSize;
    for (int size = kLargestFontSize; size >= minimum; --size) {
        font.setPointSize(size);
        const int given = QFontInfo(font).pointSize();
        if (given < minimum) break;
        smallest = std::min(smallest, given);
    }
    return smallest;
}

} // namespace

// A command that calls done sets closing_, and a body resize sets layoutPending_; both are acted
// on here only after the command returns, so the buffer is never closed or relaid out in the
// middle of a read.
template <class Command> void DisplayWindow::run(Command command) {
    if (busy_ || closing_) return;
    busy_ = true;
    command();
    busy_ = false;
    if (closing_) {
        closeReport();
        return;
    }
    if (layoutPending_) {
        layoutPending_ = false;
        layoutReport();
    }
    text_->setFocus();
}

DisplayWindow::DisplayWindow(AppState& state, Messages& messages, PageBuffer& buffer,
                             QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages), buffer_(buffer),
      form_(std::make_unique<::Ui::DisplayWindow>()) {
    form_->setupUi(this);
    text_ = form_->textArea;
    vertical_ = form_->verticalBar;
    horizontal_ = form_->horizontalBar;
    horizontal_->hide();

    // Wraps a member step in run, so every navigation button is refused while another command is
    // still running.
    auto command = [this](void (DisplayWindow::*step)()) {
        return [this, step] { run([this, step] { (this->*step)(); }); };
    };
    connect(form_->goStartButton, &QPushButton::clicked, this, command(&DisplayWindow::goToStart));
    connect(form_->previousButton, &QPushButton::clicked, this,
            command(&DisplayWindow::previousPage));
    connect(form_->nextButton, &QPushButton::clicked, this, command(&DisplayWindow::nextPage));
    connect(form_->goEndButton, &QPushButton::clicked, this, command(&DisplayWindow::goToEnd));
    connect(form_->copyButton, &QPushButton::clicked, this, command(&DisplayWindow::copyReport));
    connect(form_->printButton, &QPushButton::clicked, this, &DisplayWindow::print);
    connect(form_->closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // paintSuppressed_ is set whenever the code itself moves a bar, so only the user's changes
    // move the view. A horizontal change leaves the vertical value equal to the top line, so
    // moveByScrollBar returns at once and the screen is simply redrawn at the new column.
    auto scrolled = [this] {
        if (paintSuppressed_) return;
        run([this] {
            moveByScrollBar(vertical_->value());
            showScreen();
        });
    };
    connect(vertical_, &QScrollBar::valueChanged, this, scrolled);
    connect(horizontal_, &QScrollBar::valueChanged, this, scrolled);

    // The filter on every child lets handleKey see navigation keys before a button consumes them,
    // sends wheel turns over the text to the vertical bar, and catches resizes of the body.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    // While generating, the buffer lets the interface process events every 50 ms; the pump is
    // removed in the destructor because the buffer outlives the window.
    buffer_.letUiBreathe = eventPump(kBreatheMilliseconds);

    centreOnScreen(this);
    setWindowState(windowState() | Qt::WindowMaximized);
}

DisplayWindow::~DisplayWindow() {
    closeReport();
    buffer_.letUiBreathe = nullptr;
}

QSize DisplayWindow::sizeHint() const {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) return QDialog::sizeHint();
    // Example: an available area of 1920×1040 gives 1536×832, never less than the dialog's own
    // hint.
    return (shown->availableGeometry().size() * 4 / 5).expandedTo(QDialog::sizeHint());
}

void DisplayWindow::done(int result) {
    closing_ = true;
    // While a command runs, closing is left to run so that the buffer is not closed under a read
    // in progress.
    if (!busy_) closeReport();
    QDialog::done(result);
}

void DisplayWindow::closeReport() {
    // The report is closed at most once, whether from done, from run or from the destructor;
    // clearing spoolOpen_ stops showScreen from reading afterwards.
    if (reportClosed_) return;
    reportClosed_ = true;
    spoolOpen_ = false;
    if (Status s = buffer_.CloseReport(); !s) showFailure(messages_, MessageKind::Error, s);
}

void DisplayWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (opened_) return;
    opened_ = true;
    open();
}

void DisplayWindow::open() {
    // The reject is posted with a zero timer, so it runs only after the show event has finished.
    if (reportLineWidth(buffer_.reportNo) < 1) {
        messages_.message(MessageKind::Information, kReportNotAvailable);
        buffer_.lineWidth = -1;
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    buffer_.cancelRequested = false;
    run([this] { layoutReport(); });
}

void DisplayWindow::layoutReport() {
    const int minimum = std::max(1, readProfileSettings(state_.profile).minFont);
    // Painting stays off while the bars are reset, so their valueChanged signals do not move the
    // view.
    paintSuppressed_ = true;
    checkpoints_.clear();
    checkpointSpacing_ = kFirstCheckpointSpacing;
    QFont font = displayFace();
    const int smallest = smallestUsableSize(font, minimum);

    // Only the first layout prepares the report in screen mode and opens the spool; a later layout
    // for a resize keeps the open spool and redoes the font and geometry only.
    if (!spoolOpen_) {
        buffer_.screenMode = true;
        buffer_.PrepareReport();
        if (buffer_.lineWidth < 1) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
    }

    // The largest size at which a whole line fits beside the scroll bar.
    const QString widest(buffer_.lineWidth, QLatin1Char('0'));
    // The room for the text: the body's width, less the scroll bar and what the text area adds
    // around a zero text width.
    const int available =
        form_->body->width() - vertical_->sizeHint().width() - text_->widthForText(0);
    // Sizes are tried from 12 down; example: a 132-column report whose line is 890 pixels wide at
    // 9 points in 900 pixels of room gets 9. If no size fits, the smallest is kept and placeBody
    // gets -1, which adds horizontal scrolling.
    int size = smallest;
    for (int candidate = kLargestFontSize; candidate >= smallest; --candidate) {
        font.setPointSize(candidate);
        if (QFontMetrics(font).horizontalAdvance(widest) <= available) {
            size = candidate;
            break;
        }
    }
    font.setPointSize(size);
    text_->setFont(font);
    const int lineAdvance = QFontMetrics(font).horizontalAdvance(widest);
    placeBody(lineAdvance <= available ? lineAdvance : -1);

    if (!spoolOpen_) {
        if (!buffer_.OpenSpool()) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        spoolOpen_ = true;
    }
    std::string first;
    buffer_.RestorePosition(1);
    buffer_.ReadNextLine(first);
    topLineNo_ = buffer_.lineCount > 0 ? 1 : 0;
    topLinePos_ = topLineNo_;
    vertical_->setMinimum(1);
    vertical_->setValue(1);
    vertical_->setSingleStep(1);
    // Example: a 40-line area pages by 30, keeping 10 lines from the screen before; when the
    // capacity is 11 lines or fewer, the page step is left as it was.
    if (text_->lineCapacity() - kPageOverlap > 1)
        vertical_->setPageStep(text_->lineCapacity() - kPageOverlap);
    horizontal_->setMinimum(1);
    horizontal_->setValue(1);
    paintSuppressed_ = false;
    showScreen();
}

void DisplayWindow::placeBody(int lineAdvance) {
    const int width = form_->body->width();
    const int height = form_->body->height();
    const int barWidth = vertical_->sizeHint().width();
    if (lineAdvance >= 0) {
        // The whole line fits: the text area as wide as the line, centred,
        // unless that leaves no room for the scroll bar at its right.
        horizontal_->hide();
        const int textWidth = text_->widthForText(lineAdvance);
        // Example: body 1000 pixels wide, text 990, bar 16: centring leaves 5 pixels on the right,
        // fewer than the bar needs, so left becomes max(0, -6) = 0.
        int left = (width - textWidth) / 2;
        if (width - left - textWidth < barWidth) left = std::max(0, width - textWidth - barWidth);
        text_->setGeometry(left, 0, textWidth, height);
        vertical_->setGeometry(left + textWidth, 0, barWidth, height);
        return;
    }
    const int barHeight = horizontal_->sizeHint().height();
    text_->setGeometry(0, 0, width - barWidth, height - barHeight);
    vertical_->setGeometry(width - barWidth, 0, barWidth, height - barHeight);
    horizontal_->setGeometry(0, height - barHeight, width - barWidth, barHeight);
    horizontal_->show();
    // At the maximum the line's last column is in view, with a few to spare.
    const int scrolled = text_->columnCapacity() - buffer_.frozenWidth;
    horizontal_->setSingleStep(1);
    horizontal_->setMaximum(std::max(1, buffer_.lineWidth - buffer_.frozenWidth - scrolled + 5));
    if (scrolled - 5 > 0) horizontal_->setPageStep(std::min(12, scrolled - 5));
}

QString DisplayWindow::shownLine(const QString& text) const {
    const int from = horizontal_->value();
    const int frozen = buffer_.frozenWidth;
    // Example with 10 frozen columns and the bar at 3: columns 1 to 10 padded to full width, "|",
    // then columns 13 onwards. At 1, or with no frozen columns, the line is simply cut at the
    // bar's column.
    if (from < 2 || frozen == 0) return text.mid(from - 1);
    return text.left(frozen).leftJustified(frozen, QLatin1Char(' ')) + QLatin1Char('|') +
           text.mid(frozen + from - 1);
}

int DisplayWindow::bodyRoom(int section) const {
    return std::max(1, text_->lineCapacity() - buffer_.headerLineCount(section));
}

void DisplayWindow::showScreen() {
    if (paintSuppressed_ || !spoolOpen_) return;
    QStringList shown;
    showsLastLine_ = false;
    if (buffer_.lineCount > 0 && topLinePos_ > 0) {
        std::string text;
        // The top line is peeked, not consumed, so the loop below reads it again as the first body
        // line, while lastSection already names its section for the headers.
        buffer_.RestorePosition(topLinePos_);
        buffer_.PeekLine(text);
        const int section = buffer_.lastSection;
        const int headerCount = buffer_.headerLineCount(section);
        for (int i = 0; i < headerCount; ++i)
            shown << shownLine(
                blankMark(toQString(buffer_.headerLines[std::size_t(section)][std::size_t(i)])));
        // A screen never mixes two sections, and shows at least one line.
        const int room = bodyRoom(section);
        int written = 0;
        // Page-break records are read past without taking a row. The screen stops at the end of
        // the section, so the next section starts a fresh screen under its own headers.
        while (written < room && buffer_.ReadNextLine(text)) {
            if (!isPageBreakRecord(text)) {
                offerCheckpoint();
                shown << shownLine(toQString(text));
                ++written;
            }
            if (buffer_.sectionEnds) break;
        }
        showsLastLine_ = buffer_.atEnd;
        // On reaching the end, the maximum becomes the last line number; it is set again if
        // something has changed it since.
        if (buffer_.atEnd && (!endKnown_ || vertical_->maximum() != buffer_.lastLineNo)) {
            endKnown_ = true;
            setVerticalQuietly(vertical_->value(), buffer_.lastLineNo);
        }
    }
    text_->setLines(shown);
}

void DisplayWindow::setVerticalQuietly(int value, int maximum) {
    // The earlier suppression state is restored rather than cleared, so a call made while
    // layoutReport has painting off keeps it off.
    const bool suppressed = paintSuppressed_;
    paintSuppressed_ = true;
    vertical_->setMaximum(std::max(1, maximum));
    vertical_->setValue(value);
    paintSuppressed_ = suppressed;
}

void DisplayWindow::showTopOnBar() {
    int maximum = vertical_->maximum();
    if (!endKnown_ && topLineNo_ > maximum - vertical_->pageStep())
        maximum = topLineNo_ + kUnknownEndMaximum;
    if (vertical_->value() != topLineNo_ || vertical_->maximum() != maximum)
        setVerticalQuietly(std::max(1, topLineNo_), maximum);
}

void DisplayWindow::takeLastRead() {
    topLineNo_ = buffer_.lastLineNo;
    topLinePos_ = buffer_.lastRecordPos;
}

void DisplayWindow::offerCheckpoint() {
    // Each checkpoint pairs a line number with its spool position, both as the buffer last read
    // them.
    const Checkpoint offered{buffer_.lastLineNo, buffer_.lastRecordPos};
    if (checkpoints_.size() < std::size_t(kMaxCheckpoints)) {
        if (checkpoints_.empty() ||
            offered.lineNo >= checkpoints_.back().lineNo + checkpointSpacing_)
            checkpoints_.push_back(offered);
        return;
    }
    // Full: twice the spacing, and every other entry from the third on.
    checkpointSpacing_ *= 2;
    std::vector<Checkpoint> kept;
    for (std::size_t i = 2; i < checkpoints_.size(); i += 2) kept.push_back(checkpoints_[i]);
    checkpoints_ = std::move(kept);
}

bool DisplayWindow::readForward(int target, bool toEnd, bool stopAtSection) {
    std::string text;
    int firstSection = 0;
    // Each line read, other than a page break, becomes the top line, so topLineNo_ stops at the
    // target or at the last line. With stopAtSection set, the first line of a new section becomes
    // the top line and the walk stops there.
    while (!closing_ && (toEnd || topLineNo_ < target)) {
        if (!buffer_.ReadNextLine(text)) return false;
        if (!isPageBreakRecord(text)) {
            offerCheckpoint();
            if (stopAtSection) {
                if (firstSection == 0)
                    firstSection = buffer_.lastSection;
                else if (buffer_.lastSection != firstSection) {
                    takeLastRead();
                    return true;
                }
            }
            takeLastRead();
        }
        if (buffer_.atEnd) return false;
    }
    return true;
}

void DisplayWindow::readBackward(int target, bool stopAtSection) {
    std::string text;
    int firstSection = 0;
    for (int steps = 1; !closing_ && target < topLineNo_; ++steps) {
        // The first step peeks the current top line itself, because the buffer stands at
        // topLinePos_; later steps read backwards.
        const bool read = steps == 1 ? buffer_.PeekLine(text) : buffer_.ReadPreviousLine(text);
        if (!read) return;
        if (stopAtSection) {
            if (firstSection == 0)
                firstSection = buffer_.lastSection;
            else if ((buffer_.lastSection != firstSection && steps > kPageOverlap) ||
                     buffer_.lastSection < firstSection - 1)
                return;
        }
        if (!isPageBreakRecord(text)) takeLastRead();
        if (buffer_.atStart) return;
    }
}

void DisplayWindow::moveByScrollBar(int target, bool toEnd) {
    // A top position of 0 means an empty report.
    if (topLinePos_ == 0 || (!toEnd && target == topLineNo_)) return;
    WaitCursor wait;
    if (target <= 1 && !toEnd) {
        std::string text;
        topLineNo_ = 1;
        topLinePos_ = 1;
        buffer_.RestorePosition(1);
        buffer_.PeekLine(text);
        showTopOnBar();
        return;
    }
    // The nearest checkpoint at or before the target, when it is nearer than
    // the top line.
    const std::int64_t goal = toEnd ? INT_MAX : target;
    // Takes the latest checkpoint at or before the goal, and only if it is closer than the current
    // top. Example: goal 500, top 100, checkpoint 480: 20 is less than 400, so reading starts at
    // 480; with the top at 490 it starts from the top.
    for (auto it = checkpoints_.rbegin(); it != checkpoints_.rend(); ++it) {
        if (it->lineNo > goal) continue;
        if (goal - it->lineNo < std::llabs(goal - topLineNo_)) {
            topLineNo_ = it->lineNo;
            topLinePos_ = it->position;
        }
        break;
    }
    buffer_.RestorePosition(topLinePos_);
    if (toEnd || target >= topLineNo_) {
        const bool ended = !readForward(target, toEnd, false);
        if (ended && !closing_ && (toEnd || target == vertical_->maximum())) {
            // At the end: the maximum is the last line, and the view moves
            // back to the screen that ends with it.
            endKnown_ = true;
            const int last = topLineNo_;
            backToLastScreen();
            setVerticalQuietly(std::max(1, topLineNo_), last);
            return;
        }
    } else {
        readBackward(target, false);
    }
    showTopOnBar();
}

void DisplayWindow::backToLastScreen() {
    std::string text;
    buffer_.RestorePosition(topLinePos_);
    if (!buffer_.PeekLine(text)) return;
    const int section = buffer_.lastSection;
    const int room = bodyRoom(section);
    // A page-break record takes no line on the screen.
    for (int shown = 1; shown < room && buffer_.ReadPreviousLine(text);) {
        if (buffer_.lastSection != section) break;
        if (isPageBreakRecord(text)) continue;
        takeLastRead();
        ++shown;
    }
}

void DisplayWindow::moveByButton(int target) {
    // Button moves stop at section boundaries in both directions.
    if (topLinePos_ == 0 || target <= 0) return;
    WaitCursor wait;
    buffer_.RestorePosition(topLinePos_);
    if (target >= topLineNo_)
        readForward(target, false, true);
    else
        readBackward(target, true);
    showTopOnBar();
}

void DisplayWindow::goToStart() {
    moveByScrollBar(1);
    showScreen();
}

void DisplayWindow::previousPage() {
    const int value = vertical_->value();
    const int step = vertical_->pageStep();
    moveByButton(step >= value ? 1 : value - step);
    showScreen();
}

void DisplayWindow::nextPage() {
    // The last screen stays: there is nothing after it to page to.
    if (showsLastLine_) return;
    // The sum is made in 64 bits and capped at the maximum. Example: 32760 + 30 against a maximum
    // of 32767 gives 32767.
    const std::int64_t sum = std::int64_t(vertical_->value()) + vertical_->pageStep();
    moveByButton(int(std::min<std::int64_t>(sum, vertical_->maximum())));
    showScreen();
}

void DisplayWindow::goToEnd() {
    moveByScrollBar(vertical_->maximum(), true);
    showScreen();
}

void DisplayWindow::copyReport() {
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is cleared first, so an empty report leaves it empty.
    clipboard->clear();
    if (buffer_.lineCount == 0) return;
    WaitCursor wait;
    QString text;
    std::string line;
    buffer_.RestorePosition(1);
    buffer_.PeekLine(line);
    bool first = true;
    const int from = horizontal_->value();
    while (!closing_ && buffer_.ReadNextLine(line)) {
        // Header lines are added before the first line and at each change of section, cut at the
        // horizontal bar's column. Each line is preceded by a newline, so the text begins with
        // one.
        if (first || buffer_.sectionChanged) {
            const int section = buffer_.lastSection;
            for (int i = 0; i < buffer_.headerLineCount(section); ++i)
                text +=
                    QLatin1Char('\n') +
                    blankMark(toQString(buffer_.headerLines[std::size_t(section)][std::size_t(i)]))
                        .mid(from - 1);
            first = false;
        }
        if (!isPageBreakRecord(line)) text += QLatin1Char('\n') + toQString(line);
        // Past the limit the copy stops with a warning, and the text collected so far still goes
        // to the clipboard.
        if (text.size() > kClipboardLimit) {
            messages_.message(MessageKind::Warning, kTooLargeForClipboard);
            break;
        }
        if (buffer_.atEnd) break;
    }
    clipboard->setText(text);
}

void DisplayWindow::print() {
    printRequested_ = true;
    // The window only sets the flags and closes; the caller reads printRequested and sends the
    // report to the printer.
    buffer_.selectionAccepted = true;
    accept();
}

bool DisplayWindow::handleKey(int key) {
    auto sideways = [this](int direction) {
        // Left and Right move by the horizontal page step, clamped to the bar's range. The key
        // counts as handled even when the bar is hidden and nothing moves.
        if (!horizontal_->isVisible()) return;
        horizontal_->setValue(std::clamp(horizontal_->value() + direction * horizontal_->pageStep(),
                                         horizontal_->minimum(), horizontal_->maximum()));
    };
    switch (key) {
    // Up and Down move by a page, the same as Page Up and Page Down.
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        run([this] { previousPage(); });
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        run([this] { nextPage(); });
        return true;
    case Qt::Key_Home:
        run([this] { goToStart(); });
        return true;
    case Qt::Key_End:
        run([this] { goToEnd(); });
        return true;
    case Qt::Key_Left:
        sideways(-1);
        return true;
    case Qt::Key_Right:
        sideways(1);
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

void DisplayWindow::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(event->key())) QDialog::keyPressEvent(event);
}

bool DisplayWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        // A handled key returns true here, so the child control never sees it.
        if (handleKey(static_cast<QKeyEvent*>(event)->key())) return true;
        break;
    case QEvent::Wheel:
        if (watched == text_) {
            // Scrolling the wheel over the text moves the vertical bar, and its valueChanged
            // handler then moves the view.
            QCoreApplication::sendEvent(vertical_, event);
            return true;
        }
        break;
    case QEvent::Resize:
        // The layout is built again for the new size, from line 1.
        if (watched == form_->body && spoolOpen_) {
            if (busy_)
                layoutPending_ = true;
            else
                run([this] { layoutReport(); });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vardelin::ui
