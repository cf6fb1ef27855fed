#include "settings/user_options_window.h"

#include "common/app_state.h"
#include "common/entry_filter.h"
#include "common/help_window.h"
#include "common/messages.h"
#include "common/window_placement.h"
#include "foundation/file_errors.h"
#include "settings/data_directory_window.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace vardelin::ui {

namespace {

// The size box's number when it is one from 5 to 12.
std::optional<double> characterSize(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < 5 || value > 12) return std::nullopt;
    return value;
}

} // namespace

UserOptionsWindow::UserOptionsWindow(AppState& state, Messages& messages, QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages) {
    setWindowTitle("User Options");
    const ProfileSettings stored = readProfileSettings(state_.profile);
    // The Enter behaviour stored takes effect from now on.
    state_.vista = stored.vista;
    EntryFilter::setEnterActsAsTab(state_.vista == 1);

    auto* sizeLabel = new QLabel("Minimum Display Character &Size (5 to 12)  :");
    sizeBox_ = new QLineEdit(QString::number(stored.minFont));
    sizeBox_->setObjectName("sizeBox");
    sizeBox_->setMaxLength(5);
    sizeBox_->setFixedWidth(sizeBox_->fontMetrics().horizontalAdvance("00000") + 16);
    sizeLabel->setBuddy(sizeBox_);

    boldBox_ = new QCheckBox("&Print Reports in Bold Font");
    boldBox_->setChecked(stored.printBold == 0);
    vistaBox_ = new QCheckBox("&Enable Vista Enter Option");
    vistaBox_->setChecked(stored.vista == 0);
    sixtyFourBitBox_ = new QCheckBox("&64 Bit Computer Compatible");
    sixtyFourBitBox_->setChecked(stored.sixtyFourBit == 1);
    sixtyFourBitHelp_ = new QPushButton("64 Bit HELP");

    auto* helpFrame = new QGroupBox("Select HELP System to use");
    chmOption_ = new QRadioButton("CHM Help System (Default)");
    hlpOption_ = new QRadioButton("HLP Help System (Winhelp)");
    (stored.helpSystem == 1 ? hlpOption_ : chmOption_)->setChecked(true);
    auto* helpLayout = new QVBoxLayout(helpFrame);
    helpLayout->addWidget(chmOption_);
    helpLayout->addWidget(hlpOption_);

    auto* directoryLabel = new QLabel("Default Data Directory :");
    workDirectory_ = new QLabel;
    workDirectory_->setObjectName("workDirectory");
    workDirectory_->setFrameShape(QFrame::Panel);
    workDirectory_->setFrameShadow(QFrame::Sunken);
    workDirectory_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    workDirectory_->setMinimumWidth(320);
    workDirectory_->setWordWrap(true);
    change_ = new QPushButton("&Change");

    ok_ = new QPushButton("OK");
    cancel_ = new QPushButton("Cancel");

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(sizeBox_);
    sizeRow->addStretch(1);
    auto* sixtyFourBitRow = new QHBoxLayout;
    sixtyFourBitRow->addWidget(sixtyFourBitBox_);
    sixtyFourBitRow->addSpacing(16);
    sixtyFourBitRow->addWidget(sixtyFourBitHelp_);
    sixtyFourBitRow->addStretch(1);
    vistaBox_->hide(); // the Vista Enter option is kept but not offered

    auto* directoryRow = new QHBoxLayout;
    directoryRow->addWidget(directoryLabel);
    directoryRow->addWidget(workDirectory_, 1);
    directoryRow->addWidget(change_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sizeRow);
    layout->addWidget(boldBox_);
    layout->addWidget(vistaBox_);
    layout->addLayout(sixtyFourBitRow);
    layout->addWidget(helpFrame);
    layout->addLayout(directoryRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(sizeBox_, boldBox_);
    setTabOrder(boldBox_, sixtyFourBitBox_);
    setTabOrder(sixtyFourBitBox_, sixtyFourBitHelp_);
    setTabOrder(sixtyFourBitHelp_, chmOption_);
    setTabOrder(chmOption_, hlpOption_);
    setTabOrder(hlpOption_, change_);
    setTabOrder(change_, ok_);
    setTabOrder(ok_, cancel_);

    EntryFilter::install(sizeBox_, KeyFilterMode::Decimal, boldBox_);
    connect(sizeBox_, &QLineEdit::textChanged, this, &UserOptionsWindow::onSizeChanged);
    connect(change_, &QPushButton::clicked, this, &UserOptionsWindow::onChangeDirectory);
    connect(sixtyFourBitHelp_, &QPushButton::clicked, this, &UserOptionsWindow::onSixtyFourBitHelp);
    connect(ok_, &QPushButton::clicked, this, &UserOptionsWindow::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    showWorkDirectory();
    onSizeChanged();
    sizeBox_->setFocus();
    centreOnScreen(this);
}

void UserOptionsWindow::showWorkDirectory() {
    workDirectory_->setText(QFile::decodeName(
        readWorkDirectory(state_.profile, state_.settings.programFolder).c_str()));
}

void UserOptionsWindow::onSizeChanged() {
    const bool valid = characterSize(sizeBox_->text()).has_value();
    ok_->setEnabled(valid);
    ok_->setDefault(valid);
}

void UserOptionsWindow::onChangeDirectory() {
    DataDirectoryWindow window(state_, messages_, this);
    window.exec();
    showWorkDirectory();
}

void UserOptionsWindow::onSixtyFourBitHelp() {
    showHelp(state_, this, 5);
}

void UserOptionsWindow::onOk() {
    const std::optional<double> size = characterSize(sizeBox_->text());
    if (!size) return;
    ProfileSettings chosen = readProfileSettings(state_.profile);
    chosen.minFont = static_cast<int>(std::floor(*size));
    chosen.printBold = boldBox_->isChecked() ? 0 : 1;
    chosen.vista = vistaBox_->isChecked() ? 0 : 1;
    chosen.helpSystem = hlpOption_->isChecked() ? 1 : 0;
    chosen.sixtyFourBit = sixtyFourBitBox_->isChecked() ? 1 : 0;
    if (int error = writeUserOptions(state_.profile, chosen); error != 0) {
        messages_.message(MessageKind::Error, fileErrorText(error));
        return;
    }
    // The key-code width, today, the work directory and the help choice
    // from the new settings.
    state_.initialise();
    accept();
}

} // namespace vardelin::ui
