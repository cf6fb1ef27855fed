#include "store/journal.h"

#include "foundation/atomic_file.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/status.h"
#include "foundation/text.h"
#include "store/entity_files.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vardelin {
namespace {

// Journals of the first form have no group ends: they are read up to their
// first entry that is not whole, as they always were.
constexpr std::string_view kMagicUngrouped = "VDJRNL01";
constexpr std::string_view kMagic = "VDJRNL02";
static_assert(kMagic.size() == kMagicUngrouped.size());
// An entry larger than this is not one of ours: the journal is damaged.
constexpr std::uint32_t kMaxEntry = 256u * 1024u * 1024u;

// groupEnd closes the entries flushed together: its number (1, 2, ...) and
// the byte count of the group's entries before it.
enum class EntryKind : unsigned char { length = 1, region = 2, wholeFile = 3, groupEnd = 4 };
constexpr std::size_t kGroupEndPayload = 1 + 4 + 8;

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
    std::uint64_t number = 0; // the length, the region's offset, or the group's number
    std::uint64_t groupLength = 0;
    bool existed = false;
    unsigned mode = 0644;
    std::string_view bytes;
};

bool parseEntry(std::string_view payload, Entry& e) {
    if (payload.size() < 3) return false;
    e.kind = static_cast<EntryKind>(payload[0]);
    if (e.kind == EntryKind::groupEnd) {
        if (payload.size() != kGroupEndPayload) return false;
        e.number = getInt(payload, 1, 4);
        e.groupLength = getInt(payload, 5, 8);
        return true;
    }
    const std::size_t nameLength = getInt(payload, 1, 2);
    std::size_t at = 3 + nameLength;
    if (payload.size() < at) return false;
    e.name = std::string(payload.substr(3, nameLength));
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
    case EntryKind::groupEnd:
        break;
    }
    return false;
}

// The payload of the entry at `at`, or nothing when the bytes there are not
// a whole entry with the right checksum.
std::optional<std::string_view> payloadAt(std::string_view journal, std::size_t at) {
    if (journal.size() - at < 8) return std::nullopt;
    const std::uint64_t length = getInt(journal, at, 4);
    const std::uint32_t sum = static_cast<std::uint32_t>(getInt(journal, at + 4, 4));
    // Zeros (a block the disk never got) are no entry, though their sum fits.
    if (length < 3 || length > kMaxEntry || journal.size() - at - 8 < length) return std::nullopt;
    const std::string_view payload = journal.substr(at + 8, length);
    if (crc32(payload) != sum) return std::nullopt;
    return payload;
}

// True when the unreadable bytes from `at` on can be what a crash leaves of
// an append: the entry there runs past the end of the file, or a block of
// it never reached the disk (all zeros). A whole entry whose checksum fails
// is damage: no crash changes bytes that were written.
bool cutShort(std::string_view journal, std::size_t at) {
    if (journal.size() - at < 8) return true;
    const std::uint64_t length = getInt(journal, at, 4);
    if (length > kMaxEntry || journal.size() - at - 8 < length) return true;
    constexpr std::size_t kBlock = 512;
    for (std::size_t block = (at + kBlock - 1) / kBlock * kBlock; block < journal.size();
         block += kBlock) {
        const std::string_view bytes = journal.substr(block, kBlock);
        if (bytes.find_first_not_of('\0') == std::string_view::npos) return true;
    }
    // The entry's own first bytes: a block boundary may lie past them.
    return journal.substr(at, 8).find_first_not_of('\0') == std::string_view::npos;
}

// A group end anywhere from `from` on.
bool groupEndFrom(std::string_view journal, std::size_t from) {
    for (std::size_t at = from; at + 8 + kGroupEndPayload <= journal.size(); ++at)
        if (getInt(journal, at, 4) == kGroupEndPayload &&
            journal[at + 8] == static_cast<char>(EntryKind::groupEnd) && payloadAt(journal, at))
            return true;
    return false;
}

struct JournalContents {
    std::vector<Entry> entries; // to undo, in the order they were written
    bool damaged = false;
};

JournalContents damaged() {
    JournalContents c;
    c.damaged = true;
    return c;
}

