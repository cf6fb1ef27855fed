#pragma once
// "Default Answers to Report Questions": the entity's stored answers, which
// every report run starts from. "&Accept" checks and stores them; "&Cancel"
// and Escape keep the stored ones.
#include <QDialog>

#include <memory>

namespace Ui {
class DefaultAnswersWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class DefaultAnswersWindow : public QDialog {
    Q_OBJECT
public:
    DefaultAnswersWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~DefaultAnswersWindow() override;

    void reject() override;

private slots:
    void onAccept();

private:
    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::DefaultAnswersWindow> form_;
};

} // namespace vardelin::ui
