#pragma once
// The start-up steps that run before the start window is shown: the regional
// date format, the date order and globals, the date separator, the second
// running copy and the help choice.
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

namespace vardelin::ui {

struct AppState;
class Messages;

// Asks to change to the Australian date format when the regional short date
// does not start with the day; Yes writes the [intl] settings.
void checkRegionalDateFormat(AppState& state, Messages& messages);

// The date order, the key-code width and the globals.
void initialiseSettings(AppState& state);

// The separator between day and month must be "/" or "-"; otherwise beeps,
// shows why and returns false (the program ends).
bool checkDateSeparator(const AppState& state, Messages& messages);

// The file whose lock marks a running copy of the program.
QString instanceLockPath();

// Takes the running-copy lock. When another copy holds it, asks whether to
// start another copy (OK/Cancel, Cancel preselected): anything but OK returns
// false. `lock` holds the lock while the program runs (empty when another copy
// has it or the lock cannot be made).
bool allowAnotherCopy(Messages& messages, std::unique_ptr<QLockFile>& lock);

// A new user's first start (./run sets $VARDELIN_FIRST_START_DEMO) writes the
// demonstration register into a work directory that holds no entities. It runs
// once the date order is settled, because the demo's dates are stored in it.
void writeFirstStartDemo(const AppState& state, Messages& messages);

// Start-up steps 1 to 9 in order. Returns the exit code when the program must
// end, nothing when the start window is to be shown.
std::optional<int> runStartUpChecks(AppState& state, Messages& messages,
                                    std::unique_ptr<QLockFile>& lock);

} // namespace vardelin::ui
