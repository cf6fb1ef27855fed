#include "backup/entity_copies.h"

#include "backup/file_copy.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/text.h"
#include "store/entity_files.h"
#include "store/transaction.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace vardelin {
namespace {

namespace fs = std::filesystem;

// The four handled files, in the order they are copied or renamed.
std::vector<std::string> handledFiles(const EntityFileNames& n) {
    return {n.controlFile, n.sizeFile, n.recordFile, n.indexFile};
}

// The same kind of file for another code: the first three letters of the
// existing name kept, the code replaced, ".DAM" after it.
std::string nameForCode(const std::string& path, const std::string& newCode) {
    fs::path p(path);
    std::string name = p.filename().string();
    return (p.parent_path() / (name.substr(0, 3) + newCode + ".DAM")).string();
}

// The checks common to both: a usable code, not the current one, not taken.
Status checkNewCode(const Entity& entity, const std::string& code, const std::string& title) {
    if (code.empty()) return Status::failure(errors::refused, "Entity Code Required");
    if (Status s = checkEntityCode(code); !s) return s;
    if (code.size() > 10) return Status::failure(errors::refused, "Entity Code too long");
    if (title.size() > 60) return Status::failure(errors::refused, "Entity Title too long");
    if (equalsIgnoreCase(code, entity.entityCode))
        return Status::failure(errors::refused, kSameCodeMessage);
    auto names =
        setFileNames(entity.settings().workDirectory, entity.settings().programFolder, code);
    if (fileExists(names.controlFile)) return Status::failure(errors::refused, kCodeTakenMessage);
    return Status::success();
}

// Reopens the current entity after its files were handled and marks it in use.
Status reopen(Entity& entity) {
    entity.setFileNames();
    if (Status s = entity.openEntityFiles(); !s) return s;
    entity.control.inUseMarker = InUseMarker::InUse;
    if (Status s = entity.PutControl(); !s) return s;
    entity.entityOpen = true;
    return Status::success();
}

// Holds the new code's lock for the rest of the operation, so that nobody
// opens the copy before it is complete.
Status lockNewCode(Entity& entity, const std::string& code) {
    EntityLock lock;
    if (Status s = lock.acquire(fileops::folderOf(entity.files.recordFile), code, Access::write);
        !s)
        return s;
    if (entity.transaction()) entity.transaction()->keepLocked(lock.descriptor());
    return Status::success();
}

Status copyFiles(Entity& entity, const std::string& code) {
    std::vector<StagedFile> staged;
    for (const std::string& from : handledFiles(entity.files)) {
        if (!fileExists(from)) continue;
        const std::string to = nameForCode(from, code);
        if (Status s = entity.beforeReplacing(to); !s) {
            discardStaged(staged);
            return s;
        }
        StagedFile file;
        if (int error = stageCopy(from, to, file); error != 0) {
            discardStaged(staged);
            return Status::failure(error, fileErrorText(error));
        }
        staged.push_back(file);
    }
    const int error = commitStaged(staged);
    return error == 0 ? Status::success() : Status::failure(error, fileErrorText(error));
}

Status renameFiles(Entity& entity, const std::string& code) {
    for (const std::string& from : handledFiles(entity.files)) {
        if (!fileExists(from)) continue;
        const std::string to = nameForCode(from, code);
        if (Status s = entity.beforeReplacing(to); !s) return s;
        if (Status s = entity.beforeReplacing(from); !s) return s;
        if (int error = fileops::rename(from, to); error != 0)
            return Status::failure(error, fileErrorText(error));
    }
    return Status::success();
}

} // namespace

Status duplicateEntity(Entity& entity, const std::string& newCodeTyped,
                       const std::string& newTitle) {
    std::string code = trim(newCodeTyped);
    if (Status s = checkNewCode(entity, code, newTitle); !s) return s;
    entity.closeFiles();
    WriteScope scope(entity);
    Status result = lockNewCode(entity, code);
    // The control file is written with the copy's title and marker first, so
    // the copy carries them; the original gets its own back on reopening.
    std::string oldTitle = entity.control.registerTitle;
    entity.control.registerTitle = newTitle.empty() ? " " : newTitle;
    entity.control.inUseMarker = InUseMarker::Released;
    if (result) result = entity.PutControl();
    if (result) result = copyFiles(entity, code);
    entity.control.registerTitle = oldTitle;
    Status reopened = reopen(entity);
    return scope.finish(result ? reopened : result);
}

Status renameEntity(Entity& entity, const std::string& newCodeTyped, const std::string& newTitle) {
    std::string code = trim(newCodeTyped);
    if (Status s = checkNewCode(entity, code, newTitle); !s) return s;
    entity.closeFiles();
    WriteScope scope(entity);
    Status result = lockNewCode(entity, code);
    if (result) result = renameFiles(entity, code);
    if (!result) {
        // The old entity is whole again once the rename is undone.
        result = scope.finish(std::move(result));
        reopen(entity);
        return result;
    }
    entity.entityCode = code;
    entity.control.registerTitle = newTitle.empty() ? " " : newTitle;
    return scope.finish(reopen(entity));
}

} // namespace vardelin
