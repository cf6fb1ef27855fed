#pragma once
// "DISPLAY REPORT": a report on screen, one screenful at a time, read from the
// page buffer at a remembered spool position so that the generator runs only
// as far as the user has looked. Paging, jumps to the start and the end, the
// first columns held while the rest scrolls sideways, and the report copied to
// the clipboard.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QScrollBar;

namespace Ui {
class DisplayWindow;
}

namespace vardelin {
class PageBuffer;
}

namespace vardelin::ui {

struct AppState;
class Messages;
class ReportTextArea;

class DisplayWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the report of `buffer`, whose generator, reportNo and
    // selectionAccepted the caller has set (PreparedReport does). The window
    // prepares the report for the screen and closes it when it closes; the
    // buffer outlives the window.
    DisplayWindow(AppState& state, Messages& messages, PageBuffer& buffer,
                  QWidget* parent = nullptr);
    ~DisplayWindow() override;

    // "P&rint" closed the window: the caller hands the same report to the
    // printer output, which generates it again.
    bool printRequested() const { return printRequested_; }

    void done(int result) override;
    // Restored from maximised (or where nothing maximises it): most of the
    // screen.
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Checkpoint {
        std::int32_t lineNo;
        std::int64_t position;
    };

    void open();
    void layoutReport();
    void placeBody(int fontSize);
    void showScreen();
    // The body lines a screen of the section has room for under its header
    // lines; at least one.
    int bodyRoom(int section) const;
    // A line as the screen shows it: the frozen columns, "|" and the rest
    // from the horizontal bar's column.
    QString shownLine(const QString& text) const;

    void goToStart();
    void previousPage();
    void nextPage();
    void goToEnd();
    void copyReport();
    void print();
    // A key the window handles before its controls; false for any other.
    bool handleKey(int key);

    void moveByScrollBar(int target, bool toEnd = false);
    void moveByButton(int target);
    // Reads from the top line towards the target, taking each line read as
    // the new top line; false when the report ended first.
    bool readForward(int target, bool toEnd, bool stopAtSection);
    void readBackward(int target, bool stopAtSection);
    void takeLastRead();
    // From the report's last line as the top line, back to the top line of
    // the screen that ends with it: as many lines as fit under the section's
    // header lines, never into the section before.
    void backToLastScreen();
    void offerCheckpoint();
    void showTopOnBar();
    void setVerticalQuietly(int value, int maximum);
    void closeReport();

    // Runs a command unless one is running (the buffer lets events through
    // while it generates); the text area gets the focus back afterwards.
    template <class Command> void run(Command command);

    AppState& state_;
    Messages& messages_;
    PageBuffer& buffer_;
    std::unique_ptr<::Ui::DisplayWindow> form_;
    ReportTextArea* text_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QScrollBar* horizontal_ = nullptr;

    std::int32_t topLineNo_ = 0;
    std::int64_t topLinePos_ = 0;
    bool paintSuppressed_ = false;
    std::vector<Checkpoint> checkpoints_;
    int checkpointSpacing_ = 20;
    bool endKnown_ = false;      // the vertical maximum is the report's last line
    bool showsLastLine_ = false; // the screen ends with the report's last line

    bool opened_ = false;
    bool spoolOpen_ = false;
    bool reportClosed_ = false;
    bool closing_ = false;
    bool busy_ = false;
    bool layoutPending_ = false;
    bool printRequested_ = false;
};

} // namespace vardelin::ui
