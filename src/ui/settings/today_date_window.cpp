/*
 * Edits the date the program takes as today, held as text in the settings. The box opens with the
 * current value selected and takes date keys only. OK checks the trimmed text against the date
 * settings and stores its normalised form; an invalid date keeps the window open with the text
 * selected again.
 */
#include "ui/settings/today_date_window.h"

#include "foundation/dates.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_today_date_window.h"

namespace vardelin::ui {

TodayDateWindow::TodayDateWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::TodayDateWindow>()) {
    form_->setupUi(this);
    form_->dateBox->setText(toQString(state_.settings.todayText));
    EntryFilter::install(form_->dateBox, KeyFilterMode::Date, form_->okButton);
    connect(form_->okButton, &QPushButton::clicked, this, &TodayDateWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    form_->dateBox->setFocus();
    form_->dateBox->selectAll();
    centreOnScreen(this);
}

TodayDateWindow::~TodayDateWindow() = default;

void TodayDateWindow::onOk() {
    // The text is trimmed and converted to code page 1252 before it is checked, the same form the
    // settings hold.
    const std::string typed = toCp1252(form_->dateBox->text().trimmed());
    if (!isValidDate(state_.settings.dates, typed)) {
        messages_.message(MessageKind::Error, "Invalid Date");
        form_->dateBox->setFocus();
        form_->dateBox->selectAll();
        return;
    }
    const std::string today = normaliseDate(state_.settings.dates, typed);
    form_->dateBox->setText(toQString(today));
    // Only text that passed isValidDate reaches the settings, and always in its normalised form.
    state_.settings.todayText = today;
    accept();
}

} // namespace vardelin::ui
