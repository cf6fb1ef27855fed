// The all-or-nothing layer: the journal's undo, a journal cut short, the
// order of undoing, and the entity lock against a second copy and on a
// read-only folder.
#include "foundation/atomic_file.h"
#include "store/entity.h"
#include "store/entity_lock.h"
#include "store/entity_session.h"
#include "store/journal.h"
#include "store/transaction.h"
#include "test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

class TransactionTest : public ::testing::Test {
protected:
    TempDir dir;
    // Journal path for entity code DEMO, which matches the DEMO file names used below.
    std::string journal() const { return dir.file(journalFileName("DEMO")); }
    static bool exists(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }
    // A transaction over one open file, as an entity's operation makes it.
    std::unique_ptr<Transaction> begin() {
        return std::make_unique<Transaction>(journal(), -1, Status::success());
    }
};

TEST_F(TransactionTest, RollbackRestoresRegionsLengthsAndWholeFiles) {
    // 100000 bytes, so a region can be saved far into the file and the file can then grow past its
    // old end.
    writeFileBytes(dir.file("RECDEMO.DAM"), std::string(100000, 'a'));
    writeFileBytes(dir.file("CONDEMO.DAM"), "control");
    auto tx = begin();
    BinaryFile rec;
    ASSERT_EQ(rec.open(dir.file("RECDEMO.DAM")), 0);
    rec.setJournal(tx.get());
    ASSERT_EQ(rec.writeAt(70000, "bbbb", 4), 0);
    // Writing at offset 100000 extends the file, so rollback must restore the old length as well
    // as the old bytes.
    ASSERT_EQ(rec.writeAt(100000, "grown", 5), 0); // past the original end
    // beforeReplace saves the whole control file before the atomic write replaces it.
    ASSERT_EQ(tx->beforeReplace(dir.file("CONDEMO.DAM")), 0);
    ASSERT_EQ(writeFileAtomically(dir.file("CONDEMO.DAM"), "changed"), 0);
    // Journaling a file that does not exist yet records its absence, so rollback deletes the file
    // created next.
    ASSERT_EQ(tx->beforeReplace(dir.file("SIZDEMO.DAM")), 0); // did not exist
    writeFileBytes(dir.file("SIZDEMO.DAM"), "created");
    ASSERT_TRUE(exists(journal()));

    ASSERT_TRUE(tx->rollback());
    EXPECT_EQ(readFileBytes(dir.file("RECDEMO.DAM")), std::string(100000, 'a'));
    EXPECT_EQ(readFileBytes(dir.file("CONDEMO.DAM")), "control");
    EXPECT_FALSE(exists(dir.file("SIZDEMO.DAM")));
    // A completed rollback also removes the journal.
    EXPECT_FALSE(exists(journal()));
}

TEST_F(TransactionTest, CommitKeepsTheChangesAndRemovesTheJournal) {
    writeFileBytes(dir.file("RECDEMO.DAM"), "abcdef");
    {
        auto tx = begin();
        BinaryFile rec;
        ASSERT_EQ(rec.open(dir.file("RECDEMO.DAM")), 0);
        rec.setJournal(tx.get());
        // A truncation through the journaled file is a change that commit keeps.
        ASSERT_EQ(rec.truncate(2), 0);
        ASSERT_TRUE(tx->commit());
    }
    EXPECT_EQ(readFileBytes(dir.file("RECDEMO.DAM")), "ab");
    EXPECT_FALSE(exists(journal()));
}

TEST_F(TransactionTest, AnUnfinishedTransactionRollsBackWhenDropped) {
    writeFileBytes(dir.file("RECDEMO.DAM"), "abcdef");
    {
        auto tx = begin();
        BinaryFile rec;
        ASSERT_EQ(rec.open(dir.file("RECDEMO.DAM")), 0);
        rec.setJournal(tx.get());
        ASSERT_EQ(rec.writeAt(0, "XY", 2), 0);
    }
    // Destroying the transaction without commit restored the two bytes written at offset 0.
    EXPECT_EQ(readFileBytes(dir.file("RECDEMO.DAM")), "abcdef");
}

