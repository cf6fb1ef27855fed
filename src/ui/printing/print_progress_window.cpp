/*
 * Shows a report's printing progress: each showProgress call sets the text and runs pending events
 * so that a Cancel click is handled mid-print, and that click only sets the buffer's
 * cancelRequested flag for the printing loop to notice.
 */
#include "ui/printing/print_progress_window.h"

#include "reports/page_buffer.h"
#include "ui/common/window_placement.h"
#include "ui_print_progress_window.h"

#include <QCoreApplication>

namespace vardelin::ui {

PrintProgressWindow::PrintProgressWindow(PageBuffer& buffer, QWidget* parent)
    : QDialog(parent), buffer_(buffer), form_(std::make_unique<::Ui::PrintProgressWindow>()) {
    form_->setupUi(this);
    connect(form_->cancelButton, &QPushButton::clicked, this, &PrintProgressWindow::reject);
    centreOnScreen(this);
}

PrintProgressWindow::~PrintProgressWindow() = default;

void PrintProgressWindow::showProgress(const QString& text) {
    form_->progressText->setText(text);
    QCoreApplication::processEvents();
}

void PrintProgressWindow::reject() {
    buffer_.cancelRequested = true;
}

} // namespace vardelin::ui
