#pragma once
// Importing assets from a comma-separated ASCII file into the open entity:
// the new records are appended, the record count and control file written
// and the index rebuilt from the record file.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/entity.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vardelin {

class ImportItemReader;

inline constexpr const char* kImportNoFileSelected =
    "No Data File Selected - Select File and then proceed";

// The question before importing into a register that already holds assets.
std::string existingAssetsQuestion(int recordCount);

struct ImportRequest {
    std::string fileName;           // empty: none chosen
    bool transferBalancing = false; // "Transfer Balancing Charge etc": group 4 is in the file
};

struct ImportResult {
    int imported = 0;    // records appended
    int recordCount = 0; // the entity's asset count afterwards
};

// Where the values of one asset stand in the file, and what was wrong with
// them: each problem reads "line 3, item 6: <why>".
struct ImportProblems {
    std::vector<std::string> lines;
    std::map<Field, std::pair<int, int>> positions; // line and item of the last asset's amounts
    // Adds a problem of the item at `line`, `item`.
    void add(int line, int item, const std::string& why);
};

// Reads the next asset's items (group 1, then groups 2 to 5 as the register
// type, the request and the entity's optional-data option say) into `asset`,
// which starts from the import defaults. Returns 0, 62 at the end of the file
// (also in the middle of an asset) or another error number; *empty is true
// when the code item was empty, which ends the import. With `problems`, an
// item that is not a number (13) or out of range (6) is listed there and
// the reading goes on (the field keeps its default).
int readImportAsset(ImportItemReader& reader, const Control& control, bool transferBalancing,
                    Asset& asset, bool* emptyCode, ImportProblems* problems = nullptr);

// Runs the import as the window's Import button does. Every failure has been
// shown through the prompter when this returns. Every bad value of the file
// (not a number, out of range, an amount an asset may not hold) is listed
// with its line and item, and then nothing is imported. A car ticked with a
// limit of 0 gets the car limit of its year. A read error or a file with
// more assets than the register can hold stops with the register as it was
// (the record count, control file and index untouched).
Status importAssets(Entity& entity, const ImportRequest& request, Prompter& prompter,
                    const std::function<void(const std::string&)>& progress = {},
                    ImportResult* result = nullptr);

} // namespace vardelin
