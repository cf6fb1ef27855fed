#pragma once
// The start window: the program's first and last window.
#include <QMainWindow>

#include <memory>

class QAction;
class QLockFile;

namespace Ui {
class StartWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;
enum class ReportOutput;

// Runs the start-up checks in order, shows the start window and runs the
// program until it closes; returns the exit code.
int runStartWindow(AppState& state, Messages& messages);

// Everything that can be done without an open entity: new, open, restore and
// delete an entity, options, today's date, help. Closing it releases the open
// entity and ends the program.
class StartWindow : public QMainWindow {
    Q_OBJECT
public:
    StartWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~StartWindow() override;

    // The running-copy lock, kept until the window goes.
    void keepInstanceLock(std::unique_ptr<QLockFile> lock);

    // Start-up's last step: an entity code given on the command line opens the
    // open-entity window at once.
    void openCommandLineEntity();

    // The menu item (or toolbar button) with this caption, e.g. "&New Entity".
    QAction* action(const QString& caption) const;

public slots:
    void onNewEntity();
    void onOpenExistingEntity();
    void onRestoreEntity();
    void onDeleteExistingEntity();
    void onExit();
    void onSystemUtilities();
    void onSetTodaysDate();
    void onPrinterSelection();
    void onPageSetup();
    void onExerciseDisplay();
    void onExercisePrint();
    void onExerciseTextFile();
    void produceExercise(ReportOutput output);
    void onHelpContents();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectActions();
    // "Check &Version", "&About" and "Send an Email to &Us".
    void connectHelpItems();
    void releaseOpenEntity();
    // The main window while an entity is open; "&Edit Entity Details" goes to
    // the entity window and back.
    void showEntity();

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::StartWindow> form_;
    std::unique_ptr<QLockFile> instanceLock_;
};

} // namespace vardelin::ui
