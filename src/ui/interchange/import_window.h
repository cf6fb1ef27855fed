#pragma once
// "Import Vardelin Data": appends the assets of a comma-separated ASCII file
// to the open entity's register and rebuilds its index.
#include "ui/interchange/interchange_file_chooser.h"

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class ImportWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class ImportWindow : public QDialog {
    Q_OBJECT
public:
    ImportWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~ImportWindow() override;

    // The dialog "Select  ASCII Data &File" shows; the tests put a scripted one here.
    InterchangeFileChooser chooseFile = chooseFileToRead;

signals:
    // The register's asset count changed (the main window shows the new total).
    void assetCountChanged();

private:
    void onSelectFile();
    void onImport();
    void showStatus(const std::string& text);

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::ImportWindow> form_;
    std::string fileName_;
};

} // namespace vardelin::ui
