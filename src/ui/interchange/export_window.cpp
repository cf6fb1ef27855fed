/*
 * Gathers an export request (which fields, the target file, options overriding the entity's
 * defaults and, when searching is enabled, a search) and hands it to exportAssets on OK. The field
 * list has two command rows, Select ALL and Clear ALL, followed by one row per export field;
 * request_.selected is indexed from the first field row, and showFieldList rewrites every field
 * line with a trailing '*' when the field is chosen. The options and search windows edit
 * request_.options and state_.search, and OK copies the search into the request only at export
 * time. OK does not close the window.
 */
#include "ui/interchange/export_window.h"

#include "interchange/export_fields.h"
#include "ui/assets/search_window.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui/interchange/export_options_window.h"
#include "ui_export_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QShortcut>

namespace vardelin::ui {
namespace {

// The two rows above the fields.
constexpr int kSelectAllRow = 0;
constexpr int kClearAllRow = 1;
constexpr int kFirstFieldRow = 2;

} // namespace

ExportWindow::ExportWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::ExportWindow>()) {
    form_->setupUi(this);
    // The stored defaults and labels, as another program run may have left them.
    showFailure(messages_, MessageKind::Error, state_.entity.GetControl());
    const Control& control = state_.entity.control;
    // Searching counts as enabled only when the control's flag is 1; any earlier search is then
    // cleared and the Search button shown.
    const bool searching = control.searchEnabled == 1;
    if (searching) clearSearch(state_.search);
    form_->searchButton->setVisible(searching);
    // The options start from the control's defaults, so the options window changes this export's
    // copy and never the defaults themselves.
    request_.options = ReportOptions::fromControlDefaults(control);

    form_->fieldList->addItem(QStringLiteral(" Select ALL"));
    form_->fieldList->addItem(QStringLiteral(" Clear ALL"));
    // The field rows start empty and get their text from showFieldList; they must exist before it,
    // since it writes through item().
    for (int n = 1; n <= kExportFieldCount; ++n) form_->fieldList->addItem(QString());
    showFieldList();
    form_->fileName->setText(fileNameText({}));
    form_->statusPanel->hide();

    connect(form_->fieldList, &QListWidget::itemClicked, this, &ExportWindow::onFieldClicked);
    // From the keyboard, Space or Enter clicks the current entry.
    for (QKeySequence key :
         {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // A widget shortcut is active only while the field list has the focus.
        auto* shortcut = new QShortcut(key, form_->fieldList, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (QListWidgetItem* item = form_->fieldList->currentItem()) onFieldClicked(item);
        });
    }
    connect(form_->selectFileButton, &QPushButton::clicked, this, &ExportWindow::onSelectFile);
    connect(form_->searchButton, &QPushButton::clicked, this, &ExportWindow::onSetSearch);
    connect(form_->overrideButton, &QPushButton::clicked, this, &ExportWindow::onOverrideDefaults);
    connect(form_->okButton, &QPushButton::clicked, this, &ExportWindow::onOk);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);
    form_->fieldList->setCurrentRow(kSelectAllRow);
    form_->fieldList->setFocus();
}

ExportWindow::~ExportWindow() = default;

void ExportWindow::showFieldList() {
    const Control& control = state_.entity.control;
    for (int n = 1; n <= kExportFieldCount; ++n) {
        // Field n is on row n + 1: with field 3 chosen, row 4 ends with '*'.
        const char mark = request_.selected[n - 1] ? '*' : ' ';
        form_->fieldList->item(kFirstFieldRow + n - 1)
            ->setText(toQString(exportFieldListText(n, control) + mark));
    }
}

void ExportWindow::onFieldClicked(QListWidgetItem* item) {
    const int row = form_->fieldList->row(item);
    // Select ALL fills every flag with true and Clear ALL with false; a field row toggles only its
    // own flag.
    if (row == kSelectAllRow || row == kClearAllRow)
        request_.selected.fill(row == kSelectAllRow);
    else if (row >= kFirstFieldRow)
        request_.selected[row - kFirstFieldRow] = !request_.selected[row - kFirstFieldRow];
    showFieldList();
}

void ExportWindow::onSelectFile() {
    const QDir work(toQString(state_.settings.workDirectory));
    // With no file chosen yet, the proposal is the work directory plus the entity code and ".DIF",
    // e.g. ABC.DIF for the entity ABC.
    const QString proposed = request_.fileName.empty()
                                 ? work.filePath(toQString(state_.entity.entityCode) + ".DIF")
                                 : toQString(request_.fileName);
    const QString chosen =
        chooseFile(this, proposed, QStringLiteral("EXCEL (*.DIF *.dif);;All Files (*)"));
    if (chosen.isEmpty()) return; // cancelled: nothing changes
    request_.fileName = toCp1252(chosen);
    form_->fileName->setText(fileNameText(chosen));
}

void ExportWindow::onOverrideDefaults() {
    ExportOptionsWindow options(state_, messages_, request_.options, this);
    options.exec();
}

void ExportWindow::onSetSearch() {
    SearchWindow search(state_, this);
    search.exec();
}

void ExportWindow::showStatus(const std::string& text) {
    form_->statusPanel->setText(toQString(text));
    form_->statusPanel->show();
    // Keep the window painted while a large register is written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ExportWindow::onOk() {
    request_.includeTitleLine = form_->includeTitleLine->isChecked();
    request_.includeSoldAssets = form_->includeSoldAssets->isChecked();
    // The search is copied now, so a search set after an earlier export applies to the next one.
    request_.search = state_.search;
    Status s;
    {
        WaitCursor wait;
        s = exportAssets(state_.entity, request_, messages_,
                         [this](const std::string& text) { showStatus(text); });
    }
    if (s.ok()) return;
    // Only "FINISHED" stays in the panel; a refusal or failure leaves it hidden.
    form_->statusPanel->hide();
    if (s.error == errors::cancelled) {
        // Not to be replaced: the name is forgotten.
        request_.fileName.clear();
        form_->fileName->clear();
    }
}

} // namespace vardelin::ui
