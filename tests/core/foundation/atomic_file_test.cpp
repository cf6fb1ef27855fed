/*
 * Exercises the atomic file writer and the whole-file reader in a scratch folder. A successful
 * write replaces the contents, keeps the permission bits and leaves only the target in the folder.
 * A failed write returns a numeric file error code and changes nothing. A read either fills the
 * output string or leaves it as it was. Two helpers support this: one counts folder entries to
 * catch stray temporaries, and one forks a child so the permission refusal is tested without
 * root's override.
 */
#include "foundation/atomic_file.h"

#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vardelin {
namespace {

using test::readFileBytes;
using test::TempDir;
using test::writeFileBytes;

// Counts every entry in dir, hidden ones included; directory_iterator skips only "." and "..", so
// a leftover temporary would raise the count.
std::size_t entriesIn(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(WriteFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("CONabc.DAM");
    writeFileBytes(path, "old contents");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    // The embedded NUL and CRLF check that bytes are written unchanged. The explicit length of 11
    // keeps the string from stopping at the NUL.
    const std::string bytes("new\0bytes\r\n", 11);
    EXPECT_EQ(writeFileAtomically(path, bytes), 0);
    EXPECT_EQ(readFileBytes(path), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 07777 compares the permission, setuid, setgid and sticky bits and ignores the
    // file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesIn(dir.path()), 1u); // no temporary file left behind
}

TEST(WriteFileAtomically, CreatesANewFile) {
    TempDir dir;
    EXPECT_EQ(writeFileAtomically(dir.file("new.txt"), ""), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("new.txt")));
    EXPECT_EQ(writeFileAtomically(dir.file("new.txt"), "x"), 0);
    EXPECT_EQ(readFileBytes(dir.file("new.txt")), "x");
}

TEST(WriteFileAtomically, FailuresLeaveNothingBehind) {
    TempDir dir;
    // A missing parent folder and a parent that is a plain file both give 76, the code the error
    // table calls Path Not Found. A target that is a folder gives 75, Path File Access Error.
    EXPECT_EQ(writeFileAtomically(dir.file("missing/f.txt"), "x"), 76);
    writeFileBytes(dir.file("plain"), "keep");
    EXPECT_EQ(writeFileAtomically(dir.file("plain/f.txt"), "x"), 76); // folder is a file
    std::filesystem::create_directory(dir.file("sub"));
    EXPECT_EQ(writeFileAtomically(dir.file("sub"), "x"), 75); // target is a folder
    EXPECT_EQ(readFileBytes(dir.file("plain")), "keep");
    // Only "plain" and "sub" remain, so neither failed write left a temporary behind.
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

// Runs the write as an ordinary user: root writes through any permission.
int writeAsUnprivileged(const std::string& path, const std::string& bytes) {
    const pid_t child = ::fork();
    if (child == 0) {
        // When running as root, the child drops to a nonzero group and user id before writing, so
        // the file's mode bits take effect. Exit code 255 reports that the drop failed, and that
        // code matches no expected result.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
        ::_exit(writeFileAtomically(path, bytes));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The writer's return code comes back through the child's exit status. A child ended by a
    // signal yields -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WriteFileAtomically, LeavesAReadOnlyFileAlone) {
    TempDir dir;
    // The folder is opened to every user so the unprivileged child can work in it. The refusal,
    // 70, must then come from the file's own read-only mode.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("CONabc.DAM");
    writeFileBytes(path, "protected");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(writeAsUnprivileged(path, "replaced"), 70);
    EXPECT_EQ(readFileBytes(path), "protected");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(ReadWholeFile, ReadsOrReportsWithoutTouchingTheOutput) {
    TempDir dir;
    const std::string bytes("a\0b\xff", 4);
    writeFileBytes(dir.file("f"), bytes);
    std::string out = "untouched";
    EXPECT_EQ(readWholeFile(dir.file("f"), out), 0);
    EXPECT_EQ(out, bytes);

    out = "untouched";
    // Nothing at the path gives 53, a missing folder 76, and a folder given as the file 75. In
    // each case out keeps its old text.
    EXPECT_EQ(readWholeFile(dir.file("nothere"), out), 53);
    EXPECT_EQ(readWholeFile(dir.file("nodir/f"), out), 76);
    EXPECT_EQ(readWholeFile(dir.path(), out), 75);
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(readWholeFile(dir.file("fifo"), out), 75); // would wait for a writer
    EXPECT_EQ(out, "untouched");
}

TEST(ReadWholeFile, RefusesOversizedFiles) {
    TempDir dir;
    const std::string path = dir.file("big");
    writeFileBytes(path, "");
    // The size is one byte past 64 MiB, so the size check, not the read, rejects the file with 57.
    ASSERT_EQ(::truncate(path.c_str(), 64 * 1024 * 1024 + 1), 0); // sparse: no disk used
    std::string out = "untouched";
    EXPECT_EQ(readWholeFile(path, out), 57);
    EXPECT_EQ(out, "untouched");
}

} // namespace
} // namespace vardelin
