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
    writeFileBytes(dir.file("REC"), std::string(100000, 'a'));
    writeFileBytes(dir.file("CON"), "control");
    auto tx = begin();
    BinaryFile rec;
    ASSERT_EQ(rec.open(dir.file("REC")), 0);
    rec.setJournal(tx.get());
    ASSERT_EQ(rec.writeAt(70000, "bbbb", 4), 0);
    ASSERT_EQ(rec.writeAt(100000, "grown", 5), 0); // past the original end
    ASSERT_EQ(tx->beforeReplace(dir.file("CON")), 0);
    ASSERT_EQ(writeFileAtomically(dir.file("CON"), "changed"), 0);
    ASSERT_EQ(tx->beforeReplace(dir.file("NEW")), 0); // did not exist
    writeFileBytes(dir.file("NEW"), "created");
    ASSERT_TRUE(exists(journal()));

    ASSERT_TRUE(tx->rollback());
    EXPECT_EQ(readFileBytes(dir.file("REC")), std::string(100000, 'a'));
    EXPECT_EQ(readFileBytes(dir.file("CON")), "control");
    EXPECT_FALSE(exists(dir.file("NEW")));
    EXPECT_FALSE(exists(journal()));
}

TEST_F(TransactionTest, CommitKeepsTheChangesAndRemovesTheJournal) {
    writeFileBytes(dir.file("REC"), "abcdef");
    {
        auto tx = begin();
        BinaryFile rec;
        ASSERT_EQ(rec.open(dir.file("REC")), 0);
        rec.setJournal(tx.get());
        ASSERT_EQ(rec.truncate(2), 0);
        ASSERT_TRUE(tx->commit());
    }
    EXPECT_EQ(readFileBytes(dir.file("REC")), "ab");
    EXPECT_FALSE(exists(journal()));
}

TEST_F(TransactionTest, AnUnfinishedTransactionRollsBackWhenDropped) {
    writeFileBytes(dir.file("REC"), "abcdef");
    {
        auto tx = begin();
        BinaryFile rec;
        ASSERT_EQ(rec.open(dir.file("REC")), 0);
        rec.setJournal(tx.get());
        ASSERT_EQ(rec.writeAt(0, "XY", 2), 0);
    }
    EXPECT_EQ(readFileBytes(dir.file("REC")), "abcdef");
}

TEST_F(TransactionTest, AFileReplacedAfterItsRegionsChangedComesBackWhole) {
    // The record file is written in place, then replaced by a rewritten copy
    // (as the compression does): undoing backwards gives the original.
    writeFileBytes(dir.file("REC"), "0123456789");
    auto tx = begin();
    BinaryFile rec;
    ASSERT_EQ(rec.open(dir.file("REC")), 0);
    rec.setJournal(tx.get());
    ASSERT_EQ(rec.writeAt(2, "xx", 2), 0);
    rec.close();
    ASSERT_EQ(tx->beforeReplace(dir.file("REC")), 0);
    ASSERT_EQ(writeFileAtomically(dir.file("REC"), "short"), 0);
    ASSERT_TRUE(tx->rollback());
    EXPECT_EQ(readFileBytes(dir.file("REC")), "0123456789");
}

TEST_F(TransactionTest, AJournalCutShortUndoesOnlyItsCompleteEntries) {
    writeFileBytes(dir.file("A"), "original-a");
    writeFileBytes(dir.file("B"), "original-b");
    {
        Journal j;
        ASSERT_EQ(j.create(journal()), 0);
        ASSERT_EQ(j.saveRegion("A", 0, "original-a"), 0);
        ASSERT_EQ(j.saveRegion("B", 0, "original-b"), 0);
    }
    writeFileBytes(dir.file("A"), "changed--a");
    // The second entry was being written when the process stopped, so B was
    // never touched; a byte-flip elsewhere in it must not be applied either.
    std::string bytes = readFileBytes(journal());
    writeFileBytes(journal(), bytes.substr(0, bytes.size() - 3));
    EXPECT_EQ(rollBackJournal(journal()), 0);
    EXPECT_EQ(readFileBytes(dir.file("A")), "original-a");
    EXPECT_EQ(readFileBytes(dir.file("B")), "original-b");
    EXPECT_FALSE(exists(journal()));

    // A damaged checksum ends the journal at that entry.
    {
        Journal j;
        ASSERT_EQ(j.create(journal()), 0);
        ASSERT_EQ(j.saveRegion("A", 0, "AAAAAAAAAA"), 0);
    }
    bytes = readFileBytes(journal());
    bytes.back() ^= 1;
    writeFileBytes(journal(), bytes);
    EXPECT_EQ(rollBackJournal(journal()), 0);
    EXPECT_EQ(readFileBytes(dir.file("A")), "original-a");
}

