#pragma once
// "Set Today's Date": the date the program takes as today until it ends or
// User Options is confirmed.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vardelin::ui {

struct AppState;
class Messages;

class TodayDateWindow : public QDialog {
    Q_OBJECT
public:
    TodayDateWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);

private slots:
    void onOk();

private:
    AppState& state_;
    Messages& messages_;
    QLineEdit* dateBox_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace vardelin::ui
