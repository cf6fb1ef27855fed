/*
 * Wraps libburn for finding writers, grabbing one drive and asking it about its disc. All use of
 * libburn goes through one recursive lock. listDiscWriters takes the lock for one scan. A
 * DiscDrive takes it in its constructor and holds it, with libburn started, until its destructor
 * releases the drive and calls burn_finish.
 */
#include "backup/disc_drive.h"

#include <libburn/libburn.h>

#include <cstring>
#include <mutex>

using namespace burn; // libburn declares its C API inside namespace burn under C++

namespace vardelin {

namespace {

// libburn keeps process-wide state: one session at a time, silent on stderr
// (the core never prints; errors are fetched from the message queue).
std::recursive_mutex& libburnLock() {
    static std::recursive_mutex lock;
    return lock;
}

bool startLibburn() {
    // Every caller pairs this with burn_finish. The severities queue all messages, print none, and
    // tag them with the program's id.
    if (burn_initialize() != 1) return false;
    static char queue[] = "ALL", print[] = "NEVER", id[] = "vardelin: ";
    burn_msgs_set_severities(queue, print, id);
    return true;
}

std::string burnAddress(const std::string& device) {
    // Addresses starting with stdio: name image files and go to libburn unchanged. Other paths are
    // converted to libburn's own drive address, or kept as given when that fails.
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
    burn_drive_info* infos = nullptr;
    unsigned int count = 0;
    if (burn_drive_scan(&infos, &count) == 1) {
        for (unsigned int i = 0; i < count; ++i) {
            const burn_drive_info& info = infos[i];
            // Only drives that can write CD-R, CD-RW, DVD-R or DVD-RAM are listed, each labelled
            // by vendor and product.
            if (!(info.write_cdr || info.write_cdrw || info.write_dvdr || info.write_dvdram))
                continue;
            char adr[BURN_DRIVE_ADR_LEN] = {};
            if (burn_drive_d_get_adr(info.drive, adr) <= 0) continue;
            devices.push_back({adr, std::string(info.vendor) + " " + info.product});
        }
        burn_drive_info_free(infos);
    }
    burn_finish();
    return devices;
}

DiscDrive::DiscDrive(const std::string& device) {
    // The lock taken here is released only in the destructor, so it is held for the object's whole
    // life, even when start-up or the grab fails.
    libburnLock().lock();
    if (!startLibburn()) return;
    std::string address = burnAddress(device);
    if (burn_drive_scan_and_grab(&infos_, address.data(), 1) == 1 && infos_)
        drive_ = infos_[0].drive;
}

DiscDrive::~DiscDrive() {
    release(false);
    burn_finish();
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
    // A blank, appendable or full disc counts as ready; every other status does not.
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
    // A full disc can only be written over when it is an image file.
    return s == BURN_DISC_BLANK || s == BURN_DISC_APPENDABLE ||
           (s == BURN_DISC_FULL && isImageFile());
}

long long DiscDrive::freeBlocks() const {
    if (!drive_) return 0;
    off_t bytes = burn_disc_available_space(drive_, nullptr);
    // Counts whole 2048-byte blocks, rounding down: 4,700,000,000 bytes give 2,294,921. A zero or
    // negative answer gives 0.
    return bytes > 0 ? static_cast<long long>(bytes / 2048) : 0;
}

std::string DiscDrive::lastError() {
    std::string worst;
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    static char minimum[] = "SORRY";
    int code = 0, osErrno = 0;
    while (burn_msgs_obtain(minimum, &code, text, &osErrno, severity) == 1) worst = text;
    return worst;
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
    // Ejects now; the destructor's own release then finds nothing left to free.
    drive.release(true);
    if (log) log(">>> Eject Medium Command Executed");
    return Status::success();
}

} // namespace vardelin
