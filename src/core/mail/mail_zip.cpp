/*
 * Packs the entity's files into an archive in the work directory and makes it the message's only
 * attachment, renamed to the auto-load name when that kind is asked for. The entity's files are
 * closed for the archiving and reopened before any error is reported, so a failed removal or zip
 * still leaves the entity open. Errors are reported in the order removal, zip, reopen.
 */
#include "mail/mail_zip.h"

#include "backup/archive.h"
#include "foundation/file_errors.h"

#include <filesystem>
#include <system_error>

namespace vardelin {
namespace {

namespace fs = std::filesystem;

std::string zipFailure(int code, const std::string& path) {
    std::string text = "Zip File Error [" + std::to_string(code) + "]";
    // Only the cannot-make-folder code adds the longer text with the archive path.
    if (code == archive_errors::cannotMakeFolder)
        text += "\nZIP Cannot make WORK directory.\nDirectory: " + path +
                "\nAre there spaces in directory name?";
    return text;
}

// Removes an earlier file of the name in any letter case.
int removeExisting(const std::string& folder, const std::string& name) {
    std::error_code ec;
    // A name that does not exist is no error, because filesystem::remove then just returns false.
    fs::remove(resolveIgnoringCase(folder, name), ec);
    return ec ? fileErrorFromErrno(ec.value()) : 0;
}

} // namespace

Status attachArchive(Entity& entity, ZipKind kind, OutgoingMessage& message) {
    if (kind == ZipKind::None) return Status::success();
    const std::string folder = entity.settings().workDirectory;
    const std::string zipName = archiveFileName(entity.entityCode);
    const std::string zipPath = (fs::path(folder) / zipName).string();
    // The files are closed so that the archiver can read them.
    entity.closeFiles();
    // The archive's own name matches the file selection, so an old one goes first.
    int error = removeExisting(folder, zipName);
    Status zipped =
        error == 0 ? createArchive(zipPath, folder, entity.entityCode) : Status::success();
    Status reopened = entity.openEntityFiles();
    // The control is re-read only when the files reopened.
    if (reopened) reopened = entity.GetControl();
    if (error != 0) return Status::failure(error, fileErrorText(error));
    if (!zipped) return Status::failure(zipped.error, zipFailure(zipped.error, zipPath));
    if (!reopened) return reopened;

    std::string attached = zipPath;
    if (kind == ZipKind::AutoLoad) {
        const std::string autoName = archiveFileName(entity.entityCode, true);
        attached = (fs::path(folder) / autoName).string();
        if (int e = removeExisting(folder, autoName); e != 0)
            return Status::failure(e, fileErrorText(e));
        std::error_code ec;
        // After the rename only the auto-load name exists in the folder.
        fs::rename(zipPath, attached, ec);
        if (ec) {
            int e = fileErrorFromErrno(ec.value());
            return Status::failure(e, fileErrorText(e));
        }
    }
    // Replaces the whole attachment list with the one path, ended by ";" as the list format
    // requires.
    message.attachments = attached + ";";
    message.body +=
        kind == ZipKind::AutoLoad ? " (in Auto Load Zipped Format)" : " (in Zipped Format)";
    return Status::success();
}

} // namespace vardelin
