#pragma once
// The one lock of an entity, on a file of its own beside the data files, so
// that it holds while data files are reopened or replaced. Readers share it,
// a writer holds it alone; another running copy meets error 70. Whoever
// takes it alone first undoes operations left unfinished in the folder (their
// journals) and removes the temporary files of interrupted rewrites.
#include "foundation/status.h"

#include <string>

namespace vardelin {

enum class Access { read, write };

class EntityLock {
public:
    EntityLock() = default;
    ~EntityLock();
    EntityLock(const EntityLock&) = delete;
    EntityLock& operator=(const EntityLock&) = delete;

    // Takes the lock of the entity `code` in `folder`. On a read-only folder a
    // reader goes on without a lock file (nobody can write there), and a
    // writer is refused with 70 and the folder's name.
    // An entity whose interrupted operation could not be undone (its
    // journal is damaged) is refused, with what to do, unless
    // `replacingWhole` (a restore over it).
    Status acquire(const std::string& folder, const std::string& code, Access access,
                   bool replacingWhole = false);
    void release();

    bool held() const { return held_; }
    // Held for reading on a read-only folder, without a lock file: nothing can
    // be written there, nor the in-use marker changed.
    bool onReadOnlyFolder() const { return held_ && fd_ < 0; }
    Access access() const { return access_; }
    // The lock's descriptor (-1 without a lock file); a duplicate keeps the
    // lock held after this object is gone.
    int descriptor() const { return fd_; }
    const std::string& folder() const { return folder_; }
    const std::string& code() const { return code_; }

private:
    int fd_ = -1;
    bool held_ = false;
    Access access_ = Access::read;
    std::string folder_;
    std::string code_;
};

// True when nothing can be created in `folder` (a read-only medium, or a
// folder the user may not write).
bool folderIsReadOnly(const std::string& folder);

// Undoes every unfinished operation in `folder` whose entity nobody holds,
// and removes the temporary files of interrupted rewrites of `code`'s files
// and the work file of its interrupted compression.
// Returns 0 or the first file error met; a damaged journal of another entity
// is set aside for that entity (its opening says so), `code`'s own gives
// kJournalDamaged.
int recoverFolder(const std::string& folder, const std::string& code);

// What the user is told about an entity whose damaged journal was kept.
std::string damagedJournalText(const std::string& folder, const std::string& code);

} // namespace vardelin
