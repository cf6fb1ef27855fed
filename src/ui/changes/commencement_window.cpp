/*
 * Lets the user move the entity's commencement date and runs the change over the register. The
 * constructor reads the control record and shows its dates, with the new date prefilled from the
 * year start. Leaving the date field checks it, Change Year Dates opens NewYearWindow modally, and
 * OK runs changeCommencementDate inside a WriteScope. While a run is going, running() turns away a
 * second OK and both buttons stay disabled; afterwards the dates are shown again from the control
 * record.
 */
#include "ui/changes/commencement_window.h"

#include "assets/period_changes.h"
#include "foundation/date_entry.h"
#include "store/transaction.h"
#include "ui/changes/new_year_window.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_commencement_window.h"

#include <QTimer>

namespace vardelin::ui {

CommencementWindow::CommencementWindow(AppState& state, Messages& messages, QWidget* parent)
    : ChangeRunDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::CommencementWindow>()) {
    form_->setupUi(this);
    EntryFilter::install(form_->newDate, KeyFilterMode::Date, form_->okButton);
    FieldLeave::install(form_->newDate, [this] { return onDateLeave(); });
    connect(form_->changeYearButton, &QPushButton::clicked, this,
            &CommencementWindow::onChangeYearDates);
    connect(form_->okButton, &QPushButton::clicked, this, &CommencementWindow::onOk);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);

    // A failed read is reported, but the window still opens and shows whatever the control record
    // then holds.
    if (Status s = state_.entity.GetControl(); !s)
        showFailure(messages_, MessageKind::Error, std::move(s));
    showDates();
    centreOnScreen(this);
    form_->newDate->setFocus();
}

CommencementWindow::~CommencementWindow() = default;

void CommencementWindow::showDates() {
    const Control& control = state_.entity.control;
    form_->yearStart->setText(toQString(control.yearStartDate));
    form_->yearEnd->setText(toQString(control.yearEndDate));
    form_->commencement->setText(toQString(control.commencementDate));
    form_->newDate->setText(toQString(control.yearStartDate));
}

void CommencementWindow::onChangeYearDates() {
    NewYearWindow window(state_, messages_, this);
    window.exec();
    // The year dates may have changed, so all four fields are refreshed, which also resets the new
    // date to the year start.
    showDates();
}

bool CommencementWindow::onDateLeave() {
    const std::string text = toCp1252(form_->newDate->text());
    if (Status s = checkCommencementDate(state_.settings.dates, state_.entity.control, text); !s) {
        showFailure(messages_, MessageKind::Warning, std::move(s));
        return false;
    }
    // A date the settings can read replaces the typed text in its standard form. The move to OK is
    // queued so that it comes after the focus change already under way.
    if (auto date = enteredDate(state_.settings.dates, text)) {
        form_->newDate->setText(toQString(*date));
        QTimer::singleShot(0, form_->okButton, [this] { form_->okButton->setFocus(); });
    }
    return true;
}

void CommencementWindow::onOk() {
    if (running()) return;
    Entity& entity = state_.entity;
    beginRun();
    form_->okButton->setEnabled(false);
    form_->changeYearButton->setEnabled(false);
    bool changed = false;
    Status s;
    {
        // The block ends the wait cursor before any message below is shown.
        WaitCursor wait;
        // One transaction: a stop or a failure part way puts every record
        // back, so no asset is left carried to a date the entity does not have.
        WriteScope scope(entity);
        s = changeCommencementDate(entity, toCp1252(form_->newDate->text()), messages_,
                                   panelProgress(form_->statusPanel), &changed, stopCheck());
        s = scope.finish(std::move(s));
    }
    // Only a failure that had already changed records re-reads the control fields and reports the
    // stop; a failure before any change only returns the focus to the date.
    if (!s && changed) {
        // The control fields as the rolled-back file holds them.
        (void)entity.GetControl();
        showFailure(messages_, MessageKind::Error, s);
        const std::string stopped = commencementStoppedText(entity.control);
        form_->statusPanel->setText(toQString(stopped));
        messages_.message(MessageKind::Information, stopped);
    } else if (!s) {
        form_->newDate->setFocus();
    }
    showDates();
    form_->okButton->setEnabled(true);
    form_->changeYearButton->setEnabled(true);
    endRun();
}

} // namespace vardelin::ui
