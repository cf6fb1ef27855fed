/*
 * Computes the printer's own layout rules: where the print area sits inside the printable part of
 * the page, the font size that fits a report line, the page number written into a header line, and
 * the per-page progress text.
 */
#include "printing/print_rules.h"

#include "foundation/amounts.h"
#include "reports/page_buffer.h"

#include <algorithm>
#include <cmath>

namespace vardelin {

Margins effectiveMargins(const Margins& configured, const Margins& unprintable) {
    // Each side loses the printer's strip, then is raised to the minimum. For example, 720
    // configured over a 300 strip gives 420, while 200 over a 300 strip gives 0 and then 57.
    const auto side = [](double margin, double strip) {
        return std::max(margin > strip ? margin - strip : 0.0, kMinimumPrintMargin);
    };
    return {side(configured.top, unprintable.top), side(configured.bottom, unprintable.bottom),
            side(configured.left, unprintable.left), side(configured.right, unprintable.right)};
}

double fitPrintFontSize(double available, double zeroWidthAt12, int lineWidth) {
    // A zero or negative glyph width, or an empty line, would divide by zero or go negative, so
    // the largest size is kept.
    if (zeroWidthAt12 <= 0 || lineWidth < 1) return kLargestPrintPoints;
    // For example, available 9000, a zero width of 120 and 80 characters give 12 x 9000 / 9600 =
    // 11.25, which becomes 11.2 below.
    const double exact = kLargestPrintPoints * std::round(available) / (zeroWidthAt12 * lineWidth);
    // Down to a tenth; the small allowance keeps 9.8 from becoming 9.7 when
    // the division lands a hair below it.
    const double tenths = std::floor(exact * 10 + 1e-9) / 10;
    return std::clamp(tenths, kSmallestPrintPoints, kLargestPrintPoints);
}

std::string headerLineForPage(std::string line, int pageNo) {
    const std::size_t mark = line.find(kPageMark);
    if (mark == std::string::npos) return line;
    // The escaped letters print "Page" literally and ###0 is the number's pattern; the result is
    // written over the line starting at the mark.
    placeFormatted(line, pageNo, "\\P\\a\\g\\e ###0", static_cast<int>(mark) + 1);
    return line;
}

std::string printingPageText(int pageNo) {
    // The second space is the one leading space the number gets, so page 3 gives "Printing Page
    // 3, Please Wait...".
    return "Printing Page  " + std::to_string(pageNo) + ", Please Wait...";
}

} // namespace vardelin
