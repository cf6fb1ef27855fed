/*
 * Runs one printing pass over a report. printReportPages opens the spool and hands the buffer to a
 * PagePrinter. Its run loop reads each line, asks makeRoom whether a new page is due, and draws
 * through the PageSurface. PagePrinter keeps the y position and page number. The buffer's
 * cancelRequested flag is shared: the caller can set it to stop, and a refused page sets it to end
 * the loop.
 */
#include "printing/report_pages.h"

#include "printing/print_rules.h"

namespace vardelin {
namespace {

// One pass over the report: the page state of the loop.
class PagePrinter {
public:
    PagePrinter(PageBuffer& buffer, PageSurface& surface, double usableHeight,
                const std::function<void(const std::string&)>& progress)
        : buffer_(buffer), surface_(surface), usableHeight_(usableHeight), progress_(progress) {}

    void run() {
        std::string line;
        while (!buffer_.atEnd && !buffer_.cancelRequested) {
            if (!buffer_.ReadNextLine(line)) break;
            // A section change does not break the page here; it only marks the header as due, so
            // the next ordinary line starts a new page.
            if (buffer_.sectionChanged) headerDue_ = true;
            // A page-break record keeps n lines together: n = 0 always breaks.
            const bool pageBreak = line.size() > 1 && line[0] == kPageBreakChar;
            if (pageBreak) {
                // The second character is read as unsigned, so the count runs from 0 to 255.
                makeRoom(static_cast<unsigned char>(line[1]));
                headerDue_ = false;
                continue;
            }
            // An ordinary line needs room for itself and gets a new page when a header is pending.
            const bool room = makeRoom(-1);
            headerDue_ = false;
            if (room) print(line); // not onto a page that could not be started
        }
    }

    int pages() const { return pageNo_; }

private:
    // False when a new page was due and could not be started.
    bool makeRoom(int n) {
        const double height = surface_.lineHeight();
        // For example, with a line height of 10 and a usable height of 100 at y 70, keeping 3
        // lines needs 100 and breaks, while 2 lines need 90 and fit.
        if (n == 0 || (n > 0 && y_ + n * height >= usableHeight_) ||
            (n < 0 && (y_ + height >= usableHeight_ || headerDue_)))
            return startPage();
        return true;
    }

    bool startPage() {
        const bool first = pageNo_ == 0;
        // The first page has no page before it for the surface to end.
        if (!surface_.startPage(first)) {
            // Setting the flag ends the run loop, and printReportPages then returns cancelled.
            buffer_.cancelRequested = true;
            return false;
        }
        ++pageNo_;
        y_ = 0;
        if (progress_) progress_(printingPageText(pageNo_));
        // The headers come from the section last read, each passed through headerLineForPage so
        // the page mark becomes "Page n"; printing them advances y_ below them.
        const auto section = static_cast<std::size_t>(buffer_.lastSection);
        for (int i = 0; i < buffer_.headerLineCount(buffer_.lastSection); ++i)
            print(headerLineForPage(buffer_.headerLines[section][static_cast<std::size_t>(i)],
                                    pageNo_));
        return true;
    }

    void print(std::string_view text) {
        surface_.drawLine(y_, text);
        y_ += surface_.lineHeight();
    }

    PageBuffer& buffer_;
    PageSurface& surface_;
    double usableHeight_;
    // This is a reference to the caller's function, so it is valid only while printReportPages
    // runs.
    const std::function<void(const std::string&)>& progress_;
    int pageNo_ = 0;
    double y_ = 0;
    // It starts true so that the first ordinary line opens page 1.
    bool headerDue_ = true;
};

} // namespace

Status printReportPages(PageBuffer& buffer, PageSurface& surface, double usableHeight,
                        const std::function<void(const std::string&)>& progress,
                        PagesPrinted* printed) {
    // When the spool cannot be opened, nothing is printed and no progress text is sent.
    if (Status s = buffer.OpenSpool(); !s) return s;
    if (progress) progress(kPrintingPleaseWait);
    buffer.cancelRequested = false;
    PagePrinter printer(buffer, surface, usableHeight, progress);
    printer.run();
    // The count is reported even when printing stopped early or failed.
    if (printed) printed->pages = printer.pages();
    // A spool error takes precedence over a cancel.
    if (!buffer.spoolError().ok()) return buffer.spoolError();
    if (buffer.cancelRequested) return Status::cancelled();
    return Status::success();
}

} // namespace vardelin
