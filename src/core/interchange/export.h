#pragma once
// Exporting chosen fields of the register's assets to a comma-separated text
// file, one line per asset, for a spreadsheet to read.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "interchange/export_fields.h"
#include "reports/report_options.h"
#include "store/entity.h"
#include "store/search_match.h"

#include <array>
#include <functional>
#include <string>

namespace vardelin {

inline constexpr const char* kToCodeBeforeFromCode = "To Code before From Code: Re-Enter";
inline constexpr const char* kNoFieldsSelected =
    "No Fields Selected - Select required items from List and then proceed";
inline constexpr const char* kNoDataFileSelected =
    "No Data File Selected - Select File and then proceed";
inline constexpr const char* kReplaceQuestionTail = " Exists - Do yo want to Replace it?";

struct ExportRequest {
    std::array<bool, kExportFieldCount> selected{}; // index 0 is field 1
    std::string fileName;                           // empty: none chosen
    bool includeTitleLine = true;
    bool includeSoldAssets = true;
    // Asset, classification and cost-centre ranges and the sort order; the
    // period is always the entity's current one.
    ReportOptions options;
    SearchParameters search; // applied while the entity's searching is on
};

// The title line: the names of the selected fields in double quotes,
// separated by commas.
std::string exportTitleLine(const ExportRequest& request, const Control& control);

// Runs the export as the window's OK button does: the checks (each refusal
// shown as a warning), the sort index for a sorted order (deleted again at
// the end), the replace question for an existing file, then one line per
// selected asset. The file appears only when complete: it is written under a
// temporary name and renamed over the chosen one, so a failure part way
// leaves any earlier file as it was. Every failure has been shown through the
// prompter when this returns. Progress texts go to `progress`.
Status exportAssets(Entity& entity, const ExportRequest& request, Prompter& prompter,
                    const std::function<void(const std::string&)>& progress = {},
                    int* exported = nullptr);

} // namespace vardelin
