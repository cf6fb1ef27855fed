#pragma once
// The table of the print module (libvardelin-print.so, over Qt's painting):
// what the command line asks of it without linking Qt.
#include "foundation/modules.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "printing/page_setup.h"
#include "reports/page_buffer.h"

#include <string>

namespace vardelin {

struct PdfModuleTable {
    ModuleTableHead head;
    // The report of `buffer` printed into a PDF at `path` on A4 portrait
    // paper with the margins and weight of `setup`, painted offscreen when
    // the program has no window.
    Status (*writeA4Pdf)(const std::string& path, PageBuffer& buffer, const PageSetup& setup,
                         Prompter& prompter);
};

} // namespace vardelin
