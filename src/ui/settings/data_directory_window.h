#pragma once
// "Default Data Directory": chooses the folder that holds the entities' data
// files and stores it as "wrkpath".
#include <QDialog>

#include <memory>

namespace Ui {
class DataDirectoryWindow;
}

namespace vardelin::ui {

struct AppState;
class FolderLists;
class Messages;

class DataDirectoryWindow : public QDialog {
    Q_OBJECT
public:
    // Opens on the stored work directory, or on the program folder (after
    // saying why) when that cannot be selected.
    DataDirectoryWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~DataDirectoryWindow() override;

    // The directory shown in the label (what OK stores).
    QString currentDirectory() const;
    // Selects a directory as if the user had chosen it in the lists.
    void selectDirectory(const QString& path);

private slots:
    void onOk();

private:
    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::DataDirectoryWindow> form_;
    FolderLists* folders_;
};

} // namespace vardelin::ui
