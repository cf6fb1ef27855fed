/*
 * Finds the entity files that a plain disc backup burns, and holds the texts shown before a burn,
 * with the line break passed in by the caller.
 */
#include "backup/disc_backup_steps.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vardelin {

namespace {

std::string lower(std::string text) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::vector<std::string> discBackupFiles(const std::string& workDirectory, const std::string& code,
                                         const std::string& dataExtension) {
    // Only the ending is matched. For code ACME and extension DAM the tail is acme.dam, so
    // CONACME.DAM and any other name ending that way is kept.
    const std::string tail = lower(code + "." + dataExtension);
    std::vector<std::string> files;
    std::error_code ec;
    // With the error_code form, an unreadable folder ends the loop at once and gives an empty list
    // rather than an exception; an entry whose type cannot be read is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(workDirectory, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string name = lower(entry.path().filename().string());
        if (name.size() >= tail.size() &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
            files.push_back(entry.path().string());
    }
    // The full paths share one folder, so this orders them by file name, byte by byte.
    std::sort(files.begin(), files.end());
    return files;
}

void showDiscInsertNotice(Prompter& prompter, const std::string& lineBreak) {
    prompter.message(
        MessageKind::Information,
        "Ensure that you have a non finalised CD/DVD in the CD writer." + lineBreak +
            "Any data for this entity on this CD will be replaced by the current Save" + lineBreak +
            lineBreak);
}

bool confirmBurnWithoutExistingFiles(Prompter& prompter, const std::string& lineBreak) {
    return prompter.askYesNo(MessageKind::Warning,
                             "You have not Pressed the Existing Data button. This is OK," +
                                 lineBreak +
                                 "but if there was any data on the CD that you wanted to keep," +
                                 lineBreak + "it will be erased" + lineBreak + lineBreak +
                                 "Do you want to continue [Yes] or Exit [No]?",
                             true);
}

} // namespace vardelin
