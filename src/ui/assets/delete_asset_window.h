#pragma once
// "Delete Assets": removes assets from the register, one code at a time,
// each after its question. The last record of the file moves into the
// place of the one removed.
#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class DeleteAssetWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class DeleteAssetWindow : public QDialog {
    Q_OBJECT
public:
    // The entity (state.entity) is open and marked in use.
    DeleteAssetWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~DeleteAssetWindow() override;

    // Closing by any route checks the index against the record count.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onCodeLeave();
    void reloadCodes();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::DeleteAssetWindow> form_;
};

} // namespace vardelin::ui
