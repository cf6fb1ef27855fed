#pragma once
// "User Options": the minimum display character size, bold printing, the
// key-index width, the help system and the default data directory.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vardelin::ui {

struct AppState;
class Messages;

class UserOptionsWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns Accepted after OK has written the settings and the
    // globals were set again from them.
    UserOptionsWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);

private slots:
    void onSizeChanged();
    void onChangeDirectory();
    void onSixtyFourBitHelp();
    void onOk();

private:
    void showWorkDirectory();

    AppState& state_;
    Messages& messages_;
    QLineEdit* sizeBox_;
    QCheckBox* boldBox_;
    QCheckBox* vistaBox_;
    QCheckBox* sixtyFourBitBox_;
    QRadioButton* chmOption_;
    QRadioButton* hlpOption_;
    QPushButton* sixtyFourBitHelp_;
    QLabel* workDirectory_;
    QPushButton* change_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace vardelin::ui
