#pragma once
// The main entity window, shown modally while an entity is open.
#include "codes/report_no.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MainWindow;
}

namespace vardelin {
struct Control;
}

namespace vardelin::ui {

struct AppState;
class Messages;

// "&Other Details Report" is offered only to entities that keep the other
// details (optionalDataInput not "N").
bool otherDetailsReportAvailable(const Control& control);

class MainWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns EditEntity when the user chose "&Edit Entity Details" (the
    // entity is then released and the entity window is to be opened), else
    // Closed. The entity is released whenever the window closes.
    enum Outcome { Closed = QDialog::Rejected, EditEntity = 2 };
    MainWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~MainWindow() override;

    void done(int result) override;

private slots:
    void onAddEditAsset();
    void onDisposalOfAsset();
    void onDeleteAsset();
    void onEditEntityDetails();
    void onUpdateCpiTable();
    void onRebuildIndex();
    void onCompressRecordFile();
    void onDefaultReportOptions();
    void onHelp();
    void onExit();

private:
    void connectActions();
    // The year, period and commencement changes and the bulk changes.
    void connectChangeWindows();
    // Export and import.
    void connectInterchangeWindows();
    // "E&mail Data": the e-mail module with the entity's data files.
    void connectMailWindow();
    // Backup, duplicate and rename; all of them write the entity's files.
    void connectArchiveWindows();
    void disableArchiveItems();
    void load();
    void showDetails();
    // The commands that need assets: false, with "No Assets in Register",
    // for a register without any.
    bool assetsInRegister();
    // A report of the entity: its selection window, after the check for assets.
    void openReportSelection(ReportNo reportNo);

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::MainWindow> form_;
};

} // namespace vardelin::ui
