#pragma once
// "Set Today's Date": the date the program takes as today until it ends or
// User Options is confirmed.
#include <QDialog>

#include <memory>

namespace Ui {
class TodayDateWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class TodayDateWindow : public QDialog {
    Q_OBJECT
public:
    TodayDateWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~TodayDateWindow() override;

private slots:
    void onOk();

private:
    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::TodayDateWindow> form_;
};

} // namespace vardelin::ui
