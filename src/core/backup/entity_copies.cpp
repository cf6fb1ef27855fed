#include "backup/entity_copies.h"

#include "foundation/file_errors.h"
#include "foundation/text.h"
#include "store/entity_files.h"

#include <filesystem>
#include <system_error>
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

Status fileFailure(const std::error_code& ec) {
    int error = fileErrorFromErrno(ec.value());
    return Status::failure(error, fileErrorText(error));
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
    entity.control.inUseMarker = "XGB";
    if (Status s = entity.PutControl(); !s) return s;
    entity.entityOpen = true;
    return Status::success();
}

} // namespace

Status duplicateEntity(Entity& entity, const std::string& newCodeTyped,
                       const std::string& newTitle) {
    std::string code = trim(newCodeTyped);
    if (Status s = checkNewCode(entity, code, newTitle); !s) return s;
    entity.closeFiles();
    // The control file is written with the copy's title and marker first, so
    // the copy carries them; the original gets its own back on reopening.
    std::string oldTitle = entity.control.registerTitle;
    entity.control.registerTitle = newTitle.empty() ? " " : newTitle;
    entity.control.inUseMarker = "RGB";
    Status result = entity.PutControl();
    if (result) {
        for (const std::string& from : handledFiles(entity.files)) {
            if (!fileExists(from)) continue;
            std::error_code ec;
            fs::copy_file(from, nameForCode(from, code), fs::copy_options::overwrite_existing, ec);
            if (ec) {
                result = fileFailure(ec);
                break;
            }
        }
    }
    entity.control.registerTitle = oldTitle;
    Status reopened = reopen(entity);
    return result ? reopened : result;
}

Status renameEntity(Entity& entity, const std::string& newCodeTyped, const std::string& newTitle) {
    std::string code = trim(newCodeTyped);
    if (Status s = checkNewCode(entity, code, newTitle); !s) return s;
    entity.closeFiles();
    std::vector<std::pair<std::string, std::string>> done;
    for (const std::string& from : handledFiles(entity.files)) {
        if (!fileExists(from)) continue;
        std::string to = nameForCode(from, code);
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            // Put back what was renamed so the old entity stays whole.
            for (auto it = done.rbegin(); it != done.rend(); ++it) {
                std::error_code ignored;
                fs::rename(it->second, it->first, ignored);
            }
            Status failure = fileFailure(ec);
            reopen(entity);
            return failure;
        }
        done.emplace_back(from, to);
    }
    entity.entityCode = code;
    entity.control.registerTitle = newTitle.empty() ? " " : newTitle;
    return reopen(entity);
}

} // namespace vardelin
