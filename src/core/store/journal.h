#pragma once
// The rollback journal of one operation on an entity. Before any byte of an
// entity file changes, what it held is appended here and flushed: a file's
// original length, the original bytes of a region, or the whole original
// file (or the fact that there was none). An interrupted operation is undone
// by applying the entries backwards. Each entry carries its length and a
// checksum, so an entry cut short while it was written (when no entity byte
// had changed for it yet) ends the journal. Files are named relative to the
// journal's folder. Functions return 0 or a file-error number.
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
    std::string path_;
};

// Undoes the operation recorded in the journal at `path`, then removes the
// journal. A journal with no complete entry is just removed.
int rollBackJournal(const std::string& path);

// The journal's file name for an entity, and the lock file's. Neither matches
// the pattern of an entity's data files nor any listing of entities.
std::string journalFileName(const std::string& entityCode);
std::string lockFileName(const std::string& entityCode);
inline constexpr std::string_view kJournalPrefix = ".vardelin-";
inline constexpr std::string_view kJournalSuffix = ".journal";
inline constexpr std::string_view kLockSuffix = ".lock";

} // namespace vardelin
