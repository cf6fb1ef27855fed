#pragma once
// The rollback journal of one operation on an entity. Before any byte of an
// entity file changes, what it held is appended here and flushed: a file's
// original length, the original bytes of a region, or the whole original
// file (or the fact that there was none). An interrupted operation is undone
// by applying the entries backwards. Each entry carries its length and a
// checksum, and each flush closes the entries appended since the last one
// with a numbered group end. So the group cut short by a crash (nothing was
// written for it yet) is told from damage to a group that was on disk: the
// first is left out, the second keeps the journal and the entity closed to
// changes. Files are named relative to the journal's folder, and only the
// entity's own files may be named. Functions return 0 or a file-error number.
#include <cstdint>
#include <string>
#include <string_view>

namespace vardelin {

class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Creates the journal, refusing to replace one that is there.
    int create(const std::string& path);
    const std::string& path() const { return path_; }

    int saveLength(std::string_view name, std::uint64_t length);
    int saveRegion(std::string_view name, std::uint64_t offset, std::string_view bytes);
    // existed false: the file did not exist, and undoing removes it.
    int saveWholeFile(std::string_view name, bool existed, unsigned mode, std::string_view bytes);
    // Makes the entries written so far durable.
    int flush();
    // Removes the journal: the operation is complete once the folder is
    // flushed too (the caller's part).
    int remove();

private:
    int append(const std::string& payload);
    int fd_ = -1;
    int broken_ = 0;
    std::uint64_t groupBytes_ = 0; // appended since the last group end
    std::uint32_t groups_ = 0;
    std::string path_;
};

// What rollBackJournal returns for a damaged journal (the error "Disk Media
// Error"): nothing was undone, and the journal was kept as the entity's
// damagedJournalFileName.
inline constexpr int kJournalDamaged = 72;

// Undoes the operation recorded in the journal at `path`, then removes the
// journal. A journal with nothing to undo is just removed.
int rollBackJournal(const std::string& path);

// True for a file a journal of the entity `code` may name: the entity data
// files (record, index, control, size, sort and compression work file) of a
// valid code (a duplicate or rename makes those of another), and the entity's
// damaged journal, which a restore removes.
bool isJournalledFileName(std::string_view name, std::string_view code);
// The entity code in a journal's file name.
std::string journalEntityCode(const std::string& path);

// The journal's file name for an entity, and the lock file's. Neither matches
// the pattern of an entity's data files nor any listing of entities.
std::string journalFileName(const std::string& entityCode);
std::string lockFileName(const std::string& entityCode);
// A journal found damaged is kept under this name.
std::string damagedJournalFileName(const std::string& entityCode);
inline constexpr std::string_view kJournalPrefix = ".vardelin-";
inline constexpr std::string_view kJournalSuffix = ".journal";
inline constexpr std::string_view kDamagedSuffix = ".damaged";
inline constexpr std::string_view kLockSuffix = ".lock";

} // namespace vardelin
