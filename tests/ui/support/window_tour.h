#pragma once
// Builds every window of the program in turn, filled from the demonstration
// register, and hands each one to a visitor: the window gallery takes its
// picture, the keyboard test reads its captions and menus. A window that has
// several modes or looks (backup and restore, open and delete, each report's
// selection) is visited once in each.
#include <QString>

#include <functional>

class QWidget;

namespace vardelin::ui {
struct AppState;
}

namespace vardelin::ui::test {

class ScriptedMessages;

// Called with each window shown (the text-file progress window alone is not
// shown, so that it does not start writing) and a name for it that is unique
// in the tour.
using WindowVisitor = std::function<void(QWidget* window, const QString& name)>;

// The caller points $VARDELIN_CONFIG_DIR and $VARDELIN_DATA_DIR at scratch
// folders first; the tour initialises `state`, writes the demonstration
// register into the program folder and makes it the work directory. Returns
// false when the register cannot be written.
bool tourEveryWindow(AppState& state, ScriptedMessages& messages, const WindowVisitor& visit);

} // namespace vardelin::ui::test
