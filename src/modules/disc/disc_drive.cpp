#include "disc/disc_drive.h"

#include <libburn/libburn.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

using namespace burn; // libburn declares its C API inside namespace burn under C++

namespace vardelin {

namespace {

// libburn keeps process-wide state: one drive at a time, silent on stderr
// (the core never prints; errors are fetched from the message queue).
std::recursive_mutex& libburnLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The message code libburn's write thread sends as its last word, just
// before it leaves the library.
constexpr int kWriteThreadEnded = 0x00020178;

// The latest message of severity SORRY or worse taken off the queue while
// waiting for a write thread; lastError() reports it.
std::string& heldError() {
    static std::string text;
    return text;
}

// libburn stays initialised for the rest of the process once started.
// burn_finish() must not run while a write thread may still be inside the
// library: the thread reports the drive idle before it has finished (it
// still frees its options and sends its last message), and shutting the
// library down under it crashes the process.
bool startLibburn() {
    static bool running = false;
    if (running) return true;
    if (burn_initialize() != 1) return false;
    static char queue[] = "ALL", print[] = "NEVER", id[] = "vardelin: ";
    burn_msgs_set_severities(queue, print, id);
    running = true;
    return true;
}

// Forgets the messages of earlier operations, so that lastError() speaks of
// this one only.
void clearMessages() {
    static char never[] = "NEVER";
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0, osErrno = 0;
    burn_msgs_obtain(never, &code, text, &osErrno, severity);
    heldError().clear();
}

int severityNumber(const char* name) {
    std::string text = name;
    int number = 0;
    burn_text_to_sev(text.data(), &number, 0);
    return number;
}

std::string burnAddress(const std::string& device) {
    if (device.rfind("stdio:", 0) == 0) return device;
    char adr[BURN_DRIVE_ADR_LEN] = {};
    std::string path = device;
    if (burn_drive_convert_fs_adr(path.data(), adr) == 1) return adr;
    return device;
}

} // namespace

std::vector<DiscDevice> listDiscWriters() {
    std::lock_guard guard(libburnLock());
    std::vector<DiscDevice> devices;
    if (!startLibburn()) return devices;
    clearMessages();
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    // The scan runs in a libburn thread that writes infos and count when it
    // ends; ask until it has.
    int scanned = 0;
    while ((scanned = burn_drive_scan(&infos, &count)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (scanned > 0) {
        for (unsigned int i = 0; i < count; ++i) {
            const burn_drive_info& info = infos[i];
            if (!(info.write_cdr || info.write_cdrw || info.write_dvdr || info.write_dvdram))
                continue;
            char adr[BURN_DRIVE_ADR_LEN] = {};
            if (burn_drive_d_get_adr(info.drive, adr) <= 0) continue;
            devices.push_back({adr, std::string(info.vendor) + " " + info.product});
        }
        burn_drive_info_free(infos);
    }
    return devices;
}

DiscDrive::DiscDrive(const std::string& device) {
    libburnLock().lock();
    if (!startLibburn()) return;
    clearMessages();
    std::string address = burnAddress(device);
    if (burn_drive_scan_and_grab(&infos_, address.data(), 1) == 1 && infos_)
        drive_ = infos_[0].drive;
}

DiscDrive::~DiscDrive() {
    release(false);
    libburnLock().unlock();
}

void DiscDrive::release(bool eject) {
    if (drive_) burn_drive_release(drive_, eject ? 1 : 0);
    drive_ = nullptr;
    if (infos_) burn_drive_info_free(infos_);
    infos_ = nullptr;
}

bool DiscDrive::ready() const {
    if (!drive_) return false;
    switch (burn_disc_get_status(drive_)) {
    case BURN_DISC_BLANK:
    case BURN_DISC_APPENDABLE:
    case BURN_DISC_FULL:
        return true;
    default:
        return false;
    }
}

bool DiscDrive::isImageFile() const {
    // Role 2: a random-access file; 3 and 4 (sequential or write-only) are
    // not images that can be read back.
    return drive_ && burn_drive_get_drive_role(drive_) == 2;
}

bool DiscDrive::writable() const {
    if (!drive_) return false;
    enum burn_disc_status s = burn_disc_get_status(drive_);
    return s == BURN_DISC_BLANK || s == BURN_DISC_APPENDABLE ||
           (s == BURN_DISC_FULL && isImageFile());
}

long long DiscDrive::freeBlocks() const {
    if (!drive_) return 0;
    off_t bytes = burn_disc_available_space(drive_, nullptr);
    return bytes > 0 ? static_cast<long long>(bytes / 2048) : 0;
}

std::string DiscDrive::lastError() {
    std::string worst = heldError();
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    static char minimum[] = "SORRY";
    int code = 0, osErrno = 0;
    while (burn_msgs_obtain(minimum, &code, text, &osErrno, severity) == 1) worst = text;
    return worst;
}

void DiscDrive::awaitWriteThreadEnd(const std::function<void()>& whileWaiting) {
    static char all[] = "ALL";
    static const int sorry = severityNumber("SORRY");
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    int code = 0, osErrno = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        while (burn_msgs_obtain(all, &code, text, &osErrno, severity) == 1) {
            if (code == kWriteThreadEnded) return;
            if (severityNumber(severity) >= sorry) heldError() = text;
        }
        // Bounded: a write that libburn refused never started a thread.
        if (std::chrono::steady_clock::now() >= deadline) return;
        if (whileWaiting) whileWaiting();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string driveReadyLine(bool ready) {
    return ready ? ">>> DRIVE IS READY" : ">>> DRIVE IS NOT READY ";
}

bool checkDiscDrive(const std::string& device, long long* freeBlocks, const DiscLog& log) {
    DiscDrive drive(device);
    if (freeBlocks) *freeBlocks = drive.freeBlocks();
    const bool ready = drive.ready();
    if (log) log(driveReadyLine(ready));
    return ready;
}

Status ejectDisc(const std::string& device, const DiscLog& log) {
    DiscDrive drive(device);
    if (!drive.grabbed()) return Status::failure(errors::deviceUnavailable, driveReadyLine(false));
    drive.release(true);
    if (log) log(">>> Eject Medium Command Executed");
    return Status::success();
}

} // namespace vardelin
