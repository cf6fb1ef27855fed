#pragma once
// "Burn FIles to CD/DVD": the writer list, the drive's readiness and free
// blocks, the disc's existing files kept, and the burn of a backup's files
// with its log. A device may also be typed as "stdio:" and an image file's
// path, to write a disc image.
#include "foundation/status.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class DiscWindow;
}

namespace vardelin::ui {

struct AppState;
class Messages;

class DiscWindow : public QDialog {
    Q_OBJECT
public:
    // files: the backup's files, burnt at the root of the disc.
    DiscWindow(AppState& state, Messages& messages, std::vector<std::string> files,
               QWidget* parent = nullptr);
    ~DiscWindow() override;

    // Success once the files were written; else cancelled, or the failure
    // (already in the log).
    Status outcome() const { return outcome_; }
    // The device as chosen in the list or typed.
    std::string device() const;

    // Closing deletes the copies of the disc's existing files; not while writing.
    void done(int result) override;

private:
    void onDeviceChosen();
    void onEject();
    void onExistingFiles();
    void onBurn();
    void checkDevice();
    void log(const std::string& line);
    void setWriting(bool writing);

    AppState& state_;
    Messages& messages_;
    std::unique_ptr<::Ui::DiscWindow> form_;
    std::vector<std::string> files_;
    std::vector<std::string> kept_; // copies of the files already on the disc
    bool existingDone_ = false;
    bool writing_ = false;
    Status outcome_ = Status::cancelled();
};

} // namespace vardelin::ui
