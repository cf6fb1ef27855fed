#pragma once
// "User Options": the minimum display character size, bold printing, the
// key-index width, the help system and the default data directory.
#include <QDialog>

#include <memory>

namespace Ui {
class UserOptionsWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class UserOptionsWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns Accepted after OK has written the settings and the
    // globals were set again from them.
    UserOptionsWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~UserOptionsWindow() override;

private slots:
    void onSizeChanged();
    void onChangeDirectory();
    void onSixtyFourBitHelp();
    void onOk();

private:
    void showWorkDirectory();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::UserOptionsWindow> form_;
};

} // namespace vardelin::ui
