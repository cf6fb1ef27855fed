#pragma once
// Opens an entity for work or deletes one ("Select Data File to Process" /
// "Delete Data File"), by state.accessMode.
#include <QDialog>

namespace vardelin::ui {

struct AppState;
class Messages;

class OpenEntityWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns Accepted when, in open mode, state.entity names the chosen
    // entity with its control fields read and the main window is to be shown.
    // Deleting, and every refusal or Cancel, return Rejected.
    OpenEntityWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
};

} // namespace vardelin::ui
