#pragma once
// "New Year": replaces the financial year dates (proposed one calendar year
// on) and resets the current period to the whole year.
#include <QDialog>

#include <memory>

namespace Ui {
class NewYearWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class NewYearWindow : public QDialog {
    Q_OBJECT
public:
    NewYearWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~NewYearWindow() override;

protected:
    // Only Accept and Cancel (or Esc) close the window.
    void closeEvent(QCloseEvent* event) override;

private:
    bool onDateLeave(bool start);
    void onAccept();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::NewYearWindow> form_;
};

} // namespace vardelin::ui
