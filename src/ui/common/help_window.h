#pragma once
// The program's help: our own HTML pages (share/help) in a help window. Context
// numbers are anchors "context-N" in the pages.
#include <QString>

class QDialog;
class QWidget;

namespace vardelin::ui {

struct AppState;

// Shows the help contents (context 1) or the page of a context number. One
// help window serves the whole program; it stays open beside the windows and
// follows the window it was last opened from. The page is the one holding the
// anchor "context-N" (the contents when no page holds it).
void showHelp(const AppState& state, QWidget* parent, int context = 1);

// Where the pages are read from: "help" in the program folder when it holds
// the contents page (index.html), else the pages installed with the program.
QString helpFolder(const AppState& state);
// The installed pages' folder (tests point it elsewhere).
void setInstalledHelpFolder(const QString& folder);

// The help window while it exists, else nullptr.
QDialog* helpWindow();

} // namespace vardelin::ui
