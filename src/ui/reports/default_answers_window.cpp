/*
 * Edits the entity's stored default report answers in a questions panel: the control record is
 * reloaded and shown on opening, Accept saves the panel's options, and Cancel reloads the control
 * record so that nothing typed stays in memory. A save failure tied to a field is shown as a
 * warning with the focus on that field; any other failure is an error, and the window stays open
 * in both cases.
 */
#include "ui/reports/default_answers_window.h"

#include "reports/default_answers.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui/reports/report_questions_panel.h"
#include "ui_default_answers_window.h"

#include <utility>

namespace vardelin::ui {

DefaultAnswersWindow::DefaultAnswersWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::DefaultAnswersWindow>()) {
    form_->setupUi(this);
    Entity& entity = state_.entity;
    // The answers as stored, not as some window last held them.
    if (Status s = entity.GetControl(); !s) showFailure(messages_, MessageKind::Error, s);
    form_->questions->setUp(entity.control, ReportNo::None, state_.settings.dates, messages_);
    form_->questions->useDefaultAnswerCaptions();
    form_->questions->showOptions(ReportOptions::fromControlDefaults(entity.control));
    connect(form_->acceptButton, &QPushButton::clicked, this, &DefaultAnswersWindow::onAccept);
    connect(form_->cancelButton, &QPushButton::clicked, this, &DefaultAnswersWindow::reject);
    centreOnScreen(this);
}

DefaultAnswersWindow::~DefaultAnswersWindow() = default;

void DefaultAnswersWindow::onAccept() {
    // When takeDates fails, nothing is saved and the window stays open.
    if (!form_->questions->takeDates()) return;
    Status s;
    {
        // The wait cursor is restored before any message below.
        WaitCursor wait;
        s = saveDefaultAnswers(state_.entity, form_->questions->options());
    }
    if (s) {
        QDialog::accept();
        return;
    }
    if (QWidget* field = form_->questions->fieldWidget(s.field)) {
        messages_.beep();
        showFailure(messages_, MessageKind::Warning, s);
        field->setFocus();
        return;
    }
    showFailure(messages_, MessageKind::Error, std::move(s));
}

void DefaultAnswersWindow::reject() {
    // Nothing typed here is kept: what the program holds is what is stored.
    (void)state_.entity.GetControl();
    QDialog::reject();
}

} // namespace vardelin::ui
