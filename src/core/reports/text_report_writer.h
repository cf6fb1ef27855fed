#pragma once
// The report as a plain text file: each section's header lines once at its
// start (page mark blanked), then its body lines, CR LF line ends, no page
// breaks. Bytes are written as the generator stored them (Windows-1252).
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "reports/page_buffer.h"

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

inline constexpr const char* kReportNotAvailable = "Report not available";
inline constexpr const char* kOutputFileExists = "File Already Exists. Overwrite it?";
inline constexpr const char* kNothingToReport = "There is nothing to report for this selection";
// The shortest output file name (trimmed) the file chooser takes.
inline constexpr int kShortestOutputName = 3;

// The folder the output file chooser starts in: the work directory, or the
// program's folder when the work directory cannot be entered: the warning
// "Can not access " + folder + LF + the system's description, or for a name
// the system calls invalid "Invalid Default Directory -  will use " + the
// program's folder.
std::string textFileStartFolder(const std::string& workDirectory, const std::string& programFolder,
                                Prompter& prompter);

// The header line as the text file and the display show it: the page mark
// "\p" and the character after it overwritten by three blanks, never past the
// end of the line.
std::string blankPageMark(std::string line);

// Whether the report has no line at all (its selection gave the generator
// nothing to write, as capital profits without a sale at a profit): the
// header lines every run sets up are all it would show. Prepares the report
// and generates it only as far as its first line, then closes it, so an
// output starts it afresh. A report that cannot be prepared (no report of
// that number, the selection not accepted) or whose spool cannot be created
// is not called empty: the outputs refuse it as they always do.
bool reportIsEmpty(PageBuffer& buffer, Prompter& prompter);

// Prepares the report (the caller has set the buffer's generator and
// reportNo, and selectionAccepted), reads it whole and hands each output line,
// without its line end, to `sink`, which returns false when it cannot take
// it. Closes the report at the end; a spool that cannot be deleted is shown
// through the prompter and does not fail the run.
// Returns refused "Report not available" for a report number outside 1 to 10,
// cancelled when the selection was not accepted or the user
// cancelled part way (the lines so far have been handed on), or the file error
// of the spool.
Status writeReportLines(PageBuffer& buffer, Prompter& prompter,
                        const std::function<bool(std::string_view)>& sink);

// Writes the report to `path`, replacing any file there. The lines go to a
// temporary file beside it that is renamed into place once complete, so a
// failed run leaves an earlier file untouched; a cancelled run still leaves
// the lines written so far, as the file output always has. A file that cannot
// be created gives "Can not open output file " + path + LF + "Due to error "
// and the system's description.
Status writeReportToTextFile(PageBuffer& buffer, const std::string& path, Prompter& prompter);

// The same lines to a stream, each ended by CR LF.
Status writeReportToStream(PageBuffer& buffer, std::ostream& out, Prompter& prompter);

// The output lines without line ends (tests and previews).
std::vector<std::string> reportLinesAsText(PageBuffer& buffer, Prompter& prompter,
                                           Status* status = nullptr);

} // namespace vardelin
