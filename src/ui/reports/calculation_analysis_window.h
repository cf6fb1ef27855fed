#pragma once
// "Depreciation Calculation Analysis": one asset's depreciation worked out
// step by step over a period of the current year, in the tax or the book
// value book, shown, printed or written to a text file.
#include "reports/report_options.h"

#include <QDialog>

#include <memory>
#include <string>

class QLineEdit;

namespace Ui {
class CalculationAnalysisWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;
enum class ReportOutput;

class CalculationAnalysisWindow : public QDialog {
    Q_OBJECT
public:
    // The entity (state.entity) has its files open and at least one asset.
    CalculationAnalysisWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~CalculationAnalysisWindow() override;

private:
    void connectFields();
    void showPrinter();
    // Loads the asset whose code is in the box; false (the box emptied) when
    // there is no such asset.
    bool onCodeLeave();
    // Checks the date typed into `box` and puts it in display form in `date`.
    bool onDateLeave(QLineEdit* box, std::string& date);
    void produce(ReportOutput output);
    void onMode();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::CalculationAnalysisWindow> form_;
    std::string assetCode_; // the asset loaded, empty when none is
    ReportOptions options_;
};

} // namespace vardelin::ui
