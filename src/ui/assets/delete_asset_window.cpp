/*
 * Runs the Delete Assets dialog, whose only input is the code box. Leaving the box with a code
 * runs the lookup, the question and the deletion inside onCodeLeave. Each step that touches the
 * entity runs in a WriteScope, and finish folds the scope's own result into the status before
 * anything is shown. After every attempt the code list is reloaded and the box cleared, so the
 * next code is checked against the current index. Closing by any route passes through done.
 */
#include "ui/assets/delete_asset_window.h"

#include "foundation/text.h"
#include "store/asset_protocols.h"
#include "store/transaction.h"
#include "ui/assets/asset_code_box.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/field_leave.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/window_placement.h"
#include "ui_delete_asset_window.h"

#include <QEvent>

namespace vardelin::ui {

DeleteAssetWindow::DeleteAssetWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::DeleteAssetWindow>()) {
    form_->setupUi(this);
    // A failure to read the control record is shown but does not stop the window; the titles below
    // then show whatever the control holds.
    if (Status s = state_.entity.GetControl(); !s) showFailure(messages_, MessageKind::Error, s);
    form_->entityFrame->setTitle("Entity - " + toQString(upperAscii(state_.entity.entityCode)));
    form_->registerTitle->setText(toQString(state_.entity.control.registerTitle));

    // Enter leaves the code box for "&Exit", which asks about the code typed.
    EntryFilter::install(form_->code, KeyFilterMode::Text, form_->exitButton);
    // The leave check's result decides whether focus may go; onCodeLeave returns false after every
    // lookup that reached a record or a shown failure, so focus stays in the box for the next
    // code.
    FieldLeave::install(form_->code, [this] { return onCodeLeave(); });
    form_->code->installEventFilter(this);
    // A row picked from the list sends focus to Exit, so the leave check runs on the picked code.
    connect(form_->code, &AssetCodeBox::rowChosen, this, [this] { form_->exitButton->setFocus(); });
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);

    reloadCodes();
    placeAsBefore(this);
    form_->code->setFocus();
}

DeleteAssetWindow::~DeleteAssetWindow() = default;

void DeleteAssetWindow::reloadCodes() {
    showFailure(messages_, MessageKind::Warning, form_->code->reload(state_.entity));
    form_->code->clearCode();
}

bool DeleteAssetWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_->code && event->type() == QEvent::FocusIn) form_->description->clear();
    // The focus event is never consumed here, so the box still receives it after the description
    // is cleared.
    return QDialog::eventFilter(watched, event);
}

bool DeleteAssetWindow::onCodeLeave() {
    const std::string code = form_->code->code();
    // A blank code lets focus go without a lookup, so Exit with an empty box simply closes.
    if (isBlank(code)) return true;
    Entity& entity = state_.entity;
    int recordNo = 0;
    Asset asset;
    WriteScope lookUp(entity); // a damaged index is rebuilt
    Status found = findAssetToDelete(entity, code, messages_, recordNo, asset);
    // A shown failure of the lookup reloads the list and keeps focus in the box.
    found = lookUp.finish(std::move(found));
    if (!found) {
        if (!found.shown) return true; // an empty index: nothing to delete
        reloadCodes();
        return false;
    }
    form_->description->setText(toQString(asset.description));
    // Answering no deletes nothing, but the list is still reloaded and the code cleared below.
    if (messages_.askYesNo(MessageKind::Question, deleteQuestion(code), true)) {
        WriteScope scope(entity);
        Status s = deleteAsset(entity, code, messages_);
        s = scope.finish(std::move(s));
        showFailure(messages_, MessageKind::Error, std::move(s));
    }
    reloadCodes();
    // False keeps focus in the box, now cleared, for the next code.
    return false;
}

void DeleteAssetWindow::done(int result) {
    WriteScope scope(state_.entity);
    // The index check runs inside its own write scope; a failure is shown but never keeps the
    // dialog from closing.
    Status s = checkIndexOnClosing(state_.entity, messages_);
    s = scope.finish(std::move(s));
    showFailure(messages_, MessageKind::Error, std::move(s));
    QDialog::done(result);
}

} // namespace vardelin::ui
