/*
 * Reads user-named input into a string while refusing anything that is not a regular file or that
 * grows past a byte limit. readInputFile first runs checkRegularInputFile, then opens the file in
 * binary mode and passes it to readInputStream, which can also read standard input directly.
 * Failures come back as Status values whose text comes from the file-error mapping of errno.
 */
#include "foundation/input_file.h"

#include "foundation/file_errors.h"

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace vardelin {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

Status errnoFailure(int err) {
    const int error = fileErrorFromErrno(err);
    return Status::failure(error, fileErrorText(error));
}

// Whole mebibytes are truncated, so 1572864 prints as "1 MB"; below 1048576 the exact byte count
// is shown.
std::string sizeText(std::size_t bytes) {
    return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB"
                                           : std::to_string(bytes) + " bytes";
}

} // namespace

Status checkRegularInputFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        Status s = errnoFailure(errno);
        return Status::failure(s.error, s.message + " - " + path);
    }
    if (!S_ISREG(info.st_mode))
        return Status::failure(
            errors::refused, path + " is not a regular file (a folder or a device cannot be read)");
    return Status::success();
}

Result<std::string> readInputStream(std::FILE* stream, const std::string& name, std::size_t limit) {
    std::string text;
    char buffer[65536];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        if (got == 0) break;
        // The check comes before appending, so exactly limit bytes pass, while the first chunk
        // going past the limit refuses the whole read without holding more than limit bytes.
        if (text.size() + got > limit)
            return Status::failure(errors::refused,
                                   name + " is larger than " + sizeText(limit) + ": not read");
        text.append(buffer, got);
    }
    if (std::ferror(stream)) return errnoFailure(errno);
    return text;
}

Result<std::string> readInputFile(const std::string& path, std::size_t limit) {
    if (Status s = checkRegularInputFile(path); !s) return s;
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return errnoFailure(errno);
    return readInputStream(file.get(), path, limit);
}

} // namespace vardelin
