/*
 * Shows the profile's user options and writes them back on OK. The constructor reads the stored
 * settings once to fill the boxes. OK reads them afresh, changes only the fields this window
 * offers, writes them, and then sets the application state again from the new settings. The size
 * box decides whether OK is enabled. The Change button runs the data directory window, which
 * stores the directory itself, so afterwards the label is read back from the profile.
 */
#include "ui/settings/user_options_window.h"

#include "foundation/file_errors.h"
#include "ui/common/app_state.h"
#include "ui/common/entry_filter.h"
#include "ui/common/help_window.h"
#include "ui/common/messages.h"
#include "ui/common/window_placement.h"
#include "ui/settings/data_directory_window.h"
#include "ui_user_options_window.h"

#include <QFile>

#include <cmath>
#include <optional>

namespace vardelin::ui {

namespace {

// The size box's number when it is one from 5 to 12.
std::optional<double> characterSize(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that does not parse, or lies outside 5 to 12, gives no size: "4.5" and "abc" give none,
    // while " 12 " gives 12.
    if (!ok || value < 5 || value > 12) return std::nullopt;
    return value;
}

} // namespace

UserOptionsWindow::UserOptionsWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::UserOptionsWindow>()) {
    form_->setupUi(this);
    const ProfileSettings stored = readProfileSettings(state_.profile);
    // The Enter behaviour stored takes effect from now on.
    state_.vista = stored.vista;
    EntryFilter::setEnterActsAsTab(state_.vista == EnterKey::ActsAsTab);

    form_->sizeBox->setText(QString::number(stored.minFont));
    // Bold is shown checked when printBold is 0; onOk writes the reverse, 0 when the box is
    // checked.
    form_->boldBox->setChecked(stored.printBold == 0);
    // The Vista Enter option is kept but not offered: its box stays hidden.
    form_->vistaBox->setChecked(stored.vista == EnterKey::NextControl);
    form_->sixtyFourBitBox->setChecked(stored.sixtyFourBit == 1);
    (stored.helpSystem == HelpSystem::Hlp ? form_->hlpOption : form_->chmOption)->setChecked(true);

    EntryFilter::install(form_->sizeBox, KeyFilterMode::Decimal, form_->boldBox);
    connect(form_->sizeBox, &QLineEdit::textChanged, this, &UserOptionsWindow::onSizeChanged);
    connect(form_->changeButton, &QPushButton::clicked, this,
            &UserOptionsWindow::onChangeDirectory);
    connect(form_->sixtyFourBitHelp, &QPushButton::clicked, this,
            &UserOptionsWindow::onSixtyFourBitHelp);
    connect(form_->okButton, &QPushButton::clicked, this, &UserOptionsWindow::onOk);
    connect(form_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    showWorkDirectory();
    // Called once here so that OK's enabled state matches the stored size before any edit.
    onSizeChanged();
    form_->sizeBox->setFocus();
    centreOnScreen(this);
}

UserOptionsWindow::~UserOptionsWindow() = default;

void UserOptionsWindow::showWorkDirectory() {
    form_->workDirectory->setText(QFile::decodeName(
        readWorkDirectory(state_.profile, state_.settings.programFolder).c_str()));
}

void UserOptionsWindow::onSizeChanged() {
    const bool valid = characterSize(form_->sizeBox->text()).has_value();
    form_->okButton->setEnabled(valid);
    form_->okButton->setDefault(valid);
}

void UserOptionsWindow::onChangeDirectory() {
    DataDirectoryWindow window(state_, messages_, this);
    window.exec();
    // The directory window writes the directory itself on OK, so the label is read again whether
    // it was accepted or cancelled.
    showWorkDirectory();
}

void UserOptionsWindow::onSixtyFourBitHelp() {
    showHelp(state_, this, 5);
}

void UserOptionsWindow::onOk() {
    const std::optional<double> size = characterSize(form_->sizeBox->text());
    // The size is checked again, so an invalid size is never written.
    if (!size) return;
    // The settings are read again rather than taken from the constructor, so the fields this
    // window does not set keep their stored values.
    ProfileSettings chosen = readProfileSettings(state_.profile);
    // The size is floored, so 7.9 is stored as 7.
    chosen.minFont = static_cast<int>(std::floor(*size));
    chosen.printBold = form_->boldBox->isChecked() ? 0 : 1;
    chosen.vista = form_->vistaBox->isChecked() ? EnterKey::NextControl : EnterKey::ActsAsTab;
    chosen.helpSystem = form_->hlpOption->isChecked() ? HelpSystem::Hlp : HelpSystem::Html;
    chosen.sixtyFourBit = form_->sixtyFourBitBox->isChecked() ? 1 : 0;
    if (Status s = writeUserOptions(state_.profile, chosen); !s) {
        showFailure(messages_, MessageKind::Error, std::move(s));
        return;
    }
    // The key-code width, today, the work directory and the help choice
    // from the new settings.
    state_.initialise();
    accept();
}

} // namespace vardelin::ui
