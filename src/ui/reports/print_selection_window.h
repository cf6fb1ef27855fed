#pragma once
// "Print Selection" for the reports of the open entity: the depreciation
// schedule, movement report, journal entries and capital gains, and the asset
// listings (list assets, other details). The run starts from the entity's
// stored default answers; "&Override Defaults" changes them for this window's
// runs only. "&Display", "&Print" and "&File" produce the report and come back
// here, so it can be produced again another way.
#include "codes/report_no.h"
#include "reports/report_options.h"
#include "ui/reports/report_outputs.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class PrintSelectionWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

// The report's name centred in its frame, in a fixed-pitch font.
void showSelectionReportName(QLabel* label, ReportNo reportNo);
// "&Display", "&Print" and "&File" call `produce` with their output.
void connectOutputButtons(QPushButton* display, QPushButton* print, QPushButton* file,
                          const std::function<void(ReportOutput)>& produce);

class PrintSelectionWindow : public QDialog {
    Q_OBJECT
public:
    PrintSelectionWindow(AppState& state, Messages& messages, ReportNo reportNo,
                         QWidget* parent = nullptr);
    ~PrintSelectionWindow() override;

    const ReportOptions& options() const { return options_; }
    // Whatever way it closes, the entity's stored answers are read again.
    void done(int result) override;

private slots:
    void onOverrideDefaults();
    void onSearch();
    void onAddEditEnquiry();
    void onMode();

private:
    void showChoices();
    void produce(ReportOutput output);
    void showPrinter();

    AppState& state_;
    Messages& messages_;
    ReportNo reportNo_;
    ReportOptions options_;
    std::unique_ptr<::Ui::PrintSelectionWindow> form_;
};

} // namespace vardelin::ui
