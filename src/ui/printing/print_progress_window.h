#pragma once
// "PRINT REPORT": the progress of a report going to the printer, with the
// "Cancel" that stops it after the current line.
#include <QDialog>

#include <memory>

namespace Ui {
class PrintProgressWindow;
}

namespace vardelin {
class PageBuffer;
}

namespace vardelin::ui {

class PrintProgressWindow : public QDialog {
    Q_OBJECT
public:
    PrintProgressWindow(PageBuffer& buffer, QWidget* parent = nullptr);
    ~PrintProgressWindow() override;

    // Shows the text and lets the window take a click of "Cancel".
    void showProgress(const QString& text);

public slots:
    // "Cancel" and Esc: the report stops at the next check; the window stays
    // until printing has ended.
    void reject() override;

private:
    PageBuffer& buffer_;
    std::unique_ptr<::Ui::PrintProgressWindow> form_;
};

} // namespace vardelin::ui
