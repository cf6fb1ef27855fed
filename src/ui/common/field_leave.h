#pragma once
// Checks a field when the user leaves it (Tab, click, Enter). A check that
// returns false puts the focus back. Focus lost to a message box or another
// window is not leaving, so a check's own message box does not start it again.
#include <QObject>

#include <functional>

class QWidget;

namespace vardelin::ui {

class FieldLeave : public QObject {
    Q_OBJECT
public:
    static FieldLeave* install(QWidget* field, std::function<bool()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldLeave(QWidget* field, std::function<bool()> check);
    std::function<bool()> check_;
    bool checking_ = false;
};

} // namespace vardelin::ui
