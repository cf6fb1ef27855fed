#pragma once
// The main entity window, shown modally while an entity is open.
#include <QDialog>

namespace vardelin::ui {

struct AppState;
class Messages;

class MainWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns EditEntity when the user chose "&Edit Entity Details" (the
    // entity is then released and the entity window is to be opened), else
    // Closed. The entity is released whenever the window closes.
    enum Outcome { Closed = QDialog::Rejected, EditEntity = 2 };
    MainWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
};

} // namespace vardelin::ui
