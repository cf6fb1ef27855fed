/*
 * Writes the selected fields of each asset chosen by an AssetSweep to a CR LF text file. For every
 * asset the depreciation engine runs for tax and then for book, to supply the opening written-down
 * values. Refusals and file errors are shown through the prompter, by refuse and fileError, before
 * the status is returned. For a sorted order a sort index is built first, and SortFileGuard
 * deletes it on every return once building has started. The output is collected in memory and
 * written in one atomic call.
 */
#include "interchange/export.h"

#include "engine/depreciation.h"
#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "foundation/text.h"
#include "interchange/interchange_errors.h"
#include "reports/asset_sweep.h"
#include "reports/sort_index.h"
#include "store/entity_files.h"

namespace vardelin {
namespace {

// Spreadsheets on the platform the files travel to expect CR LF.
constexpr const char* kLineEnd = "\r\n";

Status refuse(Prompter& prompter, const char* text) {
    prompter.beep();
    // Beeps before the warning; the status returned is the one showFailure gives back.
    return showFailure(prompter, MessageKind::Warning, Status::failure(errors::refused, text));
}

Status fileError(Prompter& prompter, int error) {
    return showFailure(prompter, MessageKind::Error,
                       Status::failure(error, interchangeErrorText(error)));
}

// Removes the sort work file however the export ends.
struct SortFileGuard {
    // Held by reference, so the guard must not outlive the entity.
    const Entity& entity;
    bool built = false;
    ~SortFileGuard() {
        if (built) deleteSortIndex(entity);
    }
};

} // namespace

std::string exportTitleLine(const ExportRequest& request, const Control& control) {
    std::string line;
    for (int n = 1; n <= kExportFieldCount; ++n) {
        // Field n is at selected[n - 1]; unselected fields leave no empty column.
        if (!request.selected[n - 1]) continue;
        if (!line.empty()) line += ',';
        line += '"' + exportFieldName(n, control) + '"';
    }
    return line;
}

Status exportAssets(Entity& entity, const ExportRequest& request, Prompter& prompter,
                    const std::function<void(const std::string&)>& progress, int* exported) {
    auto show = [&](const std::string& text) {
        if (progress) progress(text);
    };
    // Zeroed first, so a caller sees 0 after any early return.
    if (exported) *exported = 0;
    const ReportOptions& options = request.options;
    if (assetRangeReversed(options)) return refuse(prompter, kToCodeBeforeFromCode);

    SortFileGuard sortFile{entity};
    const bool sorted = options.reportSortOption >= kSortCostCentreClass &&
                        options.reportSortOption <= kSortCostCentreOnly;
    if (sorted) {
        show("Sorting Index");
        // Set before building, so an index left part-built by a failure is deleted too.
        sortFile.built = true;
        if (Status s = BuildSortIndex(entity, options, request.search, prompter); !s)
            return fileError(prompter, s.error);
    }

    const Control& control = entity.control;
    const std::string title = exportTitleLine(request, control);
    // These checks run after any sort index is built; the guard removes the index when they
    // refuse.
    if (title.empty()) return refuse(prompter, kNoFieldsSelected);
    if (request.fileName.empty()) return refuse(prompter, kNoDataFileSelected);
    if (fileExists(request.fileName) &&
        !prompter.askYesNo(MessageKind::Warning, request.fileName + kReplaceQuestionTail, true))
        return Status::cancelled();

    show("Exporting");
    std::string out;
    if (request.includeTitleLine) out += title + kLineEnd;

    DepreciationEngine engine(entity.settings().dates);
    engine.periodStartDate = control.currentPeriodStart;
    engine.periodEndDate = control.currentPeriodEnd;
    AssetSweep sweep(entity, options, request.search);
    if (Status s = sweep.StartSweep(); !s) return fileError(prompter, s.error);
    Asset asset;
    int lines = 0;
    while (sweep.NextSelectedAsset(asset)) {
        // A sale date with a positive day number marks a sold asset.
        if (!request.includeSoldAssets && dayNumber(entity.settings().dates, asset.saleDate) > 0)
            continue;
        show("Exporting - " + trim(asset.assetCode));
        // Tax first, then book; the engine may round the sale price in place.
        engine.calculateDepreciation(Book::Tax, kModeNormal, asset, control);
        // Each opening value is copied out before the next calculation replaces engine.result.
        const double taxOpening = engine.result.openingWdv;
        engine.calculateDepreciation(Book::BookValue, kModeNormal, asset, control);
        const double bookOpening = engine.result.openingWdv;
        std::string line;
        for (int n = 1; n <= kExportFieldCount; ++n) {
            if (!request.selected[n - 1]) continue;
            if (!line.empty()) line += ',';
            line += exportFieldText(n, asset, taxOpening, bookOpening);
        }
        out += line + kLineEnd;
        ++lines;
    }
    // A sweep failure is picked up only after the loop, from the sweep's status.
    if (!sweep.status().ok()) return fileError(prompter, sweep.status().error);

    // Nothing is written until every line is built; a nonzero return is the file-error number.
    if (int error = writeFileAtomically(request.fileName, out)) return fileError(prompter, error);
    // The count is stored only on success.
    if (exported) *exported = lines;
    show("FINISHED");
    return Status::success();
}

} // namespace vardelin
