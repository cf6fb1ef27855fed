/*
 * Backs up the open entity onto a disc. It releases the entity's files, then hands either its data
 * files or one temporary ZIP archive of them to a burner, and finally puts the entity back in use.
 * The first overload does these steps and takes the burner as a function. The second builds a
 * burner that loads the disc module and does the whole burn on the given device.
 */
#include "backup/disc_backup.h"

#include "backup/archive.h"
#include "backup/backup_restore.h"
#include "backup/disc_backup_steps.h"
#include "backup/disc_module.h"
#include "foundation/modules.h"

#include <filesystem>

namespace vardelin {

Status backupEntityToDisc(Entity& entity, bool zip, bool autoLoad, Prompter& prompter,
                          const DiscBurner& burn) {
    const Settings& settings = entity.settings();
    entity.closeFiles();
    Status status = entity.putInUseMarker(InUseMarker::Released);

    std::string archivePath;
    // A failure to write the released marker skips the notice, the file list and the burn, and is
    // returned without going through showFailure.
    if (status) {
        showDiscInsertNotice(prompter);
        std::vector<std::string> files;
        if (zip) {
            // The archive is made in the temporary folder and deleted after the burn.
            archivePath = (std::filesystem::temp_directory_path() /
                           archiveFileName(entity.entityCode, autoLoad))
                              .string();
            status = createArchive(archivePath, settings.workDirectory, entity.entityCode);
            if (status) files.push_back(archivePath);
        } else {
            files =
                discBackupFiles(settings.workDirectory, entity.entityCode, settings.dataExtension);
        }
        if (status) status = burn(files);
        if (!status) status = showFailure(prompter, MessageKind::Error, std::move(status));
    }
    // The archive is removed whatever the burn did; an error from the removal is ignored.
    if (!archivePath.empty()) {
        std::error_code ec;
        std::filesystem::remove(archivePath, ec);
    }

    // Both steps run on every path. Their errors replace the status only when nothing failed
    // earlier, so the first failure is the one returned.
    Status marker = entity.putInUseMarker(InUseMarker::InUse);
    Status reopened = entity.openEntityFiles();
    if (status && !marker) status = marker;
    if (status && !reopened) status = reopened;
    return status;
}

Status backupEntityToDisc(Entity& entity, const std::string& device, bool zip, Prompter& prompter,
                          const DiscLog& log) {
    const Settings& settings = entity.settings();
    return backupEntityToDisc(
        entity, zip, false, prompter, [&](const std::vector<std::string>& files) {
            Status failure;
            const auto* disc = moduleTable<DiscModuleTable>("disc", "disc writing", failure);
            if (!disc) return failure;
            return disc->backupFilesToDisc(device, files, settings, log);
        });
}

} // namespace vardelin
