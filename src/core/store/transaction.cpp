#include "store/transaction.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "store/entity.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

// Regions are saved in whole chunks: a bulk change over the record file then
// flushes the journal once per chunk rather than once per record.
constexpr std::uint64_t kChunk = 64 * 1024;

Status fileFailure(int error) {
    return Status::failure(error, fileErrorText(error));
}

} // namespace

Transaction::Transaction(std::string journalPath, int lockDescriptor, Status lockFailure)
    : journalPath_(std::move(journalPath)), lockFailure_(std::move(lockFailure)) {
    if (lockDescriptor >= 0) lockFd_ = ::dup(lockDescriptor);
}

Transaction::~Transaction() {
    if (!finished_) (void)rollback();
}

void Transaction::end() {
    finished_ = true;
    journal_.reset();
    files_.clear();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    for (int fd : keptLocks_) ::close(fd);
    keptLocks_.clear();
}

void Transaction::keepLocked(int descriptor) {
    if (descriptor >= 0 && !finished_) keptLocks_.push_back(::dup(descriptor));
}

int Transaction::start() {
    if (finished_) return errors::badFileNumber;
    if (!lockFailure_.ok()) return lockFailure_.error;
    if (journal_) return 0;
    auto journal = std::make_unique<Journal>();
    if (int error = journal->create(journalPath_); error != 0) {
        // Nothing was guarded by it yet.
        if (!journal->path().empty()) (void)journal->remove();
        return error;
    }
    journal_ = std::move(journal);
    return 0;
}

std::string Transaction::nameIn(const std::string& path, int& error) const {
    // Every file an entity's operation changes lies beside its journal and
    // is one of the entity's files: recovery would refuse any other.
    const std::string name = fileops::nameOf(path);
    const bool own = fileops::folderOf(path) == fileops::folderOf(journalPath_) &&
                     isJournalledFileName(name, journalEntityCode(journalPath_));
    error = own ? 0 : errors::pathFileAccess;
    return name;
}

Transaction::FileState* Transaction::stateFor(const BinaryFile& file, int& error, bool& saved) {
    error = start();
    if (error != 0) return nullptr;
    auto found = files_.find(file.path());
    if (found != files_.end()) return &found->second;
    const std::string name = nameIn(file.path(), error);
    if (error != 0) return nullptr;
    FileState state;
    if ((error = file.size(state.originalLength)) != 0) return nullptr;
    if ((error = journal_->saveLength(name, state.originalLength)) != 0) return nullptr;
    saved = true;
    return &files_.emplace(file.path(), std::move(state)).first->second;
}

int Transaction::saveChunks(const BinaryFile& file, FileState& state, std::uint64_t from,
                            std::uint64_t to, bool& saved) {
    int error = 0;
    const std::string name = nameIn(file.path(), error);
    to = std::min(to, state.originalLength);
    for (std::uint64_t chunk = from / kChunk * kChunk; error == 0 && chunk < to; chunk += kChunk) {
        if (state.savedChunks.count(chunk)) continue;
        const std::uint64_t end = std::min(chunk + kChunk, state.originalLength);
        std::string bytes(static_cast<std::size_t>(end - chunk), '\0');
        error = file.readAt(chunk, bytes.data(), bytes.size());
        if (error == 0) error = journal_->saveRegion(name, chunk, bytes);
        // Only a chunk really in the journal is spared a later save.
        if (error == 0) state.savedChunks.insert(chunk);
        saved = true;
    }
    return error;
}

int Transaction::beforeWrite(const BinaryFile& file, std::uint64_t offset, std::size_t size) {
    int error = 0;
    bool saved = false;
    FileState* state = stateFor(file, error, saved);
    if (!state) return error;
    if (!state->wholeSaved && (error = saveChunks(file, *state, offset, offset + size, saved)) != 0)
        return error;
    return saved ? journal_->flush() : 0;
}

int Transaction::beforeTruncate(const BinaryFile& file, std::uint64_t length) {
    int error = 0;
    bool saved = false;
    FileState* state = stateFor(file, error, saved);
    if (!state) return error;
    if (!state->wholeSaved &&
        (error = saveChunks(file, *state, length, state->originalLength, saved)) != 0)
        return error;
    return saved ? journal_->flush() : 0;
}

int Transaction::beforeReplace(const std::string& path) {
    if (int error = start(); error != 0) return error;
    FileState& state = files_[path];
    if (state.wholeSaved) return 0;
    int error = 0;
    const std::string name = nameIn(path, error);
    if (error != 0) return error;
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    std::string bytes;
    if (existed && (error = readWholeFile(path, bytes)) != 0) return error;
    if ((error = journal_->saveWholeFile(name, existed, existed ? st.st_mode : 0644, bytes)) != 0)
        return error;
    state.wholeSaved = true;
    return journal_->flush();
}

void Transaction::abandon(Status why) {
    if (abandoned_.ok()) abandoned_ = std::move(why);
}

Status Transaction::commit() {
    if (finished_) return Status::success();
    if (!abandoned_.ok()) {
        Status why = abandoned_;
        (void)rollback();
        return why;
    }
    if (!journal_) {
        end();
        return Status::success();
    }
    int error = 0;
    for (const auto& [path, state] : files_) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue; // removed by the operation
        error = fileops::sync(fd);
        ::close(fd);
        if (error != 0) break;
    }
    const std::string folder = fileops::folderOf(journalPath_);
    if (error == 0) error = fileops::syncFolder(folder);
    // Removing the journal is the moment the operation is complete.
    if (error == 0) error = journal_->remove();
    if (error != 0) {
        Status failed = fileFailure(error);
        (void)rollback();
        return failed;
    }
    committed_ = true;
    // Until the folder is on disk the journal's removal is not: a power cut
    // would bring the journal back, and the next opening would undo the
    // change. The change is made, so it is not undone now, but the user must
    // not be told it is safe. The lock is kept until then.
    const int flushed = fileops::syncFolder(folder);
    end();
    if (flushed != 0)
        return Status::failure(
            kNotFlushed, withFileErrorReason("The change was saved, but the folder " + folder +
                                                 " could not be flushed to disk (error " +
                                                 std::to_string(flushed) +
                                                 "): until it is, a power cut could undo the "
                                                 "change. Check the disk, then open the entity "
                                                 "and confirm the change is there.",
                                             flushed));
    return Status::success();
}

Status Transaction::rollback() {
    if (finished_) return Status::success();
    int error = 0;
    if (journal_) {
        journal_.reset(); // closes it; the file stays for the undo
        error = rollBackJournal(journalPath_);
    }
    // A journal the undo could not finish stays, and the next opening
    // undoes it.
    end();
    return error == 0 ? Status::success() : fileFailure(error);
}

WriteScope::WriteScope(Entity& entity) : entity_(entity) {
    owner_ = !entity.transaction();
    if (owner_) entity.beginTransaction();
}

WriteScope::~WriteScope() {
    if (owner_) (void)finish(Status::failure(errors::cancelled));
}

Status WriteScope::finish(Status status) {
    if (!owner_) return status;
    owner_ = false;
    std::shared_ptr<Transaction> tx = entity_.endTransaction();
    if (!tx) return status;
    if (!status.ok() && !tx->keepsOnFailure()) {
        (void)tx->rollback();
        // What is held in memory follows the files back.
        (void)entity_.GetControl();
        return status;
    }
    if (Status committed = tx->commit(); !committed) return committed;
    return status;
}

} // namespace vardelin