TEST_F(TransactionTest, AJournalNamingAFileOutsideItsFolderIsNotFollowed) {
    TempDir other;
    writeFileBytes(other.file("victim"), "keep");
    {
        Journal j;
        ASSERT_EQ(j.create(journal()), 0);
        ASSERT_EQ(j.saveWholeFile("../" + other.file("victim"), false, 0644, ""), 0);
        ASSERT_EQ(j.saveWholeFile("/etc/passwd", false, 0644, ""), 0);
    }
    EXPECT_EQ(rollBackJournal(journal()), 0);
    EXPECT_EQ(readFileBytes(other.file("victim")), "keep");
}

class EntityLockTest : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(EntityLockTest, WritersExcludeEachOtherAndReadersShare) {
    EntityLock writer, second, reader, reader2;
    ASSERT_TRUE(writer.acquire(dir.path(), "DEMO", Access::write));
    EXPECT_EQ(second.acquire(dir.path(), "demo", Access::write).error, 70);
    EXPECT_EQ(reader.acquire(dir.path(), "DEMO", Access::read).error, 70);
    writer.release();
    ASSERT_TRUE(reader.acquire(dir.path(), "DEMO", Access::read));
    EXPECT_TRUE(reader2.acquire(dir.path(), "DEMO", Access::read));
    EXPECT_EQ(second.acquire(dir.path(), "DEMO", Access::write).error, 70);
    EXPECT_TRUE(second.acquire(dir.path(), "OTHER", Access::write));
}

TEST_F(EntityLockTest, TakingTheLockUndoesAnInterruptedOperationAndItsLeftovers) {
    writeFileBytes(dir.file("CONDEMO.DAM"), "before");
    {
        Journal j;
        ASSERT_EQ(j.create(dir.file(journalFileName("DEMO"))), 0);
        ASSERT_EQ(j.saveWholeFile("CONDEMO.DAM", true, 0644, "before"), 0);
    }
    writeFileBytes(dir.file("CONDEMO.DAM"), "half-way");
    writeFileBytes(dir.file(".CONDEMO.DAM.1234abcd.tmp"), "x");
    writeFileBytes(dir.file(".CONOTHER.DAM.1234abcd.tmp"), "x"); // another entity's
    EntityLock lock;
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
    }
    EntityLock other;
    ASSERT_TRUE(other.acquire(dir.path(), "NEW", Access::write));
    EXPECT_EQ(readFileBytes(dir.file("CONOLD.DAM")), "being-changed");
    other.release();
    owner.release(); // the owner stopped: the next opening of any entity undoes it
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
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    Entity reader(settings);
    reader.entityCode = "RO";
    reader.setFileNames();
    EXPECT_TRUE(reader.lockEntity(Access::read));
    EXPECT_TRUE(reader.openEntityFiles());
    EXPECT_TRUE(reader.GetControl());
    Entity writer(settings);
    writer.entityCode = "RO";
    writer.setFileNames();
    Status s = writer.lockEntity(Access::write);
    EXPECT_EQ(s.error, 70);
    EXPECT_NE(s.message.find("read-only"), std::string::npos) << s.message;
    ::chmod(dir.path().c_str(), 0755);
}

} // namespace
} // namespace vardelin
