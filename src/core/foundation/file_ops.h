#pragma once
// The program's changing file operations on POSIX descriptors and paths,
// with errors as file-error numbers (0 for success). Every change to a data
// file goes through one of these, so that the crash tests can stop or fail
// the process at any of them (see fault_injection.h).
#include <cstdint>
#include <string>

namespace vardelin::fileops {

// Writes all of size bytes at offset (pwrite), or at the descriptor's
// position when offset is negative.
int writeAll(int fd, const void* data, std::size_t size, std::int64_t offset = -1);
int truncate(int fd, std::uint64_t length);
int sync(int fd);
int rename(const std::string& from, const std::string& to);
// Removes a file; a missing one is not an error.
int remove(const std::string& path);
// Opens a file that must be a plain file: a FIFO, device or folder in its
// place is refused with "Path File Access Error" (75) at once, never waited
// on. `flags` as for open(2). Returns 0 with the descriptor in fd, or the
// file-error number; a missing file in a missing folder is "Path Not Found".
int openRegular(const std::string& path, int flags, int& fd);
// Flushes a folder's entries (after a rename, creation or removal in it).
int syncFolder(const std::string& folder);
// The folder part of a path ("." when it has none).
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

} // namespace vardelin::fileops
