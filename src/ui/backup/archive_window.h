#pragma once
// "Archive": backs the open entity up to a removable drive, a folder or a
// CD/DVD (plain copies or one ZIP archive), or restores such a copy into the
// work directory and opens it.
#include <QDialog>

#include <memory>
#include <optional>
#include <string>

namespace Ui {
class ArchiveWindow;
}

namespace vardelin::ui {

struct AppState;
class FolderLists;
class Messages;

class ArchiveWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Backup, Restore };
    // Backup: the entity (state.entity) is open. Restore: none is; after a
    // restore the window is accepted with the restored entity open.
    ArchiveWindow(AppState& state, Messages& messages, Mode mode, QWidget* parent = nullptr);
    ~ArchiveWindow() override;

    // Chooses a folder in the lists of "Other Drive - USB etc".
    void selectDirectory(const QString& path);

private:
    void onOptionChanged();
    void onFindFiles();
    void onOk();
    // The folder of the chosen option; none, after saying why, when the
    // removable drive is not there.
    std::optional<std::string> chosenFolder();
    void backup(const std::string& folder);
    void backupToDisc();
    void restore(const std::string& folder, const std::string& code);
    // The status panel's text, and the progress bar while work runs.
    void showWorking(const QString& panel);
    void showIdle();

    AppState& state_;
    Messages& messages_;
    Mode mode_;
    std::unique_ptr<::Ui::ArchiveWindow> form_;
    FolderLists* folders_;
};

} // namespace vardelin::ui
