#pragma once
// "Printer Mode Report Settings": the orientation reports print in for the
// rest of the run, and the printer they go to.
#include <QDialog>

#include <array>
#include <memory>

class QRadioButton;

namespace Ui {
class PrinterModeWindow;
}

namespace vardelin::ui {

struct AppState;

class PrinterModeWindow : public QDialog {
    Q_OBJECT
public:
    PrinterModeWindow(AppState& state, QWidget* parent = nullptr);
    ~PrinterModeWindow() override;

private slots:
    void onModeChosen();
    void onPrinterClicked();
    void onChangeDefault();

private:
    void showDefaultPrinter();
    std::array<QRadioButton*, 4> modeOptions() const;

    AppState& state_;
    std::unique_ptr<::Ui::PrinterModeWindow> form_;
};

} // namespace vardelin::ui
