#pragma once
// "Export Vardelin Data": the fields to write, the file, the options and the
// search of an export of the register's assets to comma-separated text.
#include "interchange/export.h"
#include "ui/interchange/interchange_file_chooser.h"

#include <QDialog>

#include <memory>

class QListWidgetItem;

namespace Ui {
class ExportWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class ExportWindow : public QDialog {
    Q_OBJECT
public:
    ExportWindow(AppState& state, Messages& messages, QWidget* parent = nullptr);
    ~ExportWindow() override;

    // The dialog "Select &File" shows; the tests put a scripted one here.
    InterchangeFileChooser chooseFile = chooseFileToWrite;

private:
    void showFieldList();
    void onFieldClicked(QListWidgetItem* item);
    void onSelectFile();
    void onOverrideDefaults();
    void onSetSearch();
    void onOk();
    void showStatus(const std::string& text);

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::ExportWindow> form_;
    ExportRequest request_;
};

} // namespace vardelin::ui
