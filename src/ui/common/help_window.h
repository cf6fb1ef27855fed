#pragma once
// The program's help: our own HTML pages (share/help) in a help window. Context
// numbers are anchors "context-N" in the pages.
class QWidget;

namespace vardelin::ui {

struct AppState;

// Shows the help contents (context 1) or the page of a context number.
void showHelp(const AppState& state, QWidget* parent, int context = 1);

} // namespace vardelin::ui
