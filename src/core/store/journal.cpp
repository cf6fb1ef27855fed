#include "store/journal.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/status.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vardelin {
namespace {

constexpr std::string_view kMagic = "VDJRNL01";
// An entry larger than this is not one of ours: the journal is damaged.
constexpr std::uint32_t kMaxEntry = 256u * 1024u * 1024u;

enum class EntryKind : unsigned char { length = 1, region = 2, wholeFile = 3 };

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putInt(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t getInt(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

std::string entryHead(EntryKind kind, std::string_view name) {
    std::string out;
    out.push_back(static_cast<char>(kind));
    putInt(out, name.size(), 2);
    out.append(name);
    return out;
}

struct Entry {
    EntryKind kind{};
    std::string name;
    std::uint64_t number = 0; // the length, or the region's offset
    bool existed = false;
    unsigned mode = 0644;
    std::string_view bytes;
};

// A name this journal may touch: a plain file name in its own folder.
bool safeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\0') return false;
    return true;
}

bool parseEntry(std::string_view payload, Entry& e) {
    if (payload.size() < 3) return false;
    e.kind = static_cast<EntryKind>(payload[0]);
    const std::size_t nameLength = getInt(payload, 1, 2);
    std::size_t at = 3 + nameLength;
    if (payload.size() < at) return false;
    e.name = std::string(payload.substr(3, nameLength));
    if (!safeName(e.name)) return false;
    switch (e.kind) {
    case EntryKind::length:
    case EntryKind::region:
        if (payload.size() < at + 8) return false;
        e.number = getInt(payload, at, 8);
        e.bytes = payload.substr(at + 8);
        return e.kind == EntryKind::region || e.bytes.empty();
    case EntryKind::wholeFile:
        if (payload.size() < at + 5) return false;
        e.existed = payload[at] != 0;
        e.mode = static_cast<unsigned>(getInt(payload, at + 1, 4)) & 07777;
        e.bytes = payload.substr(at + 5);
        return true;
    }
    return false;
}

// The complete entries of a journal, in the order they were written.
std::vector<Entry> readEntries(std::string_view journal) {
    std::vector<Entry> entries;
    if (journal.substr(0, kMagic.size()) != kMagic) return entries;
    std::size_t at = kMagic.size();
    while (journal.size() - at >= 8) {
        const std::uint64_t length = getInt(journal, at, 4);
        const std::uint32_t sum = static_cast<std::uint32_t>(getInt(journal, at + 4, 4));
        if (length > kMaxEntry || journal.size() - at - 8 < length) break;
        const std::string_view payload = journal.substr(at + 8, length);
        Entry e;
        if (crc32(payload) != sum || !parseEntry(payload, e)) break;
        entries.push_back(std::move(e));
        at += 8 + length;
    }
    return entries;
}

int openForUndo(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    return fd < 0 ? -fileErrorFromErrno(errno) : fd;
}

int undoEntry(const std::string& folder, const Entry& e, std::set<std::string>& touched) {
    const std::string path = folder + "/" + e.name;
    touched.insert(path);
    if (e.kind == EntryKind::wholeFile) {
        if (!e.existed) return fileops::remove(path);
        int error = writeFileAtomically(path, e.bytes);
        if (error == 0) ::chmod(path.c_str(), e.mode);
        return error;
    }
    const int fd = openForUndo(path);
    if (fd < 0) return -fd;
    int error = e.kind == EntryKind::length
                    ? fileops::truncate(fd, e.number)
                    : fileops::writeAll(fd, e.bytes.data(), e.bytes.size(),
                                        static_cast<std::int64_t>(e.number));
    ::close(fd);
    return error;
}

int syncPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0; // removed by the undo
    const int error = fileops::sync(fd);
    ::close(fd);
    return error;
}

// An undone file's interrupted rewrites (".<name>.<8 hex>.tmp") go with it.
void removeRewritesOf(const std::string& path) {
    const std::string folder = fileops::folderOf(path);
    const std::string prefix = "." + fileops::nameOf(path) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 12 && name.rfind(prefix, 0) == 0 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0)
            leftovers.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& leftover : leftovers) (void)fileops::remove(leftover);
}

std::string upperCode(const std::string& code) {
    std::string upper = code;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

} // namespace

Journal::~Journal() {
    if (fd_ >= 0) ::close(fd_);
}

int Journal::create(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fileErrorFromErrno(errno);
    fd_ = fd;
    path_ = path;
    int error = fileops::writeAll(fd_, kMagic.data(), kMagic.size());
    if (error == 0) error = fileops::sync(fd_);
    // The journal's name must be on disk before any file it guards changes.
    if (error == 0) error = fileops::syncFolder(fileops::folderOf(path));
    return error;
}

int Journal::append(const std::string& payload) {
    if (fd_ < 0) return errors::badFileNumber;
    // After a failed append the journal may end in a torn entry, past which
    // an undo reads nothing: no further change may be guarded by it.
    if (broken_ != 0) return broken_;
    std::string entry;
    entry.reserve(payload.size() + 8);
    putInt(entry, payload.size(), 4);
    putInt(entry, crc32(payload), 4);
    entry += payload;
    broken_ = fileops::writeAll(fd_, entry.data(), entry.size());
    return broken_;
}

int Journal::saveLength(std::string_view name, std::uint64_t length) {
    std::string payload = entryHead(EntryKind::length, name);
    putInt(payload, length, 8);
    return append(payload);
}

int Journal::saveRegion(std::string_view name, std::uint64_t offset, std::string_view bytes) {
    std::string payload = entryHead(EntryKind::region, name);
    putInt(payload, offset, 8);
    payload.append(bytes);
    return append(payload);
}

int Journal::saveWholeFile(std::string_view name, bool existed, unsigned mode,
                           std::string_view bytes) {
    std::string payload = entryHead(EntryKind::wholeFile, name);
    payload.push_back(existed ? 1 : 0);
    putInt(payload, mode & 07777, 4);
    payload.append(bytes);
    return append(payload);
}

int Journal::flush() {
    if (fd_ < 0) return errors::badFileNumber;
    if (broken_ == 0) broken_ = fileops::sync(fd_);
    return broken_;
}

int Journal::remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return fileops::remove(path_);
}

int rollBackJournal(const std::string& path) {
    std::string bytes;
    if (int error = readWholeFile(path, bytes); error != 0) return error;
    const std::string folder = fileops::folderOf(path);
    const std::vector<Entry> entries = readEntries(bytes);
    std::set<std::string> touched;
    // Backwards: each entry holds the state from before everything written
    // after it, so the earliest entry for a file has the last word.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e)
        if (int error = undoEntry(folder, *e, touched); error != 0) return error;
    for (const std::string& file : touched) {
        if (int error = syncPath(file); error != 0) return error;
        removeRewritesOf(file);
    }
    if (!entries.empty())
        if (int error = fileops::syncFolder(folder); error != 0) return error;
    int error = fileops::remove(path);
    if (error == 0) error = fileops::syncFolder(folder);
    return error;
}

std::string journalFileName(const std::string& entityCode) {
    return std::string(kJournalPrefix) + upperCode(entityCode) + std::string(kJournalSuffix);
}

std::string lockFileName(const std::string& entityCode) {
    return std::string(kJournalPrefix) + upperCode(entityCode) + std::string(kLockSuffix);
}

} // namespace vardelin
