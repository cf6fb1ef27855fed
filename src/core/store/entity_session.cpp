/*
 * Creates, opens, loads and deletes entities on top of Entity, its lock and WriteScope. Opening
 * has two steps. First, openEntityForWork takes the write lock (even when another copy holds it),
 * checks the data version, reads the control file, asks past a set in-use marker and checks the
 * password. Then loadEntity, inside a WriteScope, opens and checks the files, marks the entity in
 * use, and rebuilds the index when it disagrees with the record count or the key width. Creation
 * and deletion both take the write lock and call beforeReplacing on each file before changing it,
 * then hand their result to the scope's finish.
 */
#include "store/entity_session.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "store/index_rebuild.h"
#include "store/journal.h"
#include "store/key_index.h"
#include "store/size_file.h"
#include "store/transaction.h"

#include <filesystem>

namespace vardelin {
namespace {

Status fileFailure(int error) {
    return Status::failure(error, fileErrorTextOpening(error));
}

Status wrongPassword(Prompter& prompter) {
    return showFailure(prompter, MessageKind::Warning,
                       Status::failure(errors::refused, kWrongPasswordMessage, Field::password));
}

Status writeNewEntityFiles(Entity& entity, Control control) {
    const Settings& settings = entity.settings();
    // Whatever stands under the new names goes if the creation fails.
    for (const std::string* path :
         {&entity.files.recordFile, &entity.files.indexFile, &entity.files.sizeFile})
        if (Status s = entity.beforeReplacing(*path); !s) return s;
    if (Status s = entity.openEntityFiles(); !s) return s;
    // A new entity's files: an empty record file and an empty index.
    if (int error = entity.recordFile().truncate(0); error != 0) return fileFailure(error);
    if (int error = entity.indexFile().truncate(0); error != 0) return fileFailure(error);
    KeyIndex index(entity.indexFile(), settings.keyCodes);
    if (Status s = index.createIndex(); !s) return s;
    if (Status s = writeSizeFile(entity.files.sizeFile, settings.dataVersion); !s) return s;
    // The control file comes last: until it exists the entity is not listed.
    control.recordCount = 0;
    control.inUseMarker = InUseMarker::InUse;
    control.currentPeriodStart = control.yearStartDate;
    control.currentPeriodEnd = control.yearEndDate;
    entity.control = control;
    entity.entityOpen = true;
    // Whatever releaseEntity returns becomes the creation's result, which writeNewEntityFiles'
    // caller hands to the scope.
    return entity.releaseEntity();
}

Status loadEntitySteps(Entity& entity, Prompter& prompter) {
    if (Status s = entity.openEntityFiles(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    // Work on a record file cut mid-record would hide the damage (a new
    // record pads the cut one): the entity is refused until it is repaired
    // or restored.
    if (Status s = entity.checkWholeRecords(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    Status treeStatus = index.getTreeControl();
    // A bad tree control only brings a warning; the count comparison below then decides whether to
    // rebuild.
    if (!treeStatus) prompter.message(MessageKind::Warning, treeStatus.message);
    if (Status s = entity.GetControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    // The marker is written before any work, so a copy that ends without releasing leaves it set
    // for the next opener's question in openEntityForWork.
    entity.control.inUseMarker = InUseMarker::InUse;
    if (Status s = entity.PutControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    entity.entityOpen = true;
    // The index's next record number must be one past the record count: 10 records give 11. Any
    // other difference rebuilds the index.
    if (index.nextRecordNo - entity.control.recordCount != 1) {
        prompter.beep();
        prompter.message(
            MessageKind::Information,
            "Warning: Index and record Numbers Differ\nYou will need to ReBuild Index");
        if (Status s = rebuildIndex(entity, prompter); !s) return s;
        // Rereads the tree control so that the codeWidth test below sees the rebuilt index; its
        // status is ignored here.
        index.getTreeControl();
    }
    // A key width in settings that differs from the width stored in the index also rebuilds the
    // index.
    if (index.codeWidth != entity.settings().keyCodes.storedWidth()) {
        if (Status s = rebuildIndex(entity, prompter); !s) return s;
    }
    return Status::success();
}

} // namespace

Status createEntity(Entity& entity, const std::string& code, Control control) {
    const Settings& settings = entity.settings();
    if (Status s = checkEntityCode(code); !s) return s;
    EntityFileNames names = setFileNames(settings.workDirectory, settings.programFolder, code);
    // Existence is judged by the control file alone, the file whose presence gets an entity
    // listed.
    if (fileExists(names.controlFile))
        return Status::failure(errors::refused, kEntityExistsMessage, Field::entityCode);
    // A missing work directory is named, rather than reported as a missing file.
    std::error_code ec;
    // An empty work directory means the current one and is not checked.
    if (!settings.workDirectory.empty() &&
        !std::filesystem::is_directory(settings.workDirectory, ec))
        return Status::failure(errors::pathNotFound,
                               fileErrorText(errors::pathNotFound) + "\n" + settings.workDirectory);

    // The previous entity's files are closed before the code, the names and the lock change to the
    // new entity.
    entity.closeFiles();
    entity.entityCode = code;
    entity.setFileNames();
    if (Status s = entity.lockEntity(Access::write); !s) return s;
    WriteScope scope(entity);
    return scope.finish(writeNewEntityFiles(entity, std::move(control)));
}

Status checkDataVersion(const Entity& entity) {
    Result<int> read = readSizeFile(entity.files.sizeFile);
    if (!read) return read.status();
    const int version = *read;
    // Example: a size file holding 5 against a settings.dataVersion of 4 is refused, and the
    // message names release 6, the stored number plus one.
    if (version > entity.settings().dataVersion)
        return Status::failure(errors::refused, "This data file is Release (" +
                                                    std::to_string(version + 1) +
                                                    ") standard\nThe software loaded is version (" +
                                                    entity.settings().programVersion +
                                                    ") and must be updated to work with this data");
    return Status::success();
}

bool passwordMatches(const Control& control, std::string_view typed) {
    // An entity with an empty password accepts whatever is typed.
    return control.entityPassword.empty() || control.entityPassword == typed;
}

Status openEntityForWork(Entity& entity, const std::string& code, std::string_view password,
                         Prompter& prompter) {
    if (Status s = checkEntityCode(code); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    entity.entityCode = code;
    entity.setFileNames();
    // Taking the lock undoes an interrupted operation before anything is
    // read. When another copy holds the entity, its files are still read
    // (the control file is always whole); the load then meets error 70.
    if (Status s = entity.lockEntity(Access::write); !s && s.error != errors::permissionDenied)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    if (Status s = checkDataVersion(entity); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    if (Status s = entity.GetControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    // Answering No returns Status::cancelled with no further message.
    if (entity.control.inUseMarker == InUseMarker::InUse &&
        !prompter.askYesNo(
            MessageKind::Warning,
            "This Entity could be in use by another terminal or may have been\n"
            "Illegally Terminated last time it was used\n"
            "Sometimes this flag can set on a file that has been backed up and then restored.\n"
            "Bearing in mind the above warnings, selecting YES will take you into the data.\n"
            "at which time the warning will be cleared\n\nDo you want to continue?",
            true))
        return Status::cancelled();
    // The password is checked after the in-use question, so a wrong password is reported only once
    // that question has been answered.
    if (!passwordMatches(entity.control, password)) return wrongPassword(prompter);
    return Status::success();
}

Status loadEntity(Entity& entity, Prompter& prompter) {
    WriteScope scope(entity);
    return scope.finish(loadEntitySteps(entity, prompter));
}

Status deleteEntity(Entity& entity, const std::string& code, std::string_view password,
                    Prompter& prompter) {
    if (Status s = checkEntityCode(code); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    entity.entityCode = code;
    entity.setFileNames();
    // The control file is read before the lock is taken, for the password check and for the title
    // shown in the question.
    if (Status s = entity.GetControl(); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    if (!passwordMatches(entity.control, password)) return wrongPassword(prompter);
    if (!prompter.askYesNo(MessageKind::Warning,
                           "You are Deleting\n" + code + "\n" + entity.control.registerTitle, true))
        return Status::cancelled();
    entity.closeFiles();
    // Another running copy holding the entity keeps it: deleting under it
    // would lose its work.
    if (Status s = entity.lockEntity(Access::write); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    WriteScope scope(entity);
    Status deleted = Status::success();
    for (const std::string* path : {&entity.files.recordFile, &entity.files.indexFile,
                                    &entity.files.controlFile, &entity.files.sizeFile})
        if (deleted) deleted = entity.beforeReplacing(*path);
    if (deleted) deleted = deleteEntityFiles(entity.files);
    if (Status s = scope.finish(std::move(deleted)); !s)
        return showFailure(prompter, MessageKind::Error, std::move(s));
    (void)fileops::remove(fileops::folderOf(entity.files.recordFile) + "/" +
                          lockFileName(entity.entityCode));
    // After a deletion the entity is left with no current code.
    entity.entityCode.clear();
    return Status::success();
}

} // namespace vardelin
