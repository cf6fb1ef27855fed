#pragma once
// "Print Report to ASCII File": writes a prepared report to the chosen text
// file as soon as it shows, with "Cancel" to stop part way, and closes itself
// when the writing ends. The lines go through the core's text writer, so the
// file holds exactly what the command line's report --out writes.
#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TextFileProgressWindow;
}

namespace vardelin {
class PageBuffer;
}

namespace vardelin::ui {

class Messages;

class TextFileProgressWindow : public QDialog {
    Q_OBJECT
public:
    // `buffer` has its generator, reportNo and selectionAccepted set; the
    // window prepares and closes the report.
    TextFileProgressWindow(Messages& messages, PageBuffer& buffer, std::string path,
                           QWidget* parent = nullptr);
    ~TextFileProgressWindow() override;

    // Closing while the report is being written cancels it; the window
    // closes once the writing has stopped.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void write();

    Messages& messages_;
    PageBuffer& buffer_;
    std::string path_;
    std::unique_ptr<::Ui::TextFileProgressWindow> form_;
    bool started_ = false;
    bool writing_ = false;
};

} // namespace vardelin::ui
