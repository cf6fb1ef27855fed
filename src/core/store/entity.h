#pragma once
// The open entity: its code, file names, control fields and the record and
// index files kept open while it is worked on.
#include "foundation/settings.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/binary_file.h"
#include "store/control.h"
#include "store/entity_files.h"
#include "store/entity_lock.h"
#include "store/record_codec.h"

#include <memory>
#include <string>

namespace vardelin {

class Transaction;

class Entity {
public:
    explicit Entity(const Settings& settings) : settings_(&settings) {}
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    const Settings& settings() const { return *settings_; }

    std::string entityCode;
    EntityFileNames files;
    Control control;
    bool entityOpen = false;
    bool openFailed = false;
    // Set while a backup is restored over the entity: its lock is taken
    // even when a damaged journal keeps it closed to everything else.
    bool replacingWhole = false;

    // Forms the file names from the work directory and entityCode.
    void setFileNames();
    // Takes the entity's lock (entity_lock.h) for its code, undoing first what
    // an interrupted operation left. The message carries the long error-70
    // text when another copy has the entity open.
    Status lockEntity(Access access);
    const EntityLock& lock() const { return lock_; }
    // Opens the record and index files: for writing (creating them when
    // missing) unless the entity was locked for reading only. Takes the lock
    // for writing when none is held.
    Status openEntityFiles();
    // Closes the data files and, outside a transaction, gives up the lock.
    void closeFiles();
    // Sets the in-use marker ("XGB" or "RGB") and writes the control file. An
    // entity read from a read-only folder keeps the marker it has: nobody can
    // be changing it there, and nothing can be written.
    Status putInUseMarker(InUseMarker marker);
    // Marks the entity released ("RGB"), writes the control file, closes the files.
    Status releaseEntity();
    // The same for a window that has held the entity a while: the control file
    // is read afresh and only its marker changes, so control fields read
    // earlier are never written back over what was saved since. When the file
    // cannot be read, nothing is written and `control` is left as it was.
    Status releaseEntityAsStored();

    Status GetRecord(int recordNo, Asset& asset) const;
    // Only the record's code, with the same failures as GetRecord.
    Status GetRecordCode(int recordNo, std::string& code) const;
    Status PutRecord(int recordNo, const Asset& asset);
    // Bytes of the record file divided by the record length.
    int recordsInFile() const;
    // Refuses (with the message the system check gives for it) a record file
    // that was cut in the middle of a record, as it was when last opened.
    Status checkWholeRecords() const;
    Status GetControl();
    Status PutControl();

    // The transaction in progress (transaction.h), or none. Begun by a
    // WriteScope, or by the command line for a whole command; every change
    // to the entity's files while it is open can be undone.
    const std::shared_ptr<Transaction>& transaction() const { return transaction_; }
    std::shared_ptr<Transaction> beginTransaction();
    std::shared_ptr<Transaction> endTransaction();
    // Before one of the entity's files is replaced, created or removed whole.
    Status beforeReplacing(const std::string& path);

    BinaryFile& recordFile() { return records_; }
    BinaryFile& indexFile() { return index_; }
    const BinaryFile& recordFile() const { return records_; }
    const BinaryFile& indexFile() const { return index_; }

private:
    const Settings* settings_;
    void attachJournal();
    void closeDataFiles();
    std::string folder() const;
    int readRecordBytes(int recordNo, RecordBytes& bytes) const;
    Status openFailure(int error, const std::string& path) const;

    BinaryFile records_;
    BinaryFile index_;
    EntityLock lock_;
    std::shared_ptr<Transaction> transaction_;
    int cutRecordNo_ = 0; // the record the file ends in the middle of, or 0
};

} // namespace vardelin
