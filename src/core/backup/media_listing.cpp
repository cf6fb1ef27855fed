/*
 * Lists the entities stored in a backup folder by scanning its file names. For plain copies it
 * also reads each control file to get the title.
 */
#include "backup/media_listing.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/settings.h"
#include "foundation/text.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace vardelin {
namespace {

Status listError(int error, const std::string& path) {
    if (error == errors::endOfFile)
        return Status::failure(error, "End of File - " + path + "\nThis file needs to be deleted.");
    if (error == errors::deviceUnavailable) return Status::failure(error, "Disk Not Available");
    return Status::failure(error, fileErrorText(error));
}

} // namespace

std::string titleFromControlBytes(const std::string& bytes) {
    // The header is the text between the leading quote and the next one. The title starts at its
    // fourth character, is at most 61 characters, and ends at the first 0xFF byte. For header
    // abcShop followed by 0xFF and rest, the title is Shop. With no 0xFF byte, or one right at the
    // start, the title is empty.
    if (bytes.empty() || bytes[0] != '"') return {};
    const auto close = bytes.find('"', 1);
    const std::string header =
        bytes.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (header.size() <= 3) return {};
    const std::string part = header.substr(3, 61);
    const auto sep = part.find('\xFF');
    if (sep == std::string::npos || sep == 0) return {};
    return part.substr(0, sep);
}

Status findFilesOnMedia(const std::string& source, bool zip, std::vector<MediaEntry>& entries) {
    const std::string prefix = zip ? "ZIP" : "CON";
    DIR* dir = ::opendir(source.empty() ? "." : source.c_str());
    if (!dir) {
        const int error = fileErrorFromErrno(errno, true);
        return listError(error, source);
    }
    std::vector<std::pair<std::string, std::string>> names; // upper case, real name
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const std::string upper = upperAscii(name);
        // A name is kept when it is longer than seven characters, starts with the prefix and has
        // .DAM as its only dot. conACME.dam becomes CONACME.DAM and gives code ACME, while
        // CON.DAM, having no code, is dropped.
        if (upper.size() > 7 && upper.compare(0, 3, prefix) == 0 &&
            upper.compare(upper.size() - 4, 4, ".DAM") == 0 && upper.find('.') == upper.size() - 4)
            names.emplace_back(upper, name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());

    std::vector<MediaEntry> found;
    for (const auto& [upper, name] : names) {
        MediaEntry entry;
        entry.code = upper.substr(3, upper.size() - 7);
        if (zip) {
            entry.title = "Zipped Entity File";
        } else {
            const std::string path = withTrailingSlash(source) + name;
            std::string bytes;
            // Any unreadable or empty control file stops the listing with its error, and entries
            // is left as it was.
            if (int error = readWholeFile(path, bytes); error != 0) return listError(error, path);
            if (bytes.empty()) return listError(errors::endOfFile, path);
            entry.title = titleFromControlBytes(bytes);
        }
        entry.line = entry.code;
        // The code is padded to 11 columns before the title: ACME gets seven blanks, and a longer
        // code is not cut.
        if (entry.line.size() < 11) entry.line.resize(11, ' ');
        entry.line += entry.title;
        found.push_back(std::move(entry));
    }
    entries = std::move(found);
    return Status::success();
}

} // namespace vardelin
