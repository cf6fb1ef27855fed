#pragma once
// "Page Setup": the four print margins in millimetres or inches, whether
// reports print in bold, and the printer's own margins.
#include "printing/page_setup.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class PageSetupWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class PageSetupWindow : public QDialog {
    Q_OBJECT
public:
    // The page shown and checked against is the report printer's unless one
    // is given. exec() returns Accepted after OK has written the settings.
    PageSetupWindow(AppState& state, Messages& messages, QWidget* parent = nullptr,
                    std::optional<PageMeasure> page = std::nullopt);
    ~PageSetupWindow() override;

    // The margins as last validated, in twips.
    const Margins& margins() const { return setup_.margins; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void validate();
    void onUnitChosen();
    void onOk();
    void onPrintSetup();
    void onPrinterMargins();

private:
    void fillForUnit(MeasureUnit unit);
    void quietMarginCheck();
    std::array<QLineEdit*, 4> marginBoxes() const;
    std::array<double*, 4> marginValues();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::PageSetupWindow> form_;
    PageSetup setup_;
    PageMeasure page_;
    bool measured_; // the page is the report printer's, measured again after Print Setup
    bool validationHeld_ = false;
};

} // namespace vardelin::ui
