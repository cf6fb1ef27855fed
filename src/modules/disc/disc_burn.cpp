/*
 * Backs up files to an optical disc, or to a disc image file named with a "stdio:" prefix, through
 * libburn. copyExistingDiscFiles first saves the disc's root files into a holding folder, skipping
 * those the new backup replaces. burnFilesToDisc then builds one image from those kept copies plus
 * the new files and writes it: on a real disc it appends a session, and an image file is emptied
 * first. backupFilesToDisc runs these steps in that order and then deletes the copies, whether or
 * not the burn worked. Each step opens its own DiscDrive, and progress goes to the optional log.
 */
#include "disc/disc_burn.h"

#include "disc/disc_drive.h"
#include "disc/disc_image.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/text.h"

#include <libburn/libburn.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace burn; // libburn declares its C API inside namespace burn under C++

namespace vardelin {

namespace fs = std::filesystem;

namespace {

void say(const DiscLog& log, const std::string& line) {
    // The log is an optional std::function; calling an empty one would throw, so it is tested
    // first.
    if (log) log(line);
}

// Different lengths fail at once; otherwise each byte is compared after tolower, so "DATA.BAK" and
// "data.bak" match.
bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// burnNames are paths of the files being backed up, so only their filename part is compared:
// "/home/u/Data.bak" matches a disc file "DATA.BAK", and that old copy is not kept because the new
// one takes its place.
bool isBurnName(const std::string& name, const std::vector<std::string>& burnNames) {
    for (const std::string& burn : burnNames)
        if (sameNameIgnoringCase(name, fs::path(burn).filename().string())) return true;
    return false;
}

// A failure to open reports the errno-based error, but any failure during the write or close is
// reported as disk full, whatever its cause.
Status writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return Status::failure(fileErrorFromErrno(errno), fileErrorText(fileErrorFromErrno(errno)));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return Status::failure(errors::diskFull, fileErrorText(errors::diskFull));
    return Status::success();
}

std::string imagePath(const std::string& device) {
    // rfind from position 0 is a prefix test: "stdio:/tmp/b.iso" gives "/tmp/b.iso", and any other
    // device string is returned unchanged.
    return device.rfind("stdio:", 0) == 0 ? device.substr(6) : device;
}

// Runs the write and waits for libburn to finish; returns "" when it wrote well.
std::string writeImage(burn_drive* drive, ::burn_source* source, bool multiSession,
                       const std::function<void()>& whileWriting) {
    // The disc built here holds one session with one mode-1 data track, and that track reads from
    // the prepared image source.
    burn_disc* disc = burn_disc_create();
    burn_session* session = burn_session_create();
    burn_track* track = burn_track_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
    burn_track_set_source(track, reinterpret_cast<burn::burn_source*>(source));
    burn_session_add_track(session, track, BURN_POS_END);

    burn_write_opts* opts = burn_write_opts_new(drive);
    burn_write_opts_set_perform_opc(opts, 0);
    burn_write_opts_set_multi(opts, multiSession ? 1 : 0);
    char reasons[BURN_REASONS_LEN] = {};
    std::string failure;
    // BURN_WRITE_NONE means no write type suits this medium; libburn's text in reasons becomes the
    // failure message and nothing is written.
    if (burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE) {
        failure = reasons;
    } else {
        burn_disc_write(opts, disc);
        // The write runs in libburn's own thread; wait for it to end.
        while (burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        while (burn_drive_get_status(drive, nullptr) != BURN_DRIVE_IDLE) {
            if (whileWriting) whileWriting();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        DiscDrive::awaitWriteThreadEnd(whileWriting);
        // The error text comes from DiscDrive::lastError, or "write error" when it has none.
        if (!burn_drive_wrote_well(drive)) {
            failure = DiscDrive::lastError();
            if (failure.empty()) failure = "write error";
        }
    }
    // These frees run on both the refused and the written path.
    burn_write_opts_free(opts);
    burn_track_free(track);
    burn_session_free(session);
    burn_disc_free(disc);
    return failure;
}

} // namespace

std::string discVolumeLabel(const Settings& settings) {
    std::optional<CivilDate> today = parseDate(settings.dates, settings.todayText);
    if (!today) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_year counts years from 1900 and tm_mon counts from 0, hence the +1900 and +1; this
        // clock date is used only when the settings' today text does not parse.
        today = CivilDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
    return formatDate(*today, "ddmmyyyy") + "Qentor";
}

std::string discHoldingFolder() {
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    // When the system cannot name a temporary folder, "/tmp" is used.
    if (ec) temp = "/tmp";
    return (temp / "qentor").string();
}

Status copyExistingDiscFiles(const std::string& device, const std::vector<std::string>& burnNames,
                             const std::string& folder, std::vector<std::string>& copied,
                             const DiscLog& log) {
    DiscDrive drive(device);
    // A drive that is not ready fails with refused before the holding folder is created.
    if (!drive.ready()) {
        say(log, driveReadyLine(false));
        return Status::failure(errors::refused, driveReadyLine(false));
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return Status::failure(fileErrorFromErrno(ec.value(), true),
                               fileErrorText(fileErrorFromErrno(ec.value(), true)));
    say(log, ">>> Files already on Backup CD");
    std::vector<DiscRootFile> files;
    Status read = readDiscRootFiles(drive.handle(), files);
    if (!read) return read;
    bool any = false;
    for (const DiscRootFile& file : files) {
        if (isBurnName(file.name, burnNames)) continue;
        std::string path = (fs::path(folder) / file.name).string();
        Status written = writeWhole(path, file.bytes);
        // The copy stops at the first file that fails to write; copied already lists the files
        // written so far, so the caller can still remove them.
        if (!written) return written;
        copied.push_back(path);
        say(log, file.name);
        any = true;
    }
    if (!any) say(log, "None");
    return Status::success();
}

Status burnFilesToDisc(const std::string& device, const std::vector<std::string>& keptFiles,
                       const std::vector<std::string>& files, const std::string& label,
                       const DiscLog& log, const std::function<void()>& whileWriting) {
    auto failed = [&](const std::string& why) {
        std::string line = "Write Failed, (" + why + ")";
        say(log, line);
        return Status::failure(errors::ioError, line);
    };
    // startBlock is the next writable address on an appendable real disc, so the new image's
    // addresses follow the earlier sessions. It stays 0 for a blank disc, an image file, or when
    // libburn cannot report the address. The probe drive's scope ends before the image is made and
    // the writing drive is opened.
    unsigned startBlock = 0;
    bool multiSession = false;
    bool overwriteImage = false;
    {
        DiscDrive drive(device);
        if (!drive.ready()) {
            say(log, driveReadyLine(false));
            return Status::failure(errors::refused, driveReadyLine(false));
        }
        if (!drive.writable()) return failed("the medium is closed or not writable");
        overwriteImage = drive.isImageFile();
        if (!drive.isImageFile()) {
            multiSession = true; // leaves the disc open for the next backup
            if (burn_disc_get_status(drive.handle()) == BURN_DISC_APPENDABLE) {
                int lba = 0, nwa = 0;
                // Only a return of 1 means nwa holds a valid address.
                if (burn_disc_track_lba_nwa(drive.handle(), nullptr, 0, &lba, &nwa) == 1)
                    startBlock = static_cast<unsigned>(nwa);
            }
        }
    }
    for (const std::string& kept : keptFiles)
        say(log, "Copying - " + fs::path(kept).filename().string());
    for (const std::string& file : files) say(log, "Copying - " + file);
    // The kept copies come first in the compilation, followed by the new files.
    std::vector<std::string> paths = keptFiles;
    paths.insert(paths.end(), files.begin(), files.end());
    ::burn_source* source = nullptr;
    Status made = makeDiscImage(paths, label, startBlock, &source);
    if (!made) return failed(made.message);

    if (overwriteImage) {
        // An image file is overwritten whole, as a rewritable disc would be
        // (the kept files are part of the new compilation), so that no bytes
        // of a longer earlier image trail the new one.
        std::error_code ec;
        // A missing image file is left as it is; ec also catches a failure of the existence test
        // itself.
        if (fs::exists(imagePath(device), ec)) fs::resize_file(imagePath(device), 0, ec);
        if (ec) {
            // Once makeDiscImage succeeds, every exit path frees the source.
            burn_source_free(reinterpret_cast<burn::burn_source*>(source));
            return failed(ec.message());
        }
    }
    DiscDrive target(device);
    say(log, "Burning Data please wait ...");
    std::string failure;
    // When the drive cannot be grabbed, the failure text comes from lastError, or a fixed message
    // when lastError is empty.
    if (target.grabbed()) {
        failure = writeImage(target.handle(), source, multiSession, whileWriting);
    } else {
        failure = DiscDrive::lastError();
        if (failure.empty()) failure = "the drive could not be opened";
    }
    burn_source_free(reinterpret_cast<burn::burn_source*>(source));
    if (!failure.empty()) return failed(failure);
    say(log, "Write successfull");
    return Status::success();
}

void removeDiscCopies(const std::vector<std::string>& copied) {
    std::error_code ec;
    for (const std::string& path : copied) fs::remove(path, ec);
}

Status backupFilesToDisc(const std::string& device, const std::vector<std::string>& files,
                         const Settings& settings, const DiscLog& log) {
    if (!checkDiscDrive(device, nullptr, log))
        return Status::failure(errors::refused, driveReadyLine(false));
    std::vector<std::string> kept;
    Status status = copyExistingDiscFiles(device, files, discHoldingFolder(), kept, log);
    // The burn runs only when the copy succeeded, and runs without a whileWriting callback.
    if (status) status = burnFilesToDisc(device, kept, files, discVolumeLabel(settings), log);
    // The kept copies are removed on success and on failure alike.
    removeDiscCopies(kept);
    return status;
}

} // namespace vardelin