TEST_F(TransactionTest, AFileReplacedAfterItsRegionsChangedComesBackWhole) {
    // The record file is written in place, then replaced by a rewritten copy
    // (as the compression does): undoing backwards gives the original.
    writeFileBytes(dir.file("RECDEMO.DAM"), "0123456789");
    auto tx = begin();
    BinaryFile rec;
    ASSERT_EQ(rec.open(dir.file("RECDEMO.DAM")), 0);
    rec.setJournal(tx.get());
    ASSERT_EQ(rec.writeAt(2, "xx", 2), 0);
    rec.close();
    ASSERT_EQ(tx->beforeReplace(dir.file("RECDEMO.DAM")), 0);
    ASSERT_EQ(writeFileAtomically(dir.file("RECDEMO.DAM"), "short"), 0);
    // Undo runs newest first. The whole-file copy taken after the region write restores
    // 01xx456789, then the saved region puts 23 back at offset 2, giving 0123456789.
    ASSERT_TRUE(tx->rollback());
    EXPECT_EQ(readFileBytes(dir.file("RECDEMO.DAM")), "0123456789");
}

// A journal as an interrupted operation leaves it: groups of entries, each
// flushed (and closed by its group end) before the writes it guards.
class JournalRecoveryTest : public TransactionTest {
protected:
    std::string a() const { return dir.file("RECDEMO.DAM"); }
    std::string b() const { return dir.file("INDDEMO.DAM"); }
    // Each group is flushed before the file it guards is written, so both files end up changed and
    // the journal can undo both.
    void SetUp() override {
        writeFileBytes(a(), "original-a");
        writeFileBytes(b(), "original-b");
        Journal j;
        ASSERT_EQ(j.create(journal()), 0);
        ASSERT_EQ(j.saveRegion("RECDEMO.DAM", 0, "original-a"), 0);
        ASSERT_EQ(j.flush(), 0);
        writeFileBytes(a(), "changed--a");
        ASSERT_EQ(j.saveRegion("INDDEMO.DAM", 0, "original-b"), 0);
        ASSERT_EQ(j.flush(), 0);
        writeFileBytes(b(), "changed--b");
    }
    // The journal: the header (8 bytes), the first group's entry (40) and
    // end (21), the second group's entry (40) and end (21).
    static constexpr std::size_t kFirstEntry = 8, kFirstEnd = 48, kSecondEntry = 69;
    // Name under which a journal found damaged is kept.
    std::string damagedJournal() const { return dir.file(damagedJournalFileName("DEMO")); }
    // Reads the journal, lets change edit the bytes, and writes them back.
    void rewriteJournal(const std::function<void(std::string&)>& change) {
        std::string bytes = readFileBytes(journal());
        change(bytes);
        writeFileBytes(journal(), bytes);
    }
};

TEST_F(JournalRecoveryTest, EveryFlushedGroupIsUndone) {
    EXPECT_EQ(rollBackJournal(journal()), 0);
    EXPECT_EQ(readFileBytes(a()), "original-a");
    EXPECT_EQ(readFileBytes(b()), "original-b");
    EXPECT_FALSE(exists(journal()));
}

TEST_F(JournalRecoveryTest, AGroupCutShortByTheCrashIsLeftOut) {
    // A third group was being appended when the process stopped: nothing
    // was written for it, so its entry, whole or cut, is not applied.
    std::string entry;
    {
        // The bytes of a third group's entry, as its append would add them.
        Journal j;
        // A separate journal under another entity code yields exactly the bytes that one
        // whole-file entry adds.
        ASSERT_EQ(j.create(dir.file(journalFileName("X"))), 0);
        ASSERT_EQ(j.saveWholeFile("CONX.DAM", false, 0644, ""), 0);
        // Dropping the 8-byte header leaves only the entry.
        entry = readFileBytes(dir.file(journalFileName("X"))).substr(8);
    }
    // Whole, cut, or the rest of it in blocks the disk never got (zeros).
    const std::string tails[] = {entry, entry.substr(0, entry.size() - 3), entry.substr(0, 5),
                                 entry + std::string(21, '\0'), std::string(entry.size(), '\0')};
    for (const std::string& tail : tails) {
        SCOPED_TRACE(tail.size());
        ::unlink(journal().c_str());
        // Removing the journal and rerunning SetUp rebuilds both files and the two-group journal
        // before each tail is added.
        SetUp();
        rewriteJournal([&](std::string& bytes) { bytes += tail; });
        // Only the two groups closed by their ends are undone; the trailing bytes are ignored and
        // no damaged journal is kept.
        EXPECT_EQ(rollBackJournal(journal()), 0);
        EXPECT_EQ(readFileBytes(a()), "original-a");
        EXPECT_EQ(readFileBytes(b()), "original-b");
        EXPECT_FALSE(exists(journal()));
        EXPECT_FALSE(exists(damagedJournal()));
    }
}

