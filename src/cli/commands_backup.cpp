// Backup, restore and the listing of backups on a medium.
#include "cli_context.h"
#include "command_registry.h"

#include "backup/backup_restore.h"
#include "backup/disc_backup.h"
#include "backup/media_listing.h"
#include "foundation/cp1252.h"
#include "store/entity_files.h"
#include "store/entity_lock.h"
#include "store/transaction.h"

#include <iostream>

namespace vardelin::cli {

int commandBackup(Context& ctx) {
    const Arguments& a = ctx.args;
    auto disc = a.value("disc");
    // With --disc, only the entity code is positional; otherwise CODE and DEST are, so "backup ABC
    // /mnt" gives two.
    if (a.positional.size() != (disc ? 1u : 2u))
        return fail(
            "usage: backup CODE DEST [--zip] [--auto-load] | backup CODE --disc DEVICE [--zip]");
    if (a.has("auto-load") && !a.has("zip")) return fail("--auto-load needs --zip");
    Entity entity(ctx.settings);
    // A register on a read-only medium is copied as it stands: nothing there
    // can change, its in-use marker included.
    const Status opened = folderIsReadOnly(ctx.settings.workDirectory)
                              ? openForReading(ctx, entity, a.positional[0])
                              : openForChange(ctx, entity, a.positional[0]);
    // openForReading pushes no transaction, so on a read-only folder finishCommand has nothing to
    // commit.
    if (!opened) return fail(opened);
    // ReleaseOnExit is used for both openings, so even a read-only copy is released on return.
    ReleaseOnExit release{entity};
    if (disc) {
        // Each progress line from the disc burn is converted with cp1252ToUtf8 and printed to
        // standard output as it comes.
        auto log = [](const std::string& line) { std::cout << cp1252ToUtf8(line) << "\n"; };
        if (Status s = backupEntityToDisc(entity, *disc, a.has("zip"), ctx.prompter, log); !s)
            return fail(s);
        std::cout << "Backed up " << cp1252ToUtf8(entity.entityCode) << " to " << *disc << "\n";
        return 0;
    }
    // Field order: destination, ZIP, auto-load.
    BackupOptions options{a.positional[1], a.has("zip"), a.has("auto-load")};
    if (Status s = backupEntity(entity, options, ctx.prompter); !s) return fail(s);
    std::cout << "Backed up " << cp1252ToUtf8(entity.entityCode) << " to " << a.positional[1]
              << "\n";
    return 0;
}

int commandRestore(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 2)
        return fail("usage: restore CODE SOURCE [--zip] [--password P] [--yes]");
    // The password box is answered by --password before any --answer.
    if (auto password = a.value("password"))
        ctx.prompter.answers.push_front(utf8ToCp1252(*password));
    Entity entity(ctx.settings);
    RestoreOptions options{a.positional[1], utf8ToCp1252(a.positional[0]), a.has("zip")};
    // The restore, the opening and the release are one transaction.
    if (checkEntityCode(options.code)) {
        entity.entityCode = options.code;
        entity.setFileNames();
        entity.replacingWhole = true; // the restore may replace a damaged entity
        ctx.transactions.push_back(entity.beginTransaction());
        entity.replacingWhole = false;
    }
    // The restore's status is kept so that an opened entity is released before that status is
    // reported.
    Status s = restoreEntity(entity, options, ctx.prompter);
    // The restored entity is opened as the desktop would; the command ends here, so release it.
    if (entity.entityOpen)
        if (Status r = entity.releaseEntity(); !r) return fail(r);
    if (!s) return fail(s);
    std::cout << "Restored " << a.positional[0] << " from " << a.positional[1] << "\n";
    return 0;
}

int commandMedia(Context& ctx) {
    const Arguments& a = ctx.args;
    if (a.positional.size() != 1) return fail("usage: media SOURCE [--zip]");
    std::vector<MediaEntry> entries;
    // findFilesOnMedia fills the entries from SOURCE, and reads ZIP archives when --zip is given.
    if (Status s = findFilesOnMedia(a.positional[0], a.has("zip"), entries); !s) return fail(s);
    // A header over the entries; each entry line is printed as findFilesOnMedia formatted it.
    std::cout << "Code            Name\n";
    for (const auto& e : entries) std::cout << cp1252ToUtf8(e.line) << "\n";
    return 0;
}

// The flags set lists zip and auto-load, so parse gives them no value; --disc is not listed, so it
// takes the word after it.
const RegisterCommand registerBackup("backup", commandBackup, "Backup",
                                     R"(  backup CODE DEST [--zip] [--auto-load]
                      copy the entity's files (or one ZIP archive) to DEST
  backup CODE --disc DEVICE [--zip]
                      burn them to a CD/DVD writer, or stdio:/path/image.iso
)",
                                     {"zip", "auto-load"});
// Only zip is a flag here, so --password reads the next word as its value.
const RegisterCommand registerRestore("restore", commandRestore, "Backup",
                                      R"(  restore CODE SOURCE [--zip] [--password P] [--yes]
                      restore a backup from SOURCE into the work folder
)",
                                      {"zip"});
const RegisterCommand registerMedia("media", commandMedia, "Backup",
                                    R"(  media SOURCE [--zip]
                      list the backups (or ZIP archives) in SOURCE
)",
                                    {"zip"});

} // namespace vardelin::cli
