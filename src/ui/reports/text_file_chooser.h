#pragma once
// "Select ASCII (Text) Output File": where a report's text file goes. Qt's
// own file dialog, started in the work directory with "REPORT.TXT" proposed;
// OK takes a name of at least three characters and asks before it replaces
// a file that exists.
#include <QFileDialog>

#include <string>

namespace vardelin::ui {

struct AppState;
class Messages;

class TextFileChooser : public QFileDialog {
    Q_OBJECT
public:
    TextFileChooser(AppState& state, Messages& messages, QWidget* parent = nullptr);

    // The file chosen (a local path), once exec() returned Accepted.
    std::string chosenPath() const { return chosen_; }

    void accept() override;

private:
    QString typedName() const;
    void onNameChanged();

    Messages& messages_;
    std::string chosen_;
};

} // namespace vardelin::ui
