#pragma once
// "Duplicate/Rename": copies the open entity under a new code and title, or
// gives it a new code and title in place.
#include <QDialog>

#include <memory>

namespace Ui {
class DuplicateWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class DuplicateWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Duplicate, Rename };
    // The entity (state.entity) is open and marked in use; it is open again
    // afterwards (under the new code after a rename).
    DuplicateWindow(AppState& state, Messages& messages, Mode mode, QWidget* parent = nullptr);
    ~DuplicateWindow() override;

private:
    void onOk();

    AppState& state_;
    Messages& messages_;
    Mode mode_;
    std::unique_ptr<::Ui::DuplicateWindow> form_;
};

} // namespace vardelin::ui
