#pragma once
// Backup to a CD/DVD: keep the files already on the disc ("Existing Files"),
// then burn a new compilation holding them and the files of this backup at
// the root, labelled with today's date.
#include "disc/disc_drive.h"
#include "foundation/settings.h"
#include "foundation/status.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

// Today's date as "ddmmyyyy" followed by "Qentor".
std::string discVolumeLabel(const Settings& settings);

// The folder "qentor" under the system's temporary folder.
std::string discHoldingFolder();

// "Existing Files": copies every file at the root of the disc into folder
// (created when missing), except those named like one of burnNames (ignoring
// case), logging ">>> Files already on Backup CD" and each name or "None".
// copied receives the paths written. A drive that is not ready logs
// ">>> DRIVE IS NOT READY " and copies nothing.
Status copyExistingDiscFiles(const std::string& device, const std::vector<std::string>& burnNames,
                             const std::string& folder, std::vector<std::string>& copied,
                             const DiscLog& log);

// Burn: a new compilation of the kept files ("Copying - " + name) and the
// files to burn ("Copying - " + path) at the root, with the volume label;
// logs "Burning Data please wait ..." and then "Write successfull" or
// "Write Failed, (" + the writer's error text + ")". whileWriting is called
// now and then while the writer works, so that a window can process events.
Status burnFilesToDisc(const std::string& device, const std::vector<std::string>& keptFiles,
                       const std::vector<std::string>& files, const std::string& label,
                       const DiscLog& log, const std::function<void()>& whileWriting = {});

// The whole backup without a window: checks the drive, keeps the disc's
// other files, burns, and deletes the kept copies again.
Status backupFilesToDisc(const std::string& device, const std::vector<std::string>& files,
                         const Settings& settings, const DiscLog& log);

// Deletes the copies made by copyExistingDiscFiles.
void removeDiscCopies(const std::vector<std::string>& copied);

} // namespace vardelin
