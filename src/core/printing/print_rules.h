#pragma once
// The printer output's own rules: where the print area lies inside the
// printer's page, the one font size that fits a report line between the
// margins, the page number in a header line and the progress texts.
#include "printing/page_setup.h"

#include <string>

namespace vardelin {

// No print margin is narrower than this (about one millimetre).
inline constexpr double kMinimumPrintMargin = 57;
inline constexpr double kLargestPrintPoints = 12;
inline constexpr double kSmallestPrintPoints = 4;

inline constexpr const char* kPrintingPleaseWait = " Printing, Please Wait... ";
inline constexpr const char* kPrinterError =
    "Printer Error\nIs the default printer correctly setup?";

// The margins measured from the printable area's edges: each configured
// margin less the printer's unprintable strip on that side (never below 0),
// then at least kMinimumPrintMargin. So the paper keeps at least the
// configured margin and the printer's own edge.
Margins effectiveMargins(const Margins& configured, const Margins& unprintable);

// The print font's size in points: 12 x available / (zeroWidthAt12 x
// lineWidth), rounded down to a tenth of a point, then held between 4 and 12.
// available is the width between the effective margins and zeroWidthAt12 the
// width of "0" at 12 points, both in the same unit. A report too wide even at
// 4 points runs past the right margin.
double fitPrintFontSize(double available, double zeroWidthAt12, int lineWidth);

// A header line as printed on page pageNo: "Page " and the number written
// over the line from the page mark "\p", lengthening the line when needed.
// A line without the mark is unchanged.
std::string headerLineForPage(std::string line, int pageNo);

// "Printing Page ", the number with one leading space, ", Please Wait...".
std::string printingPageText(int pageNo);

} // namespace vardelin
