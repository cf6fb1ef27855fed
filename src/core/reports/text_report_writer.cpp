#include "reports/text_report_writer.h"

#include "foundation/file_errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kOutputBlock = 64 * 1024;

// Prepares the report; anything but success means nothing is to be written.
Status prepare(PageBuffer& buffer) {
    if (reportLineWidth(buffer.reportNo) < 1) { // no report of that number
        buffer.lineWidth = -1;
        return Status::failure(errors::refused, kReportNotAvailable);
    }
    buffer.screenMode = false;
    buffer.PrepareReport();
    if (buffer.lineWidth < 1) return Status::cancelled();
    return Status::success();
}

// Closes the report however the writing ends; a spool that cannot be deleted
// is worth telling but does not spoil the output.
struct CloseReportOnExit {
    PageBuffer& buffer;
    Prompter& prompter;
    ~CloseReportOnExit() {
        if (Status s = buffer.CloseReport(); !s) prompter.message(MessageKind::Error, s.message);
    }
};

bool isPageBreakRecord(std::string_view line) {
    return line.size() >= 2 && line[0] == kPageBreakChar;
}

// Reads the prepared report and hands its output lines on. A sink failure
// comes back as ioError; a file writer words it with the file's own error.
Status sinkFailed() {
    return Status::failure(errors::ioError,
                           "Can not write the report: " + fileErrorText(errors::ioError));
}

Status pump(PageBuffer& buffer, Prompter& prompter,
            const std::function<bool(std::string_view)>& sink) {
    CloseReportOnExit closer{buffer, prompter};
    if (Status s = buffer.OpenSpool(); !s) return s;
    buffer.cancelRequested = false;
    bool headerDue = true;
    std::string line;
    while (!buffer.atEnd && !buffer.cancelRequested) {
        if (!buffer.ReadNextLine(line)) break;
        if (buffer.sectionChanged) headerDue = true;
        if (headerDue) {
            const int count = buffer.headerLineCount(buffer.lastSection);
            for (int i = 0; i < count; ++i) {
                const auto& header =
                    buffer.headerLines[static_cast<std::size_t>(buffer.lastSection)]
                                      [static_cast<std::size_t>(i)];
                if (!sink(blankPageMark(header))) return sinkFailed();
            }
            headerDue = false;
        }
        if (!isPageBreakRecord(line) && !sink(line)) return sinkFailed();
    }
    if (!buffer.spoolError().ok()) return buffer.spoolError();
    if (buffer.cancelRequested) return Status::cancelled();
    return Status::success();
}

std::string systemDescription(int err) {
    return std::strerror(err);
}

std::string cannotOpen(const std::string& path, int err) {
    return "Can not open output file " + path + "\nDue to error " + systemDescription(err);
}

// The permissions a newly created file would get (mkstemp makes it private).
mode_t newFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string textFileStartFolder(const std::string& workDirectory, const std::string& programFolder,
                                Prompter& prompter) {
    struct stat folder {};
    int err = 0;
    if (::stat(workDirectory.c_str(), &folder) != 0)
        err = errno;
    else if (!S_ISDIR(folder.st_mode))
        err = ENOTDIR;
    else if (::access(workDirectory.c_str(), R_OK | X_OK) != 0)
        err = errno;
    if (err == 0) return workDirectory;
    if (err == EINVAL || err == ENAMETOOLONG)
        prompter.message(MessageKind::Warning,
                         "Invalid Default Directory -  will use " + programFolder);
    else
        prompter.message(MessageKind::Warning,
                         "Can not access " + workDirectory + "\n" + systemDescription(err));
    return programFolder;
}

std::string blankPageMark(std::string line) {
    std::size_t at = line.find(kPageMark);
    if (at == std::string::npos) return line;
    line.replace(at, std::min<std::size_t>(3, line.size() - at),
                 std::min<std::size_t>(3, line.size() - at), ' ');
    return line;
}

bool reportIsEmpty(PageBuffer& buffer, Prompter& prompter) {
    if (!prepare(buffer)) return false;
    CloseReportOnExit closer{buffer, prompter};
    if (!buffer.OpenSpool()) return false;
    buffer.cancelRequested = false;
    std::string line;
    while (buffer.ReadNextLine(line))
        if (!isPageBreakRecord(line)) return false;
    return true;
}

Status writeReportLines(PageBuffer& buffer, Prompter& prompter,
                        const std::function<bool(std::string_view)>& sink) {
    if (Status s = prepare(buffer); !s) return s;
    return pump(buffer, prompter, sink);
}

Status writeReportToStream(PageBuffer& buffer, std::ostream& out, Prompter& prompter) {
    Status s = writeReportLines(buffer, prompter, [&out](std::string_view line) {
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out << kLineEnd;
        return out.good();
    });
    out.flush();
    return s;
}

Status writeReportToTextFile(PageBuffer& buffer, const std::string& path, Prompter& prompter) {
    if (Status s = prepare(buffer); !s) return s;

    auto refuse = [&](int err, std::string message) {
        buffer.CloseReport();
        buffer.lineWidth = -1;
        return Status::failure(fileErrorFromErrno(err), std::move(message));
    };
    // An existing file must be one we could have opened for writing.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return refuse(EISDIR, cannotOpen(path, EISDIR));
        if (::access(path.c_str(), W_OK) != 0) return refuse(errno, cannotOpen(path, errno));
    }
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return refuse(errno, cannotOpen(path, errno));
    ::fchmod(fd, newFileMode());
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return refuse(err, cannotOpen(path, err));
    }
    // Lines are short: one large buffer makes a write call per block, not per
    // few lines (the C library would size its own by the disk's block).
    std::vector<char> block(kOutputBlock);
    std::setvbuf(file, block.data(), _IOFBF, block.size());

    int writeErrno = 0;
    Status s = pump(buffer, prompter, [&](std::string_view line) {
        errno = 0;
        if (std::fwrite(line.data(), 1, line.size(), file) != line.size() ||
            std::fputs(kLineEnd, file) == EOF) {
            writeErrno = errno ? errno : EIO;
            return false;
        }
        return true;
    });
    if (std::fflush(file) != 0 && writeErrno == 0) writeErrno = errno ? errno : EIO;
    // No fsync of its own: a report can be made again at will, and the
    // rename below still keeps a half-written one from its name.
    if (std::fclose(file) != 0 && writeErrno == 0) writeErrno = errno ? errno : EIO;

    // A cancelled run keeps the lines so far; any failure keeps the old file.
    if (writeErrno != 0 || (!s.ok() && s.error != errors::cancelled)) {
        ::unlink(temp.c_str());
        if (writeErrno != 0)
            return Status::failure(fileErrorFromErrno(writeErrno),
                                   "Can not write output file " + path + "\nDue to error " +
                                       systemDescription(writeErrno));
        return s;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return Status::failure(fileErrorFromErrno(err), cannotOpen(path, err));
    }
    return s;
}

std::vector<std::string> reportLinesAsText(PageBuffer& buffer, Prompter& prompter, Status* status) {
    std::vector<std::string> lines;
    Status s = writeReportLines(buffer, prompter, [&lines](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    if (status) *status = s;
    return lines;
}

} // namespace vardelin
