#pragma once
// The disc writer: list the writer devices, grab one, tell whether it is ready,
// its free blocks, eject. A device is a libburn address; "stdio:<path>" is a
// pseudo-drive writing into an image file.
#include "backup/disc_module.h"
#include "foundation/status.h"

#include <functional>
#include <string>
#include <vector>

namespace burn {
struct burn_drive;
struct burn_drive_info;
} // namespace burn

namespace vardelin {

struct DiscDevice {
    std::string address;     // e.g. "/dev/sr0"
    std::string description; // vendor and product
    // How the device list shows it: the address, a comma and the description.
    std::string label() const { return address + "," + description; }
};

// Every writer found by a bus scan (no pseudo-drives).
std::vector<DiscDevice> listDiscWriters();

// One grabbed drive inside one libburn session; released when destroyed.
class DiscDrive {
public:
    explicit DiscDrive(const std::string& device);
    ~DiscDrive();
    DiscDrive(const DiscDrive&) = delete;
    DiscDrive& operator=(const DiscDrive&) = delete;

    bool grabbed() const { return drive_ != nullptr; }
    // A medium is in the drive that can be read or written.
    bool ready() const;
    // Blank or appendable, or an image file that is overwritten whole.
    bool writable() const;
    bool isImageFile() const;
    long long freeBlocks() const;
    burn::burn_drive* handle() const { return drive_; }
    // Gives the drive up, opening the tray when eject is true.
    void release(bool eject);
    // The latest message of severity SORRY or worse that libburn queued since
    // this drive was opened.
    static std::string lastError();
    // After a write reports the drive idle: waits until libburn's write
    // thread has sent its last message and so is done with the library, so
    // that the drive may be released and written again safely.
    static void awaitWriteThreadEnd(const std::function<void()>& whileWaiting = {});

private:
    burn::burn_drive_info* infos_ = nullptr;
    burn::burn_drive* drive_ = nullptr;
};

// The log line of the device check: ">>> DRIVE IS READY" or ">>> DRIVE IS NOT READY ".
std::string driveReadyLine(bool ready);

// Whether the device holds a medium that can be read or written; optionally
// its free blocks; logs the ready line when log is given.
bool checkDiscDrive(const std::string& device, long long* freeBlocks = nullptr,
                    const DiscLog& log = {});

// Opens the tray and logs ">>> Eject Medium Command Executed".
Status ejectDisc(const std::string& device, const DiscLog& log = {});

} // namespace vardelin
