#include "ui/shell/startup_checks.h"

#include "demo/demo_register.h"
#include "foundation/regional.h"
#include "store/entity_files.h"
#include "ui/common/app_state.h"
#include "ui/common/messages.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

namespace vardelin::ui {

namespace {
const char* const kAlreadyRunning =
    "VARDELIN is already running\nStart another copy to work on a different entity?";
}

void checkRegionalDateFormat(AppState& state, Messages& messages) {
    vardelin::checkRegionalDateFormat(state.profile, messages);
}

void initialiseSettings(AppState& state) {
    // The date order first: today's text is formatted in it. The "64bit" key
    // and the rest of the globals are read by initGlobals.
    state.initialise();
}

bool checkDateSeparator(const AppState& state, Messages& messages) {
    // Today's text is always shown with "/"; the separator the user's regional
    // settings name is what must be "/" or "-".
    const char separator = regionalDateSeparator(state.profile);
    if (dateSeparatorAccepted(separator)) return true;
    messages.beep();
    messages.message(MessageKind::Warning, dateSeparatorMessage(separator));
    return false;
}

QString instanceLockPath() {
    return QDir(QString::fromStdString(configDirectory())).filePath("vardelin.lock");
}

bool allowAnotherCopy(Messages& messages, std::unique_ptr<QLockFile>& lock) {
    const QString path = instanceLockPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto candidate = std::make_unique<QLockFile>(path);
    candidate->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (candidate->tryLock(0)) {
        lock = std::move(candidate);
        return true;
    }
    lock.reset();
    // A lock that cannot be made at all (a read-only folder) says nothing
    // about other copies.
    if (candidate->error() != QLockFile::LockFailedError) return true;
    return messages.askOkCancel(MessageKind::Question, kAlreadyRunning, true);
}

std::optional<int> runStartUpChecks(AppState& state, Messages& messages,
                                    std::unique_ptr<QLockFile>& lock) {
    // 1. The normal pointer.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // 2 to 6.
    checkRegionalDateFormat(state, messages);
    initialiseSettings(state);
    // 7. A separator other than "/" or "-" ends the program.
    if (!checkDateSeparator(state, messages)) return 1;
    // 8. A second running copy only when the user says OK.
    if (!allowAnotherCopy(messages, lock)) return 0;
    // 9. The help choice (read again by initialise; kept as its own step).
    state.helpSystem = readProfileSettings(state.profile).helpSystem;
    return std::nullopt;
}

void writeFirstStartDemo(const AppState& state, Messages& messages) {
    if (!qEnvironmentVariableIsSet("VARDELIN_FIRST_START_DEMO")) return;
    if (!listEntityCodes(state.settings.workDirectory).empty()) return;
    if (Status s = writeDemoWorkDirectory(state.settings, state.settings.workDirectory); !s)
        showFailure(messages, MessageKind::Error, s);
}

} // namespace vardelin::ui
