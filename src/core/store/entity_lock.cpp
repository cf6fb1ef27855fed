/*
 * Implements the entity lock as flock on a per-entity lock file, together with the recovery that
 * runs while that lock is held alone. acquire opens or creates the lock file and tries an
 * exclusive lock. Holding it, acquire calls recoverFolder, which does three things. It rolls back
 * this entity's journal. It rolls back another entity's journal only when that entity's own lock
 * can be taken at once. It deletes this entity's leftover temporary and compression files. A
 * reader then converts the lock to shared. On a read-only folder a reader goes on without a
 * descriptor once no journal of its entity is found. A damaged journal blocks the entity unless
 * the caller replaces it whole.
 */
#include "store/entity_lock.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "store/entity_files.h"
#include "store/journal.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vardelin {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool endsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// ".CONDEMO.DAM.1a2b3c4d.tmp": a rewrite of one of the entity's files that
// was interrupted before its rename.
bool isLeftoverTemporary(std::string_view name, const std::string& code) {
    // 13 characters: a dot, an eight-character tag and ".tmp".
    constexpr std::size_t kSuffix = 13; // ".xxxxxxxx.tmp"
    // Minimum length: a leading dot, a three-letter kind, the code, ".DAM" and the suffix. For
    // code "DEMO" that is 1+3+4+4+13 = 25 characters.
    if (name.size() < 1 + 3 + code.size() + 4 + kSuffix || name[0] != '.' ||
        !endsWith(name, ".tmp"))
        return false;
    // Drops the leading dot and the suffix, which leaves for example "CONDEMO.DAM". The tag's
    // characters are not checked.
    const std::string_view file = name.substr(1, name.size() - 1 - kSuffix);
    // The exact length stops a longer code from matching by its prefix. For code "DEMO",
    // "CONDEMOX.DAM" has 12 characters, not 11.
    if (file.size() != 3 + code.size() + 4) return false;
    static constexpr const char* kKinds[] = {"REC", "IND", "CON", "SIZ", "SOR", "REZ"};
    bool kind = false;
    for (const char* k : kKinds) kind = kind || sameIgnoringCase(file.substr(0, 3), k);
    return kind && sameIgnoringCase(file.substr(3, code.size()), code) &&
           sameIgnoringCase(file.substr(3 + code.size()), ".DAM");
}

// "REZDEMO.DAM": the work file of a compression that was stopped before its
// rename (after it, the name is the record file's).
bool isLeftoverCompression(std::string_view name, const std::string& code) {
    // Matched by exact length as well, so "REZDEMO2.DAM" is not taken as the work file of "DEMO".
    return name.size() == 3 + code.size() + 4 && sameIgnoringCase(name.substr(0, 3), "REZ") &&
           sameIgnoringCase(name.substr(3, code.size()), code) &&
           sameIgnoringCase(name.substr(3 + code.size()), ".DAM");
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Rolls back the journal of another entity when nobody holds that entity.
int recoverOther(const std::string& folder, const std::string& journalName) {
    // The code is what lies between the journal prefix and the suffix; recoverFolder only passes
    // names longer than the two together.
    const std::string code = journalName.substr(
        kJournalPrefix.size(), journalName.size() - kJournalPrefix.size() - kJournalSuffix.size());
    // The other entity's lock file is created if it is missing, so its journal can still be rolled
    // back.
    const int fd =
        ::open((folder + "/" + lockFileName(code)).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fileErrorFromErrno(errno);
    int error = 0;
    // A non-blocking attempt: when another process holds that entity, its journal is left alone
    // and no error results.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) error = rollBackJournal(folder + "/" + journalName);
    ::close(fd); // closing drops the lock
    // Kept for its entity, whose own opening is refused with what to do.
    return error == kJournalDamaged ? 0 : error;
}

} // namespace

bool folderIsReadOnly(const std::string& folder) {
    // AT_EACCESS checks with the effective user and group IDs. Any failure other than the three
    // errno values below, such as a missing folder, reports not read-only.
    if (::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK, AT_EACCESS) == 0)
        return false;
    return errno == EROFS || errno == EACCES || errno == EPERM;
}

int recoverFolder(const std::string& folder, const std::string& code) {
    const std::string own = journalFileName(code);
    int damage = 0;
    for (const std::string& name : folderEntries(folder)) {
        int error = 0;
        // The entity's own journal is rolled back without taking its lock, which acquire already
        // holds exclusively when it calls this.
        if (name == own)
            error = rollBackJournal(folder + "/" + name);
        else if (name.rfind(kJournalPrefix, 0) == 0 && endsWith(name, kJournalSuffix) &&
                 name.size() > kJournalPrefix.size() + kJournalSuffix.size())
            error = recoverOther(folder, name);
        else if (!code.empty() &&
                 (isLeftoverTemporary(name, code) || isLeftoverCompression(name, code)))
            error = fileops::remove(folder + "/" + name);
        // Since recoverOther turns kJournalDamaged into 0, the damage recorded here comes from
        // this entity's own journal, and the scan goes on. Any other error ends the scan at once
        // and leaves later entries untouched.
        if (error == kJournalDamaged)
            damage = error;
        else if (error != 0)
            return error;
    }
    return damage;
}

