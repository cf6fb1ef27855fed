/*
 * Manages one open entity: its lock, its record and index files, its control fields and any
 * running transaction. Opening takes the entity's write lock unless the same lock is already held,
 * then opens the record file and then the index file, and notes whether the record file ends
 * inside a record. Records are fixed blocks of kRecordLength bytes, numbered 1 to 32767 and found
 * by offset. A transaction is shared with its callers; while one exists it is the journal of both
 * data files and is told before the control file is rewritten, and ending it gives up the lock
 * when the files are already closed.
 */
#include "store/entity.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "store/control_file.h"
#include "store/journal.h"
#include "store/record_codec.h"
#include "store/transaction.h"

#include <string>

namespace vardelin {
namespace {

constexpr int kMaxRecordNo = 32767; // record numbers are 16-bit

// A recordNo of 0 leaves the record out of the message.
Status recordError(int error, const char* operation, int recordNo = 0) {
    return Status::failure(
        error, withFileErrorReason("Error " + std::to_string(error) + " in " + operation, error,
                                   recordNo > 0 ? "record " + std::to_string(recordNo) : ""));
}

} // namespace

Entity::~Entity() {
    closeDataFiles();
    // A transaction held elsewhere (the command line's) outlives the entity.
    transaction_.reset();
}

void Entity::setFileNames() {
    files = vardelin::setFileNames(settings_->workDirectory, settings_->programFolder, entityCode);
}

std::string Entity::folder() const {
    return fileops::folderOf(files.recordFile);
}

Status Entity::lockEntity(Access access) {
    // Inside a transaction, an already held write lock is reused rather than taken again.
    if (transaction_ && lock_.held() && lock_.access() == Access::write) return Status::success();
    return lock_.acquire(folder(), entityCode, access, replacingWhole);
}

Status Entity::openEntityFiles() {
    closeDataFiles();
    openFailed = false;
    // A lock already held for this folder and code is kept; only otherwise is the write lock
    // taken.
    const bool same = lock_.held() && lock_.folder() == folder() && lock_.code() == entityCode;
    if (!same) {
        if (Status s = lockEntity(Access::write); !s) {
            openFailed = true;
            return s;
        }
    }
    // The files open read-only when the held lock is a read lock.
    const bool readOnly = lock_.access() == Access::read;
    // Tracks which file the error belongs to, for the message.
    const std::string* failedFile = &files.recordFile;
    int error = records_.open(files.recordFile, readOnly);
    if (error == 0) {
        failedFile = &files.indexFile;
        error = index_.open(files.indexFile, readOnly);
    }
    if (error != 0) {
        // Closes the record file too when only the index failed, so no file is left half open.
        closeDataFiles();
        openFailed = true;
        return openFailure(error, *failedFile);
    }
    std::uint64_t bytes = 0;
    // If the size is 2 records plus a few bytes, record 3 is cut and cutRecordNo_ becomes 3; a
    // file of whole records, or a failed size query, gives 0.
    cutRecordNo_ = records_.size(bytes) == 0 && bytes % kRecordLength != 0
                       ? static_cast<int>(bytes / kRecordLength) + 1
                       : 0;
    // Files opened after a transaction began are attached to it here.
    attachJournal();
    return Status::success();
}

Status Entity::openFailure(int error, const std::string& path) const {
    const std::string name = fileops::nameOf(path);
    // The entity's lock is held here, so another copy is not the cause: the
    // file itself may not be written (read-only, or marked unchangeable), or
    // not even read.
    if (error == errors::permissionDenied)
        return Status::failure(error, fileErrorText(error) + "\n" + name +
                                          (lock_.access() == Access::read
                                               ? " cannot be read: its permissions forbid it."
                                               : " cannot be written: the file is read-only or "
                                                 "marked unchangeable."));
    if (error == errors::pathFileAccess)
        return Status::failure(error, fileErrorText(error) + "\n" + name +
                                          " is not a plain file: a pipe, device or folder "
                                          "stands in its place.");
    return Status::failure(error, fileErrorTextOpening(error));
}

Status Entity::checkWholeRecords() const {
    if (cutRecordNo_ == 0) return Status::success();
    return Status::failure(
        errors::endOfFile,
        fileErrorTextAt(errors::endOfFile, "record " + std::to_string(cutRecordNo_)));
}

void Entity::attachJournal() {
    records_.setJournal(transaction_.get());
    index_.setJournal(transaction_.get());
}

std::shared_ptr<Transaction> Entity::beginTransaction() {
    if (transaction_) return transaction_;
    // The lock's status is passed to the Transaction rather than stopping its creation.
    Status locked = lockEntity(Access::write);
    transaction_ = std::make_shared<Transaction>(folder() + "/" + journalFileName(entityCode),
                                                 lock_.descriptor(), locked);
    attachJournal();
    return transaction_;
}

std::shared_ptr<Transaction> Entity::endTransaction() {
    std::shared_ptr<Transaction> ended = std::move(transaction_);
    transaction_.reset();
    // With transaction_ now empty, this detaches the journal from both files.
    attachJournal();
    // An entity whose files were closed during the operation lets others in now.
    if (!records_.isOpen()) lock_.release();
    return ended;
}

Status Entity::beforeReplacing(const std::string& path) {
    // Outside a transaction there is nothing to record.
    if (!transaction_) return Status::success();
    const int error = transaction_->beforeReplace(path);
    return error == 0 ? Status::success() : Status::failure(error, fileErrorText(error));
}

void Entity::closeDataFiles() {
    records_.close();
    index_.close();
}

void Entity::closeFiles() {
    closeDataFiles();
    // Within a transaction the lock stays to its end; on a read-only folder
    // there is no lock file to give up, and the files reopen for reading.
    if (!transaction_ && !lock_.onReadOnlyFolder()) lock_.release();
}

Status Entity::putInUseMarker(InUseMarker marker) {
    if (lock_.onReadOnlyFolder()) return Status::success();
    control.inUseMarker = marker;
    return PutControl();
}

Status Entity::releaseEntity() {
    Status status;
    if (entityOpen) {
        // The files are closed and entityOpen is cleared even when writing the marker fails; that
        // status is returned.
        status = putInUseMarker(InUseMarker::Released);
        closeFiles();
        entityOpen = false;
    }
    return status;
}

Status Entity::releaseEntityAsStored() {
    if (!entityOpen) return Status::success();
    // A copy of the held fields, put back if the stored file cannot be read.
    const Control held = control;
    Status status = GetControl();
    if (status) {
        control.inUseMarker = InUseMarker::Released;
        status = PutControl();
    } else {
        control = held;
    }
    // Closing happens whether or not the write succeeded.
    closeFiles();
    entityOpen = false;
    return status;
}

// Returns a bare code so GetRecord and GetRecordCode can share it; record n starts at
// (n-1)*kRecordLength, so record 3 starts two records in.
int Entity::readRecordBytes(int recordNo, RecordBytes& bytes) const {
    if (!records_.isOpen()) return errors::badFileNumber;
    if (recordNo < 1 || recordNo > kMaxRecordNo) return errors::badRecordNumber;
    std::size_t got = 0;
    int error = records_.readAt(static_cast<std::uint64_t>(recordNo - 1) * kRecordLength,
                                bytes.data(), bytes.size(), &got);
    // A short read, past the end or into a cut record, counts as end of file.
    if (error == 0 && got < kRecordLength) error = errors::endOfFile;
    return error;
}

namespace {
// Failures before anything is read do not name the record.
Status getRecordError(int error, int recordNo) {
    const bool named = error != errors::badFileNumber && error != errors::badRecordNumber;
    return recordError(error, "GetRecord", named ? recordNo : 0);
}
} // namespace

Status Entity::GetRecord(int recordNo, Asset& asset) const {
    RecordBytes bytes; // every byte is written by the read
    int error = readRecordBytes(recordNo, bytes);
    if (error == 0) error = decodeRecord(bytes, settings_->dates, asset);
    return error == 0 ? Status::success() : getRecordError(error, recordNo);
}

Status Entity::GetRecordCode(int recordNo, std::string& code) const {
    RecordBytes bytes; // every byte is written by the read
    int error = readRecordBytes(recordNo, bytes);
    if (error == 0) error = decodeRecordCode(bytes, code);
    return error == 0 ? Status::success() : getRecordError(error, recordNo);
}

Status Entity::PutRecord(int recordNo, const Asset& asset) {
    if (!records_.isOpen()) return recordError(errors::badFileNumber, "PutRecord");
    if (recordNo < 1 || recordNo > kMaxRecordNo)
        return recordError(errors::badRecordNumber, "PutRecord");
    // Writing into a cut file would pad the cut record with zeros and hide
    // the damage.
    if (Status whole = checkWholeRecords(); !whole) return whole;
    RecordBytes bytes = encodeRecord(asset, settings_->dates);
    int error = records_.writeAt(static_cast<std::uint64_t>(recordNo - 1) * kRecordLength,
                                 bytes.data(), bytes.size());
    return error == 0 ? Status::success() : recordError(error, "PutRecord", recordNo);
}

int Entity::recordsInFile() const {
    std::uint64_t bytes = 0;
    // A failed size query gives 0; a trailing partial record is dropped by the division.
    if (records_.size(bytes) != 0) return 0;
    return static_cast<int>(bytes / kRecordLength);
}

Status Entity::GetControl() {
    return readControlFile(files.controlFile, settings_->dates, control);
}

Status Entity::PutControl() {
    // The transaction hears of the rewrite first; if that fails, the control file is left alone.
    if (Status s = beforeReplacing(files.controlFile); !s) return s;
    return writeControlFile(files.controlFile, control);
}

} // namespace vardelin