// What a journal holds to undo. A crash can cut short only the group of
// entries being appended when it came, and nothing was written for that
// group yet: it is left out. Anything else that cannot be read (the header,
// a whole entry with a wrong checksum, a group followed by a later group's
// end, an entry whose checksum holds but whose content is not ours, a file
// that is not the entity's) is damage.
JournalContents readJournal(std::string_view journal, const std::string& code) {
    const std::string_view head = journal.substr(0, kMagic.size());
    if (journal.size() < kMagic.size())
        // Cut short while it was created: nothing was guarded by it yet.
        return kMagic.substr(0, head.size()) == head ||
                       kMagicUngrouped.substr(0, head.size()) == head
                   ? JournalContents{}
                   : damaged();
    const bool grouped = head == kMagic;
    if (!grouped && head != kMagicUngrouped) return damaged();
    JournalContents read;
    std::vector<Entry> group;
    std::size_t at = kMagic.size();
    std::size_t groupStart = at;
    std::uint64_t groups = 0;
    while (at < journal.size()) {
        const std::optional<std::string_view> payload = payloadAt(journal, at);
        if (!payload) break;
        Entry e;
        if (!parseEntry(*payload, e)) return damaged();
        if (e.kind != EntryKind::groupEnd && !isJournalledFileName(e.name, code)) return damaged();
        if (e.kind == EntryKind::groupEnd) {
            if (!grouped || e.number != groups + 1 || e.groupLength != at - groupStart)
                return damaged();
            ++groups;
            for (Entry& done : group) read.entries.push_back(std::move(done));
            group.clear();
            at += 8 + payload->size();
            groupStart = at;
            continue;
        }
        at += 8 + payload->size();
        (grouped ? group : read.entries).push_back(std::move(e));
    }
    if (grouped && at < journal.size() && (!cutShort(journal, at) || groupEndFrom(journal, at + 1)))
        return damaged();
    return read;
}

int openForUndo(const std::string& path) {
    int fd = -1;
    const int error = fileops::openRegular(path, O_WRONLY | O_CREAT, fd);
    return error != 0 ? -error : fd;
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
    int fd = -1;
    if (fileops::openRegular(path, O_RDONLY, fd) != 0) return 0; // removed by the undo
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
    if (broken_ == 0) groupBytes_ += entry.size();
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
    if (broken_ == 0 && groupBytes_ > 0) {
        // The end of the group being made durable: a later reader knows that
        // every entry before it was on disk before any change it guards.
        std::string mark(1, static_cast<char>(EntryKind::groupEnd));
        putInt(mark, ++groups_, 4);
        putInt(mark, groupBytes_, 8);
        if (append(mark) == 0) groupBytes_ = 0;
    }
    if (broken_ == 0) broken_ = fileops::sync(fd_);
    return broken_;
}

int Journal::remove() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return fileops::remove(path_);
}

std::string journalEntityCode(const std::string& path) {
    const std::string name = fileops::nameOf(path);
    if (name.size() <= kJournalPrefix.size() + kJournalSuffix.size()) return {};
    return name.substr(kJournalPrefix.size(),
                       name.size() - kJournalPrefix.size() - kJournalSuffix.size());
}

bool isJournalledFileName(std::string_view name, std::string_view code) {
    if (equalsIgnoreCase(name, damagedJournalFileName(std::string(code)))) return true;
    // An entity's data files; duplicating or renaming the entity also makes
    // those of the new code.
    if (name.size() < 3 + 1 + 4 || !equalsIgnoreCase(name.substr(name.size() - 4), ".DAM"))
        return false;
    const std::string other(name.substr(3, name.size() - 7));
    if (!checkEntityCode(other)) return false;
    static constexpr const char* kKinds[] = {"REC", "IND", "CON", "SIZ", "SOR", "REZ"};
    for (const char* kind : kKinds)
        if (equalsIgnoreCase(name.substr(0, 3), kind)) return true;
    return false;
}

int rollBackJournal(const std::string& path) {
    std::string bytes;
    if (int error = readWholeFile(path, bytes); error != 0) return error;
    const std::string folder = fileops::folderOf(path);
    const std::string code = journalEntityCode(path);
    const JournalContents read = readJournal(bytes, code);
    if (read.damaged) {
        // Nothing is undone from a journal that cannot be trusted; it is
        // kept under a name of its own, which keeps the entity closed to
        // changes until a backup is restored over it.
        int error = fileops::rename(path, folder + "/" + damagedJournalFileName(code));
        if (error == 0) error = fileops::syncFolder(folder);
        return error == 0 ? kJournalDamaged : error;
    }
    const std::vector<Entry>& entries = read.entries;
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

std::string damagedJournalFileName(const std::string& entityCode) {
    return std::string(kJournalPrefix) + upperCode(entityCode) + std::string(kDamagedSuffix);
}

std::string lockFileName(const std::string& entityCode) {
    return std::string(kJournalPrefix) + upperCode(entityCode) + std::string(kLockSuffix);
}

} // namespace vardelin
