/*
 * Builds the paths of an entity's files and finds folder entries without regard to letter case, so
 * a code typed in any case reaches files that already exist. setFileNames resolves each prefixed
 * name through resolveIgnoringCase, which tries the exact name with stat before it scans the
 * folder. listEntityCodes first runs recoverFolder with an empty code, then keeps the CON*.DAM
 * regular files and cuts the code out of each name.
 */
#include "store/entity_files.h"

#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "store/entity_lock.h"
#include "foundation/settings.h"
#include "foundation/text.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

const char* kExtension = ".DAM";

// Example: prefix "REC" and code "demo" look up "RECdemo.DAM"; if "RECDEMO.DAM" already exists,
// that name is returned instead.
std::string entityFile(const std::string& folder, const char* prefix, const std::string& code) {
    return resolveIgnoringCase(folder, prefix + code + kExtension);
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    // An empty folder means the current directory. A folder that cannot be opened gives an empty
    // list, so lookups fall back to the name as given.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) names.emplace_back(e->d_name);
    closedir(dir);
    return names;
}

} // namespace

std::optional<std::string> findFileIgnoringCase(const std::string& folder,
                                                const std::string& name) {
    const std::string base = withTrailingSlash(folder);
    struct stat st {};
    // The exact name costs one stat and no directory scan. stat also succeeds for a directory of
    // that name.
    if (::stat((base + name).c_str(), &st) == 0) return name;
    std::vector<std::string> matches;
    for (const auto& entry : folderEntries(folder))
        if (equalsIgnoreCase(entry, name)) matches.push_back(entry);
    if (matches.empty()) return std::nullopt;
    // If both "CONdemo.DAM" and "CONDEMO.DAM" exist, byte order picks "CONDEMO.DAM", because
    // upper-case ASCII letters sort first.
    std::sort(matches.begin(), matches.end()); // the same choice every time
    return matches.front();
}

std::string resolveIgnoringCase(const std::string& folder, const std::string& name) {
    // When nothing matches, the name is kept as given, and that is the name a new file gets.
    return withTrailingSlash(folder) + findFileIgnoringCase(folder, name).value_or(name);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    // Only regular files count; a directory of the same name gives false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

EntityFileNames setFileNames(const std::string& workDirectory, const std::string& programFolder,
                             const std::string& entityCode) {
    const std::string d = withTrailingSlash(workDirectory);
    EntityFileNames n;
    n.recordFile = entityFile(d, "REC", entityCode);
    n.indexFile = entityFile(d, "IND", entityCode);
    n.controlFile = entityFile(d, "CON", entityCode);
    n.sizeFile = entityFile(d, "SIZ", entityCode);
    n.sortFile = entityFile(d, "SOR", entityCode);
    n.compressFile = entityFile(d, "REZ", entityCode);
    // The CPI file sits in the program folder, not the work directory, and its name does not
    // depend on the code.
    n.cpiFile = resolveIgnoringCase(withTrailingSlash(programFolder), "SHCON.DAT");
    return n;
}

Status checkEntityCode(const std::string& code) {
    auto refuse = [](const char* text) {
        return Status::failure(errors::refused, text, Field::entityCode);
    };
    // Spaces around the code do not count toward the ten characters.
    std::string t = trim(code);
    if (t.empty()) return refuse("Enter an Entity Code");
    if (t.size() > 10) return refuse("Entity Code must be 10 characters or less");
    for (unsigned char c : t)
        if (c == '.' || c == '?' || c == '*' || c == '/' || c == '\\' || c < 32 || c == 127)
            return refuse(kBadEntityCodeMessage);
    return Status::success();
}

std::vector<std::string> listEntityCodes(const std::string& folder) {
    // An operation interrupted part way (a deletion, a rename) is undone
    // first, so the list shows the entities as they were before it.
    (void)recoverFolder(folder.empty() ? "." : folder, "");
    std::vector<std::string> files;
    const std::string base = withTrailingSlash(folder);
    for (const auto& entry : folderEntries(folder)) {
        std::string upper = upperAscii(entry);
        // The test runs on the upper-cased name, so "condemo.dam" also counts. A size above 7
        // needs at least one code character between "CON" and ".DAM".
        if (upper.size() > 7 && upper.rfind("CON", 0) == 0 && upper.ends_with(kExtension) &&
            fileExists(base + entry))
            files.push_back(entry);
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return upperAscii(a) < upperAscii(b);
    });
    std::vector<std::string> codes;
    // The code is cut from the name as it stands, between the prefix and the first dot, so its
    // case is kept: "condemo.DAM" gives "demo".
    for (const auto& f : files) codes.push_back(f.substr(3, f.find('.', 3) - 3));
    return codes;
}

Status deleteEntityFiles(const EntityFileNames& names) {
    int first = 0;
    for (const auto* path :
         {&names.recordFile, &names.indexFile, &names.controlFile, &names.sizeFile}) {
        // Every file is tried even after a failure; only the first nonzero error is kept.
        if (int error = fileops::remove(*path); error != 0 && first == 0) first = error;
    }
    return first == 0 ? Status::success() : Status::failure(first, fileErrorTextOpening(first));
}

} // namespace vardelin
