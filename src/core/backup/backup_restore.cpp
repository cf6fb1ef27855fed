#include "backup/backup_restore.h"

#include "store/transaction.h"

#include "backup/archive.h"
#include "backup/file_copy.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "store/entity_session.h"
#include "store/journal.h"
#include "store/key_index.h"

#include <dirent.h>
#include <filesystem>
#include <vector>

namespace vardelin {
namespace {

const char* const kDiskNotReady =
    "Disk Not Ready\nEnsure that there is a valid diskette in the drive and that the door is "
    "closed.";

Status show(Prompter& prompter, MessageKind kind, Status failure) {
    if (kind == MessageKind::Error) prompter.beep();
    return showFailure(prompter, kind, std::move(failure));
}

Status show(Prompter& prompter, MessageKind kind, int error, const std::string& text) {
    return show(prompter, kind, Status::failure(error, text));
}

std::string stripSlashes(std::string folder) {
    folder = trim(folder);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The entity's files in the source folder: REC, IND, CON and SIZ by the
// first ten names of the pattern.
struct SourceFiles {
    std::string rec, ind, con, siz;
    bool complete() const { return !rec.empty() && !ind.empty() && !con.empty() && !siz.empty(); }
};

SourceFiles findSourceFiles(const std::string& folder, const std::string& code) {
    SourceFiles found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    int seen = 0;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (!matchesEntityPattern(name, code) || !fileExists(withTrailingSlash(folder) + name))
            continue;
        if (++seen > 10) break;
        const std::string prefix = upperAscii(name.substr(0, 3));
        if (prefix == "REC") found.rec = name;
        if (prefix == "IND") found.ind = name;
        if (prefix == "CON") found.con = name;
        if (prefix == "SIZ") found.siz = name;
    }
    ::closedir(dir);
    return found;
}

// The code as the entity's files spell it ("ABC" when opened as "abc"), so
// that a backup carries the same names as the work folder.
std::string storedCode(const Entity& entity) {
    const std::string& path = entity.files.controlFile;
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() == entity.entityCode.size() + 7) return name.substr(3, name.size() - 7);
    return entity.entityCode;
}

// Puts "XGB" back on the working control file and reopens the files: the
// end of every backup, however it went.
Status reopenAfterBackup(Entity& entity, Prompter& prompter) {
    if (Status s = entity.GetControl(); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    if (Status s = entity.putInUseMarker(InUseMarker::InUse); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    if (Status s = entity.openEntityFiles(); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    if (Status s = index.getTreeControl(); !s) prompter.message(MessageKind::Warning, s.message);
    entity.entityOpen = true;
    return Status::success();
}

Status copyPlain(Entity& entity, const std::string& destination, Prompter& prompter) {
    const EntityFileNames& f = entity.files;
    const std::string code = storedCode(entity);
    const std::pair<const std::string*, const char*> files[] = {{&f.recordFile, "REC"},
                                                                {&f.indexFile, "IND"},
                                                                {&f.controlFile, "CON"},
                                                                {&f.sizeFile, "SIZ"}};
    std::vector<StagedFile> staged;
    for (const auto& [source, prefix] : files) {
        StagedFile s;
        const std::string target = resolveIgnoringCase(destination, prefix + code + ".DAM");
        if (int error = stageCopy(*source, target, s); error != 0) {
            discardStaged(staged);
            return show(prompter, MessageKind::Error, error, backupErrorText(error));
        }
        staged.push_back(s);
    }
    if (int error = commitStaged(staged); error != 0)
        return show(prompter, MessageKind::Error, error, backupErrorText(error));
    return Status::success();
}

Status backupSteps(Entity& entity, const BackupOptions& options, const std::string& destination,
                   Prompter& prompter) {
    entity.closeFiles();
    if (Status s = entity.GetControl(); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    if (Status s = entity.putInUseMarker(InUseMarker::Released); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);

    const std::string code = storedCode(entity);
    const std::string targetName =
        options.zip ? archiveFileName(code, options.autoLoad) : "CON" + code + ".DAM";
    const std::string target = resolveIgnoringCase(destination, targetName);
    if (fileExists(target) &&
        !prompter.askYesNo(MessageKind::Question, kBackupExistsQuestion, true))
        return Status::cancelled();

    if (!options.zip) return copyPlain(entity, destination, prompter);
    // The archive is made straight under a temporary name in the destination,
    // so no work copy is left in the work folder and no half archive under the real name.
    Status made = createArchive(target, entity.settings().workDirectory, code);
    if (made) return made;
    if (made.error == archive_errors::cannotMakeFolder)
        return show(prompter, MessageKind::Warning, std::move(made));
    if (made.error >= 50 && made.error <= 76) // a file error of the destination
        made = Status::failure(made.error, backupErrorText(made.error));
    return show(prompter, MessageKind::Error, std::move(made));
}

Status askPassword(const Control& control, Prompter& prompter) {
    if (control.entityPassword.empty()) return Status::success();
    for (;;) {
        auto typed = prompter.input("Password Control", "Enter Password", "");
        if (!typed || typed->empty()) return Status::cancelled();
        if (*typed == control.entityPassword) return Status::success();
        prompter.message(MessageKind::Warning, kWrongPasswordMessage);
    }
}

Status copyBackupFiles(Entity& entity, const RestoreOptions& options, const std::string& source,
                       const std::string& sourceFile, Prompter& prompter);
Status openRestored(Entity& entity, Prompter& prompter);

} // namespace

bool sameFolder(const std::string& a, const std::string& b) {
    if (equalsIgnoreCase(stripSlashes(a), stripSlashes(b))) return true;
    std::error_code ec;
    return std::filesystem::equivalent(trim(a), trim(b), ec) && !ec;
}

std::string backupErrorText(int error) {
    if (error == errors::permissionDenied)
        return "Error 70 - Disk Write Protected\n"
               "If backing up to diskette, ensure that the diskette is write enabled. "
               "Otherwise, ensure that the area of disk that you are writing to "
               "is write enabled - This may require special Logon code if on a Network.";
    if (error == errors::diskNotReady) return kDiskNotReady;
    return fileErrorText(error);
}

std::string restoreErrorText(int error) {
    if (error == errors::diskNotReady) return kDiskNotReady;
    return fileErrorTextOpening(error);
}

Status backupEntity(Entity& entity, const BackupOptions& options, Prompter& prompter) {
    if (sameFolder(options.destination, entity.settings().workDirectory))
        return show(prompter, MessageKind::Error, errors::refused, kSameLocationMessage);
    const std::string destination = withTrailingSlash(trim(options.destination));
    Status result = backupSteps(entity, options, destination, prompter);
    Status reopened = reopenAfterBackup(entity, prompter);
    return result ? reopened : result;
}

Status restoreEntity(Entity& entity, const RestoreOptions& options, Prompter& prompter) {
    const std::string code = trim(options.code);
    if (code.empty()) return Status::failure(errors::refused);
    if (Status s = checkEntityCode(code); !s)
        return show(prompter, MessageKind::Error, std::move(s));
    const Settings& settings = entity.settings();
    if (sameFolder(options.source, settings.workDirectory))
        return show(prompter, MessageKind::Error, errors::refused, kSameLocationMessage);
    const std::string source = withTrailingSlash(trim(options.source));
    const std::string sourceName = (options.zip ? "ZIP" : "CON") + code + ".DAM";
    const std::string sourceFile = resolveIgnoringCase(source, sourceName);
    if (!fileExists(sourceFile))
        return show(prompter, MessageKind::Error, errors::fileNotFound,
                    restoreErrorText(errors::fileNotFound));

    entity.closeFiles();
    entity.entityOpen = false;
    const EntityFileNames existing =
        setFileNames(settings.workDirectory, settings.programFolder, code);
    if (fileExists(existing.controlFile) &&
        !prompter.askYesNo(MessageKind::Question, kRestoreExistsQuestion, true))
        return Status::cancelled();

    // The restore is one operation on the entity: a second copy is kept out
    // for all of it, and a failure or a stop part way leaves the old files.
    entity.entityCode = code;
    entity.setFileNames();
    // An archive is unpacked into its folder, made when missing.
    std::error_code made;
    if (options.zip) std::filesystem::create_directories(settings.workDirectory, made);
    // A restore is the one change let in over a damaged journal: it replaces
    // every file the interrupted operation may have left part-way, and the
    // damaged journal goes with them.
    entity.replacingWhole = true;
    Status locked = entity.lockEntity(Access::write);
    entity.replacingWhole = false;
    if (!locked) return show(prompter, MessageKind::Error, std::move(locked));
    WriteScope scope(entity);
    const std::string damagedJournal =
        fileops::folderOf(existing.controlFile) + "/" + damagedJournalFileName(code);
    for (const std::string* path : {&existing.recordFile, &existing.indexFile,
                                    &existing.controlFile, &existing.sizeFile, &damagedJournal})
        if (Status s = entity.beforeReplacing(*path); !s)
            return show(prompter, MessageKind::Error, std::move(s));
    if (fileExists(damagedJournal))
        if (int error = fileops::remove(damagedJournal); error != 0)
            return scope.finish(show(prompter, MessageKind::Error, error, restoreErrorText(error)));
    if (Status copied = copyBackupFiles(entity, options, source, sourceFile, prompter); !copied)
        return scope.finish(std::move(copied));
    // The restored files stay when the password is not given: the entity is
    // whole, just not opened. Any other failure of the opening (the control
    // file not written, say) undoes the restore.
    Status opened = openRestored(entity, prompter);
    if (opened.error == errors::cancelled && entity.transaction())
        entity.transaction()->keepOnFailure();
    return scope.finish(std::move(opened));
}

namespace {

// Copies the backup's files over the entity's.
Status copyBackupFiles(Entity& entity, const RestoreOptions& options, const std::string& source,
                       const std::string& sourceFile, Prompter& prompter) {
    const Settings& settings = entity.settings();
    const std::string code = entity.entityCode;

    if (!options.zip) {
        const SourceFiles found = findSourceFiles(source, code);
        if (!found.complete())
            return show(prompter, MessageKind::Error, errors::refused, kIncompleteMessage);
        // Every file is copied beside its target first; only when all four
        // are complete are they renamed in, so a failure leaves the old set.
        std::vector<StagedFile> staged;
        for (const std::string& name : {found.rec, found.ind, found.con, found.siz}) {
            StagedFile s;
            const std::string target = resolveIgnoringCase(settings.workDirectory, name);
            if (Status kept = entity.beforeReplacing(target); !kept) {
                discardStaged(staged);
                return show(prompter, MessageKind::Error, std::move(kept));
            }
            if (int error = stageCopy(source + name, target, s); error != 0) {
                discardStaged(staged);
                return show(prompter, MessageKind::Error, error, restoreErrorText(error));
            }
            staged.push_back(s);
        }
        if (int error = commitStaged(staged); error != 0)
            return show(prompter, MessageKind::Error, error, restoreErrorText(error));
    } else {
        std::vector<std::string> skipped;
        auto keep = [&entity](const std::string& target) {
            return entity.beforeReplacing(target).error;
        };
        if (Status s = extractArchive(sourceFile, code, settings.workDirectory, &skipped, keep); !s)
            return show(prompter, MessageKind::Error, std::move(s));
    }
    return Status::success();
}

// Opens the restored entity as the open-entity window would.
Status openRestored(Entity& entity, Prompter& prompter) {
    const Settings& settings = entity.settings();
    // The restored files may carry the code in another letter case.
    entity.setFileNames();
    if (Status s = checkDataVersion(entity); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    if (Status s = entity.GetControl(); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    if (Status s = askPassword(entity.control, prompter); !s) return s;
    if (Status s = entity.openEntityFiles(); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    KeyIndex index(entity.indexFile(), settings.keyCodes);
    if (Status s = index.getTreeControl(); !s) prompter.message(MessageKind::Warning, s.message);
    entity.control.inUseMarker = InUseMarker::InUse;
    if (Status s = entity.PutControl(); !s)
        return show(prompter, MessageKind::Error, s.error, s.message);
    entity.entityOpen = true;
    return Status::success();
}

} // namespace

} // namespace vardelin
