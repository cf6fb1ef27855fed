/*
 * Lets the user enter new financial year dates, starting from proposeNewYear's proposal, and
 * applies them with changeYear inside a WriteScope. Each date field is checked when it is left,
 * and Enter moves from start to end to Accept. The dialog closes only through accept, reject or
 * Esc, since closeEvent refuses the window's close button.
 */
#include "ui/changes/new_year_window.h"

#include "assets/period_changes.h"
#include "foundation/date_entry.h"
#include "store/transaction.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_new_year_window.h"

#include <QCloseEvent>

namespace vardelin::ui {

NewYearWindow::NewYearWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::NewYearWindow>()) {
    form_->setupUi(this);
    EntryFilter::install(form_->newStart, KeyFilterMode::Date, form_->newEnd);
    EntryFilter::install(form_->newEnd, KeyFilterMode::Date, form_->acceptButton);
    FieldLeave::install(form_->newStart, [this] { return onDateLeave(true); });
    FieldLeave::install(form_->newEnd, [this] { return onDateLeave(false); });
    connect(form_->acceptButton, &QPushButton::clicked, this, &NewYearWindow::onAccept);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    const YearDates proposal = proposeNewYear(state_.settings.dates, state_.entity.control);
    form_->newStart->setText(toQString(proposal.start));
    form_->newEnd->setText(toQString(proposal.end));
    centreOnScreen(this);
    form_->newStart->setFocus();
}

NewYearWindow::~NewYearWindow() = default;

bool NewYearWindow::onDateLeave(bool start) {
    QLineEdit* field = start ? form_->newStart : form_->newEnd;
    std::string date;
    const std::string text = toCp1252(field->text());
    // A checker may hand back the date in standard form; when it leaves date empty, the typed text
    // stays as it is.
    Status s = start ? checkYearStart(state_.settings.dates, text, &date)
                     : checkYearEnd(state_.settings.dates, text, &date);
    if (!s) {
        showFailure(messages_, MessageKind::Warning, std::move(s));
        return false;
    }
    if (!date.empty()) field->setText(toQString(date));
    return true;
}

void NewYearWindow::onAccept() {
    const std::string start = toCp1252(form_->newStart->text());
    const std::string end = toCp1252(form_->newEnd->text());
    WriteScope scope(state_.entity);
    Status s = scope.finish(changeYear(state_.entity, start, end, messages_));
    if (s.ok()) return accept();
    // A cancelled change closes the window as Cancel would, not as a failure.
    if (s.error == errors::cancelled) return reject();
    showFailure(messages_, MessageKind::Error, std::move(s));
    // The focus goes to the start field when its text cannot be read as a date, and otherwise to
    // the end field, whatever the error was.
    const bool startRefused = !enteredDate(state_.settings.dates, start);
    (startRefused ? form_->newStart : form_->newEnd)->setFocus();
}

void NewYearWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    event->ignore();
    messages_.message(MessageKind::Error, kExitByOkOrCancel);
}

} // namespace vardelin::ui
