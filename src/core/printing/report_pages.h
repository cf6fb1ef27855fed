#pragma once
// The printer output's pass over a report: pulls the lines from the page
// buffer, breaks the pages itself when the next line would reach the bottom
// of the print area, at each section change and at each page-break record,
// and puts the section's header lines, with the page number, at the top of
// every page. The drawing is left to a PageSurface.
#include "foundation/status.h"
#include "reports/page_buffer.h"

#include <functional>
#include <string>
#include <string_view>

namespace vardelin {

// Where the pages go. Positions are down from the top of the print area, in
// whatever unit the surface measures lineHeight and the usable height in.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    // Height of one printed line.
    virtual double lineHeight() const = 0;
    // Ends the page before (unless this is the first) and starts a new one;
    // false when the printer refused.
    virtual bool startPage(bool first) = 0;
    virtual void drawLine(double y, std::string_view text) = 0;
};

struct PagesPrinted {
    int pages = 0;
};

// Prints the report already prepared in buffer (PrepareReport done, lineWidth
// above 0): opens the spool, clears cancelRequested and reads to the end or
// until cancelRequested is set. `progress` gets each progress text (the
// opening text, then one for every page started). A page the surface refuses
// to start stops the printing after the current line. Returns cancelled when
// printing stopped early (the pages so far stay printed), the spool's error
// when the report could not be read whole, else success. The report is not
// closed here.
Status printReportPages(PageBuffer& buffer, PageSurface& surface, double usableHeight,
                        const std::function<void(const std::string&)>& progress,
                        PagesPrinted* printed = nullptr);

} // namespace vardelin
