#pragma once
// One all-or-nothing operation on an entity's files. Before a byte of a file
// changes, the transaction puts what it held into the entity's journal (see
// journal.h); committing flushes the files and removes the journal; rolling
// back, or an interruption found at the next opening, restores every file.
// The journal is only made once something is written.
#include "foundation/status.h"
#include "store/binary_file.h"
#include "store/journal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vardelin {

class Entity;

// The error of a commit that made the change but could not flush the folder
// after it: a power cut could still undo the change.
inline constexpr int kNotFlushed = -3;

class Transaction : public FileJournal {
public:
    // lockDescriptor is duplicated, so the entity stays locked until the end
    // even when the Entity that began the transaction is gone first.
    Transaction(std::string journalPath, int lockDescriptor, Status lockFailure);
    ~Transaction() override; // rolls back what was not committed
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int beforeWrite(const BinaryFile& file, std::uint64_t offset, std::size_t size) override;
    int beforeTruncate(const BinaryFile& file, std::uint64_t length) override;
    // Before a whole file is replaced, created or removed.
    int beforeReplace(const std::string& path);

    // Keeps another lock (a duplicate of the descriptor) until the end.
    void keepLocked(int descriptor);
    // A step that failed after the operation's own work (the release of the
    // entity, say) makes the commit a rollback that returns `why`.
    void abandon(Status why);
    // The operation fails, but what it wrote is a repair to keep (an index
    // rebuilt over damage): its end commits rather than rolls back.
    void keepOnFailure() { keepOnFailure_ = true; }
    bool keepsOnFailure() const { return keepOnFailure_; }
    Status commit();
    Status rollback();
    bool finished() const { return finished_; }
    // The journal is gone: the changes are made, even when commit() failed
    // afterwards (the folder could not be flushed).
    bool committed() const { return committed_; }

private:
    struct FileState {
        std::uint64_t originalLength = 0;
        std::set<std::uint64_t> savedChunks;
        bool wholeSaved = false;
    };
    int start();
    int saveChunks(const BinaryFile& file, FileState& state, std::uint64_t from, std::uint64_t to,
                   bool& saved);
    FileState* stateFor(const BinaryFile& file, int& error, bool& saved);
    std::string nameIn(const std::string& path, int& error) const;
    void end();

    std::string journalPath_;
    int lockFd_ = -1;
    std::vector<int> keptLocks_;
    Status lockFailure_;
    Status abandoned_;
    bool keepOnFailure_ = false;
    std::unique_ptr<Journal> journal_;
    std::map<std::string, FileState> files_;
    bool finished_ = false;
    bool committed_ = false;
};

// Begins the entity's transaction, or joins the one already open (an outer
// operation's, or the command line's for a whole command). A window puts one
// around the core action its OK calls. The scope that
// began it ends it: finish() commits when given success and rolls back
// otherwise; a scope left without finish() rolls back.
class WriteScope {
public:
    explicit WriteScope(Entity& entity);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // The status given, or the failure to commit it.
    Status finish(Status status);

private:
    Entity& entity_;
    bool owner_ = false;
};

} // namespace vardelin
