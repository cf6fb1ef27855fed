#pragma once
// The report questions (book, period, asset, classification and cost-centre
// ranges, order and the printing options) as one panel: the Report Options
// window shows it for one report's run, the Default Answers window for the
// stored answers of every report.
#include "codes/report_no.h"
#include "foundation/status.h"
#include "reports/report_options.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLineEdit;

namespace Ui {
class ReportQuestionsPanel;
}

namespace vardelin {
struct Control;
struct DateSettings;
} // namespace vardelin

namespace vardelin::ui {

class Messages;

class ReportQuestionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ReportQuestionsPanel(QWidget* parent = nullptr);
    ~ReportQuestionsPanel() override;

    // Fills the lists from the entity and shows the questions of the report:
    // the book only for a register that keeps both, the cost-centre ranges
    // only while cost centres are active, and what the report has no use for
    // hidden. ReportNo::None shows every question (the stored answers).
    void setUp(const Control& control, ReportNo reportNo, const DateSettings& dates,
               Messages& messages);
    // The Default Answers window's own captions.
    void useDefaultAnswerCaptions();

    void showOptions(const ReportOptions& options);
    const ReportOptions& options() const { return options_; }

    // The date boxes taken as they stand (a button's accelerator leaves no
    // box): false, with "Invalid Date" shown and the focus back in the box,
    // when one does not hold a date.
    bool takeDates();
    // The control a refusal of the checks puts the focus on.
    QWidget* fieldWidget(Field field) const;

private:
    void connectFields();
    bool takeDate(QLineEdit* box, std::string ReportOptions::*member);
    void showBoundMarkers();

    std::unique_ptr<::Ui::ReportQuestionsPanel> form_;
    const DateSettings* dates_ = nullptr;
    Messages* messages_ = nullptr;
    ReportOptions options_;
    bool showing_ = false;
};

} // namespace vardelin::ui
