/*
 * Fills the open-entity list. listEntities takes the codes from listEntityCodes and reads each
 * control file's title, and entityListLine sets each entry out on a fixed-width line. A title that
 * cannot be read leaves its entry in the list with a status worded by entityListErrorText.
 */
#include "store/entity_list.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/settings.h"
#include "foundation/status.h"
#include "foundation/text.h"
#include "store/entity_files.h"
#include "store/quoted_list.h"

#include <algorithm>

namespace vardelin {
namespace {

constexpr std::size_t kLineLength = 70;
constexpr std::size_t kTitleColumn = 11; // column 12, counted from 0
// The title slot is 61 characters starting at offset 3, so offsets 3 to 63.
constexpr std::size_t kHeaderTitleAt = 3, kHeaderTitleSlot = 61;

} // namespace

Result<std::string> readControlTitle(const std::string& path) {
    std::string bytes;
    std::string header;
    int error = readWholeFile(path, bytes);
    if (error == 0) error = QuotedListReader(bytes).readText(header);
    if (error != 0) return Status::failure(error, entityListErrorText(error, path));
    // Padding with spaces to 64 characters gives a short header a full slot, and a longer header
    // is cut to it, so substr stays in range.
    header.resize(kHeaderTitleAt + kHeaderTitleSlot, ' ');
    return Char255Reader(std::string_view(header).substr(kHeaderTitleAt, kHeaderTitleSlot)).next();
}

std::vector<EntityListEntry> listEntities(const std::string& folder) {
    std::vector<EntityListEntry> entries;
    for (const std::string& code : listEntityCodes(folder)) {
        EntityListEntry entry;
        // Only the displayed code is upper-cased; the path uses the code in its file-name case.
        entry.code = upperAscii(code);
        const std::string path = resolveIgnoringCase(folder, "CON" + code + ".DAM");
        Result<std::string> title = readControlTitle(path);
        if (title)
            entry.title = std::move(*title);
        else
            entry.status = title.status();
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string entityListLine(const EntityListEntry& entry) {
    std::string line(kLineLength, ' ');
    // The code fills at most columns 0 to 10. Example: "DEMO" fills columns 0 to 3, and spaces run
    // up to column 11.
    line.replace(0, std::min(entry.code.size(), kTitleColumn), entry.code, 0, kTitleColumn);
    const std::size_t room = kLineLength - kTitleColumn;
    // The title gets the remaining 59 columns, and a longer title is cut, so every line stays at
    // 70 characters.
    line.replace(kTitleColumn, std::min(entry.title.size(), room), entry.title, 0, room);
    return line;
}

std::string entityListErrorText(int error, const std::string& path) {
    switch (error) {
    case errors::endOfFile:
        return "End of File - " + path + "\nThis file needs to be deleted.";
    case errors::deviceUnavailable:
        return "Disk Not Available";
    default:
        return sweepFileErrorText(error);
    }
}

} // namespace vardelin