std::string damagedJournalText(const std::string& folder, const std::string& code) {
    return "An operation on the entity " + code +
           " was interrupted and could not be undone: the record of what it changed (" + folder +
           "/" + damagedJournalFileName(code) +
           ") is damaged, so the entity's files may hold part of that change.\n"
           "Nothing can be changed in " +
           code +
           " until a backup is restored over it (Restore Entity, or the command line's "
           "\"restore " +
           code + " FOLDER\"). The damaged record is kept.";
}

EntityLock::~EntityLock() {
    release();
}

void EntityLock::release() {
    // Closing the descriptor drops the flock. A second call closes nothing, because fd_ is -1 by
    // then.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    held_ = false;
}

Status EntityLock::acquire(const std::string& folder, const std::string& code, Access access,
                           bool replacingWhole) {
    // Same folder and code (code compared without case) already held: a write lock serves any
    // request, a read lock only a read. Going from read to write drops the lock and takes it
    // again.
    if (held_ && folder == folder_ && sameIgnoringCase(code, code_) &&
        (access_ == Access::write || access == Access::read))
        return Status::success();
    release();
    const std::string dir = folder.empty() ? "." : folder;
    // The lock file sits beside the data files, as lockFileName(code) in the same folder.
    const std::string path = dir + "/" + lockFileName(code);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        // These errno values mean the folder cannot be written. Any other open failure is reported
        // as a file error.
        const bool readOnly = err == EROFS || err == EACCES || err == EPERM;
        if (!readOnly)
            return Status::failure(fileErrorFromErrno(err), fileErrorText(fileErrorFromErrno(err)));
        if (access == Access::write)
            return Status::failure(errors::permissionDenied,
                                   fileErrorText(errors::permissionDenied) + "\nThe folder " + dir +
                                       " is read-only: nothing can be changed there.");
        // A read-only folder has no writer to keep out, and nothing can be undone in it.
        for (const std::string& name : folderEntries(dir)) {
            if (name == journalFileName(code))
                return Status::failure(errors::permissionDenied,
                                       "An operation on this entity was interrupted and must be "
                                       "undone, but the folder " +
                                           dir + " is read-only.");
            if (name == damagedJournalFileName(code))
                return Status::failure(kJournalDamaged, damagedJournalText(dir, code));
        }
        held_ = true;
        access_ = Access::read;
        folder_ = folder;
        code_ = code;
        return Status::success();
    }
    fd_ = fd;
    const Status inUse =
        Status::failure(errors::permissionDenied, fileErrorTextOpening(errors::permissionDenied));
    // Alone first, to undo what an interrupted operation left; a reader then
    // shares. Another reader may hold it alone for that moment, so a reader
    // waits briefly before giving up.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        // Recovery runs only while the lock is exclusive. A damaged own journal is let through
        // here; the check below refuses it unless replacingWhole is set.
        if (int error = recoverFolder(dir, code); error != 0 && error != kJournalDamaged) {
            release();
            return Status::failure(error, fileErrorText(error));
        }

        // A reader converts its exclusive lock to shared on the same descriptor, so other readers
        // can join. A writer keeps it exclusive.
        if (access == Access::read && ::flock(fd_, LOCK_SH | LOCK_NB) != 0) {
            release();
            return inUse;
        }
    } else {
        bool shared = false;
        // A writer makes no attempts and is refused at once. A reader tries up to 20 times, 10 ms
        // apart (about 200 ms), to outlast another reader's short exclusive recovery.
        for (int attempt = 0; access == Access::read && !shared && attempt < 20; ++attempt) {
            shared = ::flock(fd_, LOCK_SH | LOCK_NB) == 0;
            if (!shared) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!shared) {
            release();
            return inUse;
        }
    }
    // Checked after any recovery, on both the exclusive and the shared path, so a reader that
    // joined without recovering is refused as well.
    if (!replacingWhole && fileExists(dir + "/" + damagedJournalFileName(code))) {
        release();
        return Status::failure(kJournalDamaged, damagedJournalText(dir, code));
    }
    held_ = true;
    access_ = access;
    folder_ = folder;
    code_ = code;
    return Status::success();
}

} // namespace vardelin
