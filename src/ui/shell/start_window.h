#pragma once
// The start window: the program's first and last window.
#include <QMainWindow>

namespace vardelin::ui {

struct AppState;
class Messages;

// Runs the start-up checks in order, shows the start window and runs the
// program until it closes; returns the exit code.
int runStartWindow(AppState& state, Messages& messages);

} // namespace vardelin::ui
