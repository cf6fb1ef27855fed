/*
 * Names entity archives, tells which file names belong to an entity, and hands packing and
 * unpacking to the zip module. That module's table is looked up on every call, and when it cannot
 * be had, the lookup's failure is returned unchanged. A zero result from the module means success;
 * any other number becomes the Status error and is worded by the matching error-text function.
 */
#include "backup/archive.h"

#include "backup/zip_module.h"
#include "foundation/modules.h"
#include "foundation/status.h"
#include "foundation/text.h"

namespace vardelin {
namespace {

// Only a plain name of the pattern may be written: no folder part, no
// drive or absolute path, nothing that climbs out of the work folder.
bool safeEntryName(const std::string& name) {
    // This refuses an empty name, either kind of slash, a colon (a drive or stream part), and the
    // "." and ".." names.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find(':') == std::string::npos &&
           name != "." && name != "..";
}

const ZipModuleTable* zipModule(Status& failure) {
    return moduleTable<ZipModuleTable>("zip", "ZIP archives", failure);
}

} // namespace

std::string archiveFileName(const std::string& code, bool autoLoad) {
    // For example, code "ABC" gives "zipABC.DAM", or "zipABC.ZAM" with autoLoad.
    return "zip" + code + (autoLoad ? ".ZAM" : ".DAM");
}

bool matchesEntityPattern(const std::string& name, const std::string& code) {
    const std::string tail = code + ".DAM";
    // With code "ABC" the tail is "ABC.DAM", so the name must be exactly 10 characters, such as
    // "RECabc.dam". The first three characters are not compared, only held to the plain-name rule.
    return name.size() == 3 + tail.size() && equalsIgnoreCase(name.substr(3), tail) &&
           safeEntryName(name);
}

Status createArchive(const std::string& archivePath, const std::string& folder,
                     const std::string& code) {
    Status failure;
    const ZipModuleTable* zip = zipModule(failure);
    if (!zip) return failure;
    const int error = zip->pack(archivePath, folder, code);
    if (error == 0) return Status::success();
    return Status::failure(error, zipCreateErrorText(error, archivePath));
}

Status extractArchive(const std::string& archivePath, const std::string& code,
                      const std::string& folder, std::vector<std::string>* skipped,
                      const std::function<int(const std::string&)>& beforeReplacing) {
    Status failure;
    const ZipModuleTable* zip = zipModule(failure);
    if (!zip) return failure;
    const int error = zip->unpack(archivePath, code, folder, skipped, beforeReplacing);
    if (error == 0) return Status::success();
    return Status::failure(error, unzipErrorText(error));
}

std::string unzipErrorText(int error) {
    std::string text = "Error on UNZIP " + std::to_string(error);
    // Only the no-match code gets the long explanation; every other code is reported by its number
    // alone.
    if (error == archive_errors::noMatch)
        text += "\nError - ZIP Entity code does not agree with Entity code of"
                "\nZipped Files contained therein. This can happen if ZIP file"
                "\nhas been downloaded by email and there was already a file"
                "\nof that name in existence. Typically a '1' is added in"
                "\nthese circumstances. To fix, Either rename the ZIP File"
                "\nor unzip the contents manually using WINZIP.";
    return text;
}

std::string zipCreateErrorText(int error, const std::string& archivePath) {
    // The message names the archive path, not the work folder it failed to make.
    if (error == archive_errors::cannotMakeFolder)
        return "ZIP Cannot make WORK directory.\nDirectory: " + archivePath +
               "\n\nAre there spaces in directory name?";
    return "Zip File Error [" + std::to_string(error) + "]";
}

} // namespace vardelin