TEST_F(JournalRecoveryTest, DamageUndoesNothingAndKeepsTheJournal) {
    const std::string original = readFileBytes(journal());
    // With the header at 0-7, the first entry at 8-47, its end at 48-68 and the second entry from
    // 69, the offsets below land inside the first entry, inside its end, inside the second entry,
    // and inside the final end (size - 3).
    const struct Case {
        const char* what;
        std::function<void(std::string&)> change;
    } cases[] = {
        {"a bit flipped in the first group", [](std::string& j) { j[kFirstEntry + 30] ^= 1; }},
        {"a bit flipped in a group end", [](std::string& j) { j[kFirstEnd + 12] ^= 1; }},
        {"a bit flipped in the last group", [](std::string& j) { j[kSecondEntry + 20] ^= 4; }},
        {"a bit flipped in the last group's end", [](std::string& j) { j[j.size() - 3] ^= 2; }},
        {"a bad header", [](std::string& j) { j[3] = 'X'; }},
        {"a group end missing", [](std::string& j) { j.erase(kFirstEnd, 21); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(journal(), original);
        (void)::unlink(damagedJournal().c_str());
        rewriteJournal(c.change);
        const std::string kept = readFileBytes(journal());
        // A damaged journal undoes nothing: both files keep their changed contents, and the
        // journal moves to the damaged name byte for byte.
        EXPECT_EQ(rollBackJournal(journal()), kJournalDamaged);
        EXPECT_EQ(readFileBytes(a()), "changed--a");
        EXPECT_EQ(readFileBytes(b()), "changed--b");
        EXPECT_FALSE(exists(journal()));
        EXPECT_EQ(readFileBytes(damagedJournal()), kept);
    }
}

TEST_F(JournalRecoveryTest, AJournalOfTheFirstFormStillRollsBack) {
    // Written before group ends existed: its entries are read up to the
    // first that is not whole.
    {
        Journal j;
        ::unlink(journal().c_str());
        // Without a flush, no group end follows these entries.
        ASSERT_EQ(j.create(journal()), 0);
        ASSERT_EQ(j.saveRegion("RECDEMO.DAM", 0, "original-a"), 0);
        ASSERT_EQ(j.saveRegion("INDDEMO.DAM", 0, "original-b"), 0);
    }
    rewriteJournal([](std::string& j) {
        // The header becomes VDJRNL01, the first form, and the last three bytes are cut so the
        // second entry is no longer whole.
        j.replace(0, 8, "VDJRNL01");
        j.resize(j.size() - 3);
    });
    // The whole first entry is undone; reading stops at the cut second entry, so b stays changed.
    EXPECT_EQ(rollBackJournal(journal()), 0);
    EXPECT_EQ(readFileBytes(a()), "original-a");
    EXPECT_EQ(readFileBytes(b()), "changed--b");
    EXPECT_FALSE(exists(journal()));
}

// A path leaving the folder, an absolute path and a file in the folder that is not named as one of
// the entity's files are each tried in turn.
TEST_F(TransactionTest, AJournalNamingFilesThatAreNotTheEntitysIsDamage) {
    TempDir other;
    writeFileBytes(other.file("victim"), "keep");
    writeFileBytes(dir.file("SHCON.DAT"), "cpi");
    for (const std::string& name :
         {"../" + other.file("victim"), std::string("/etc/passwd"), std::string("SHCON.DAT")}) {
        SCOPED_TRACE(name);
        {
            Journal j;
            ASSERT_EQ(j.create(journal()), 0);
            ASSERT_EQ(j.saveWholeFile(name, false, 0644, ""), 0);
            ASSERT_EQ(j.flush(), 0);
        }
        // Such a journal counts as damaged, and neither named file is touched.
        EXPECT_EQ(rollBackJournal(journal()), kJournalDamaged);
        EXPECT_EQ(readFileBytes(other.file("victim")), "keep");
        EXPECT_EQ(readFileBytes(dir.file("SHCON.DAT")), "cpi");
        ::unlink(dir.file(damagedJournalFileName("DEMO")).c_str());
    }
    // Nor does a transaction journal such a file.
    auto tx = begin();
    // beforeReplace refuses to journal a file that is not the entity's and returns a non-zero
    // error.
    EXPECT_EQ(tx->beforeReplace(dir.file("SHCON.DAT")), 75);
}

class EntityLockTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(EntityLockTest, WritersExcludeEachOtherAndReadersShare) {
    EntityLock writer, second, reader, reader2;
    ASSERT_TRUE(writer.acquire(dir.path(), "DEMO", Access::write));
    // Entity codes are matched without regard to case, so demo conflicts with DEMO.
    EXPECT_EQ(second.acquire(dir.path(), "demo", Access::write).error, 70);
    // A writer also keeps readers out.
    EXPECT_EQ(reader.acquire(dir.path(), "DEMO", Access::read).error, 70);
    writer.release();
    ASSERT_TRUE(reader.acquire(dir.path(), "DEMO", Access::read));
    // Readers share the lock, but any reader still keeps a writer out.
    EXPECT_TRUE(reader2.acquire(dir.path(), "DEMO", Access::read));
    EXPECT_EQ(second.acquire(dir.path(), "DEMO", Access::write).error, 70);
    // A different entity code has a lock of its own.
    EXPECT_TRUE(second.acquire(dir.path(), "OTHER", Access::write));
}

TEST_F(EntityLockTest, TakingTheLockUndoesAnInterruptedOperationAndItsLeftovers) {
    writeFileBytes(dir.file("CONDEMO.DAM"), "before");
    {
        Journal j;
        ASSERT_EQ(j.create(dir.file(journalFileName("DEMO"))), 0);
        ASSERT_EQ(j.saveWholeFile("CONDEMO.DAM", true, 0644, "before"), 0);
        ASSERT_EQ(j.flush(), 0);
    }
    // The file is changed after the flush, as an operation stopped midway leaves it.
    writeFileBytes(dir.file("CONDEMO.DAM"), "half-way");
    // The .tmp named after CONDEMO.DAM belongs to this entity; the one named after CONOTHER.DAM
    // belongs to another entity.
    writeFileBytes(dir.file(".CONDEMO.DAM.1234abcd.tmp"), "x");
    writeFileBytes(dir.file(".CONOTHER.DAM.1234abcd.tmp"), "x"); // another entity's
    EntityLock lock;
    // Even a read lock runs the recovery: the journal is undone and removed, and only this
    // entity's temporary file is deleted.
    ASSERT_TRUE(lock.acquire(dir.path(), "demo", Access::read));
    EXPECT_EQ(readFileBytes(dir.file("CONDEMO.DAM")), "before");
    EXPECT_FALSE(fileExists(dir.file(journalFileName("DEMO"))));
    EXPECT_FALSE(fileExists(dir.file(".CONDEMO.DAM.1234abcd.tmp")));
    EXPECT_TRUE(fileExists(dir.file(".CONOTHER.DAM.1234abcd.tmp")));
}

TEST_F(EntityLockTest, AJournalOfAnEntityInUseIsLeftToItsOwner) {
    EntityLock owner;
    ASSERT_TRUE(owner.acquire(dir.path(), "OLD", Access::write));
    writeFileBytes(dir.file("CONOLD.DAM"), "being-changed");
    {
        Journal j;
        ASSERT_EQ(j.create(dir.file(journalFileName("OLD"))), 0);
        ASSERT_EQ(j.saveWholeFile("CONOLD.DAM", true, 0644, "before"), 0);
        ASSERT_EQ(j.flush(), 0);
    }
    EntityLock other;
    // Locking NEW leaves OLD's journal alone while OLD's owner still holds its lock.
    ASSERT_TRUE(other.acquire(dir.path(), "NEW", Access::write));
    EXPECT_EQ(readFileBytes(dir.file("CONOLD.DAM")), "being-changed");
    other.release();
    owner.release(); // the owner stopped: the next opening of any entity undoes it
    // Once OLD is free, taking a lock for any entity in the folder rolls back OLD's journal.
    ASSERT_TRUE(other.acquire(dir.path(), "NEW", Access::write));
    EXPECT_EQ(readFileBytes(dir.file("CONOLD.DAM")), "before");
}

TEST_F(EntityLockTest, OnAReadOnlyFolderReadersWorkAndWritersAreToldWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    Settings settings = test::settingsIn(dir);
    {
        Entity entity(settings);
        ASSERT_TRUE(createEntity(entity, "RO", test::sampleYearControl()));
    }
    ::unlink(dir.file(lockFileName("RO")).c_str());
    // The lock file is removed before the folder becomes read-only, so none exists and none can be
    // created.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    Entity reader(settings);
    reader.entityCode = "RO";
    reader.setFileNames();
    // A read lock still succeeds on the read-only folder, and the files open and the control
    // reads.
    EXPECT_TRUE(reader.lockEntity(Access::read));
    EXPECT_TRUE(reader.openEntityFiles());
    EXPECT_TRUE(reader.GetControl());
    Entity writer(settings);
    writer.entityCode = "RO";
    writer.setFileNames();
    Status s = writer.lockEntity(Access::write);
    // A write lock fails with error 70 and a message that mentions read-only.
    EXPECT_EQ(s.error, 70);
    EXPECT_NE(s.message.find("read-only"), std::string::npos) << s.message;
    ::chmod(dir.path().c_str(), 0755);
}

} // namespace
} // namespace vardelin
