#pragma once
// How a report meets the printer: chosen in the Printer Mode window for the
// session, not stored.
#include "codes/code_table.h"

namespace vardelin {

enum class PrinterMode {
    AskEachTime = -1, // the print dialog opens before each report
    AsSetUp = 0,      // the printer's own orientation
    Portrait = 1,
    Landscape = 2,
};

inline constexpr CodeRow<PrinterMode> kPrinterModeCodes[] = {
    {PrinterMode::AskEachTime, "-1", "Ask each time"},
    {PrinterMode::AsSetUp, "0", "As set up"},
    {PrinterMode::Portrait, "1", "Portrait"},
    {PrinterMode::Landscape, "2", "Landscape"},
};
inline constexpr const auto& codeTable(PrinterMode) {
    return kPrinterModeCodes;
}

} // namespace vardelin
