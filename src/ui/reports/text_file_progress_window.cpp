/*
 * Writes a report from inside a modal window. The write starts once, on the first show, after the
 * window has been painted. While it runs, Cancel and any close only raise the buffer's cancel
 * flag, and write() closes the window itself with the result. The buffer's letUiBreathe hook is
 * set only while writing, so the event loop can pass on clicks.
 */
#include "ui/reports/text_file_progress_window.h"

#include "reports/page_buffer.h"
#include "reports/text_report_writer.h"
#include "ui/common/messages.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_text_file_progress_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace vardelin::ui {
namespace {

// How often the writing lets the window see a click on Cancel.
constexpr int kBreatheMilliseconds = 50;

} // namespace

TextFileProgressWindow::TextFileProgressWindow(Messages& messages, PageBuffer& buffer,
                                               std::string path, QWidget* parent)
    : QDialog(parent), messages_(messages), buffer_(buffer), path_(std::move(path)),
      form_(std::make_unique<::Ui::TextFileProgressWindow>()) {
    form_->setupUi(this);
    // Cancel never closes the window directly; it asks the writer to stop, and write() closes the
    // window when the writer returns.
    connect(form_->cancelButton, &QPushButton::clicked, this,
            [this] { buffer_.cancelRequested = true; });
    centreOnScreen(this);
}

TextFileProgressWindow::~TextFileProgressWindow() {
    // The buffer is held by reference from outside the window, so no hook into this window is left
    // on it.
    buffer_.letUiBreathe = nullptr;
}

void TextFileProgressWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // started_ keeps a second show event from starting a second write.
    if (started_) return;
    started_ = true;
    // After the window has been painted, so the user sees it while it works.
    QTimer::singleShot(0, this, &TextFileProgressWindow::write);
}

void TextFileProgressWindow::done(int result) {
    // Escape, the title bar's close and done() from elsewhere all end up here; while writing they
    // only request cancellation.
    if (writing_) {
        buffer_.cancelRequested = true;
        return;
    }
    QDialog::done(result);
}

void TextFileProgressWindow::write() {
    QElapsedTimer clock;
    clock.start();
    // The hook captures the local clock by reference, so it is cleared before write() returns. It
    // runs processEvents at most every 50 ms: a call 30 ms after the last pass returns at once.
    buffer_.letUiBreathe = [&clock] {
        if (clock.elapsed() < kBreatheMilliseconds) return;
        QCoreApplication::processEvents();
        clock.restart();
    };
    Status written = Status::success();
    {
        WaitCursor wait;
        writing_ = true;
        written = writeReportToTextFile(buffer_, path_, messages_);
        writing_ = false;
    }
    buffer_.letUiBreathe = nullptr;
    form_->progress->hide();
    form_->cancelButton->hide();
    // A cancelled write closes as Rejected without an error message.
    if (!written && written.error != errors::cancelled)
        showFailure(messages_, MessageKind::Error, std::move(written));
    QDialog::done(written ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace vardelin::ui
