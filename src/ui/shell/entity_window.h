#pragma once
// "Vardelin Entity": creates a new entity (state.newEntityMode) or edits the
// open one's details.
#include <QDialog>

namespace vardelin::ui {

struct AppState;
class Messages;

class EntityWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns Accepted after OK (a new entity's files exist and
    // state.entity names it; an edited control file is written) and Rejected
    // after Cancel. Either way, in edit mode the main window is shown again.
    EntityWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
};

} // namespace vardelin::ui
