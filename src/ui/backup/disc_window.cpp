/*
 * A dialog that burns a backup's files to a disc or a disc image. It lists the writers found when
 * it opens, then checks the chosen device for readiness and free blocks. It can optionally copy
 * the files already on the disc into a holding folder, and it burns those kept copies together
 * with the backup's files. Choosing another device, copying again, closing and destruction each
 * delete the kept copies. While a burn runs, setWriting disables every control and done refuses to
 * close, so outcome_ changes only when the write has returned.
 */
#include "ui/backup/disc_window.h"

#include "backup/disc_backup_steps.h"
#include "disc/disc_burn.h"
#include "disc/disc_drive.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"
#include "ui/common/text_conversion.h"
#include "ui/common/wait_cursor.h"
#include "ui/common/window_placement.h"
#include "ui_disc_window.h"

#include <QFile>
#include <QLineEdit>

#include <utility>

namespace vardelin::ui {

namespace {

// Logged when no writer is listed and again by checkDevice whenever the device text is empty.
const char* const kNoWriter =
    "No CD/DVD writer was found. To write a disc image file instead, type stdio: and the "
    "image file's path as the device (stdio:/tmp/backup.iso) and press Enter.";

} // namespace

DiscWindow::DiscWindow(AppState& state, Messages& messages, std::vector<std::string> files,
                       QWidget* parent)
    : QDialog(parent), state_(state), messages_(messages),
      form_(std::make_unique<::Ui::DiscWindow>()), files_(std::move(files)) {
    form_->setupUi(this);
    // The progress bar shows only while writing, and Burn waits until checkDevice finds a ready
    // drive.
    form_->progress->hide();
    form_->burn->setEnabled(false);
    form_->devices->lineEdit()->setPlaceholderText("stdio:/path/image.iso");
    {
        WaitCursor wait;
        // Each item shows the writer's label and keeps its address as item data, which device()
        // returns when the item is chosen unedited.
        for (const DiscDevice& writer : listDiscWriters())
            form_->devices->addItem(toQString(writer.label()), toQString(writer.address));
    }
    // Picking an item and pressing Enter on typed text both go through onDeviceChosen, so both
    // drop the copies kept from the previous device.
    connect(form_->devices, &QComboBox::activated, this, &DiscWindow::onDeviceChosen);
    connect(form_->devices->lineEdit(), &QLineEdit::returnPressed, this,
            &DiscWindow::onDeviceChosen);
    connect(form_->checkDrive, &QPushButton::clicked, this, &DiscWindow::checkDevice);
    connect(form_->ejectDisk, &QPushButton::clicked, this, &DiscWindow::onEject);
    connect(form_->existingFiles, &QPushButton::clicked, this, &DiscWindow::onExistingFiles);
    connect(form_->burn, &QPushButton::clicked, this, &DiscWindow::onBurn);
    connect(form_->exitButton, &QPushButton::clicked, this, &QDialog::reject);
    centreOnScreen(this);

    // With no writers, index -1 makes device() use the typed text, which starts empty.
    if (form_->devices->count() == 0) {
        form_->devices->setCurrentIndex(-1);
        log(kNoWriter);
    } else {
        form_->devices->setCurrentIndex(0);
        // Checking the first writer at once sets Burn and the free-block count for it.
        checkDevice();
    }
    form_->devices->setFocus();
}

DiscWindow::~DiscWindow() {
    // Covers a window destroyed without passing through done.
    removeDiscCopies(kept_);
}

std::string DiscWindow::device() const {
    const int index = form_->devices->currentIndex();
    const QString text = form_->devices->currentText().trimmed();
    // The entry counts as chosen only if its text is unedited. After typing "stdio:/tmp/b.iso"
    // over a label, the text no longer matches and is encoded as a local file name.
    if (index >= 0 && text == form_->devices->itemText(index))
        return toCp1252(form_->devices->itemData(index).toString());
    // A typed device: a path to a writer, or stdio: and an image file.
    return std::string(QFile::encodeName(text).constData());
}

void DiscWindow::log(const std::string& line) {
    form_->log->appendPlainText(toQString(line));
}

void DiscWindow::onDeviceChosen() {
    // Files kept from another disc do not belong on this one.
    removeDiscCopies(kept_);
    kept_.clear();
    existingDone_ = false;
    checkDevice();
}

void DiscWindow::checkDevice() {
    const std::string chosen = device();
    if (chosen.empty()) {
        log(kNoWriter);
        form_->burn->setEnabled(false);
        return;
    }
    long long free = 0;
    bool ready = false;
    {
        WaitCursor wait;
        // free is filled by the check and shown only when the drive is ready, otherwise the box is
        // blanked.
        ready = checkDiscDrive(chosen, &free, [this](const std::string& line) { log(line); });
    }
    form_->freeBlocks->setText(ready ? QString::number(free) : QString());
    form_->burn->setEnabled(ready);
}

void DiscWindow::onEject() {
    WaitCursor wait;
    showFailure(messages_, MessageKind::Error,
                ejectDisc(device(), [this](const std::string& line) { log(line); }));
    // After ejecting, the drive must be checked again before Burn is offered.
    form_->burn->setEnabled(false);
    form_->freeBlocks->clear();
}

void DiscWindow::onExistingFiles() {
    // Earlier copies go first so repeated clicks do not pile up stale files in kept_.
    removeDiscCopies(kept_);
    kept_.clear();
    Status copied;
    {
        WaitCursor wait;
        copied = copyExistingDiscFiles(device(), files_, discHoldingFolder(), kept_,
                                       [this](const std::string& line) { log(line); });
    }
    if (copied) {
        // Only a full copy spares the confirmation in onBurn.
        existingDone_ = true;
        return;
    }
    // A drive that is not ready has said so in the log.
    if (copied.error != errors::refused) {
        showFailure(messages_, MessageKind::Error, std::move(copied));
    }
}

void DiscWindow::setWriting(bool writing) {
    writing_ = writing;
    const std::initializer_list<QWidget*> controls = {form_->devices,   form_->checkDrive,
                                                      form_->ejectDisk, form_->existingFiles,
                                                      form_->burn,      form_->exitButton};
    for (QWidget* control : controls) control->setEnabled(!writing);
    form_->progress->setVisible(writing);
}

void DiscWindow::onBurn() {
    // The confirmation is asked only when the disc's existing files were not kept.
    if (!existingDone_ && !confirmBurnWithoutExistingFiles(messages_)) return;
    setWriting(true);
    Status written = burnFilesToDisc(
        device(), kept_, files_, discVolumeLabel(state_.settings),
        [this](const std::string& line) { log(line); },
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    setWriting(false);
    // Either way the log has said how the write went.
    outcome_ = written ? Status::success() : std::move(written).alreadyShown();
}

void DiscWindow::done(int result) {
    // Also ignores Escape and the close button while the burn runs.
    if (writing_) return;
    removeDiscCopies(kept_);
    kept_.clear();
    QDialog::done(result);
}

} // namespace vardelin::ui
