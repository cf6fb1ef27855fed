#pragma once
// What a window asks of a window in a folder above its own: declared here,
// provided by that window's folder, so that the folders' includes run one
// way only.
class QWidget;

namespace vardelin::ui {

struct AppState;
class Messages;

// The depreciation schedule's selection window (ui/reports), modal over
// parent; and whether one is open already.
void openScheduleSelection(AppState& state, Messages& messages, QWidget* parent);
bool scheduleSelectionOpen();

} // namespace vardelin::ui
