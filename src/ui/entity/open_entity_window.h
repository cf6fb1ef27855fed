#pragma once
// Opens an entity for work or deletes one ("Select Data File to Process" /
// "Delete Data File").
#include <QDialog>

#include <memory>
#include <string>

class QListWidgetItem;

namespace Ui {
class OpenEntityWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class OpenEntityWindow : public QDialog {
    Q_OBJECT
public:
    // exec() returns Accepted when, in open mode, state.entity names the chosen
    // entity with its control fields read and the main window is to be shown.
    // Deleting, and every refusal or Cancel, return Rejected.
    enum class Access { Open, Delete };
    OpenEntityWindow(AppState& state, Messages& messages, Access access, QWidget* parent = nullptr);
    ~OpenEntityWindow() override;

    Access access() const { return access_; }

    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void onOk();
    void onCancel();
    void onEntityClicked(QListWidgetItem* item);
    void onEntityRowChanged(int row);
    void onEntityDoubleClicked(QListWidgetItem* item);
    void onDirectoryDoubleClicked(QListWidgetItem* item);
    void onDriveChosen(int index);

private:
    void connectWidgets();
    void fillEntityList();
    void fillDirectoryList();
    void fillDriveList();
    void confirmEntityChoice();
    bool openHighlightedDirectory();
    void useDirectory(const QString& path);
    QString currentDirectory() const;
    std::string typedCode() const;

    AppState& state_;
    Messages& messages_;
    const Access access_;
    std::unique_ptr<::Ui::OpenEntityWindow> form_;
    QStringList entityCodes_; // the codes of the list's lines
    bool shownOnce_ = false;
};

} // namespace vardelin::ui
