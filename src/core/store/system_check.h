#pragma once
// The consistency tools of an entity: the counts check ("Run Test"), the scan
// of indexed codes against their records, and the record-file compression.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <functional>
#include <string>
#include <vector>

namespace vardelin {

inline constexpr const char* kProblemText =
    "There is a potential problem with your Data - note details and if needed, press F1 for HELP";
inline constexpr const char* kSystemCheckOk = "System Check OK";

struct ScanMismatch {
    std::string recordCode, indexCode;
    int recordNo = 0;
    bool repaired = false;
    bool indexDamaged = false; // the index's code cannot be right: never copied
};

struct SystemTestResult {
    int indexCount = 0;  // nextRecordNo - 1 of the index
    int recordCount = 0; // recordCount of the control file
    int keysWalked = 0;  // shown in both second-column boxes
    int blankCodes = 0;
    int blankDescriptions = 0;
    std::vector<std::string> blankDescriptionCodes;
    // Cars ticked "S57AF Applies" whose limit is 0 or below: the calculation
    // would give them no depreciation at all.
    std::vector<std::string> carsWithoutLimit;
    // What the scan would find: keys whose record holds another code, and
    // keys no asset code can be or that are out of key order.
    std::vector<ScanMismatch> codeMismatches;
    int damagedKeys = 0;
    bool sevenBitIndex = false; // "Index Version  - 64 Bit"
    bool problem = false;
    std::string statusText; // the status panel: OK or the problem text
    std::string indexVersionText() const;
};

// "Run Test". Opens the entity's files and reads the control file first.
Status runSystemTest(Entity& entity, SystemTestResult& result);

struct ScanProgress {
    std::string key;
    int recordNo = 0;
    int total = 0;
};

struct ScanResult {
    int totalRecords = 0; // recordCount
    int scanned = 0;
    bool aborted = false;
    std::vector<ScanMismatch> mismatches;
    std::string warningLine; // "Finished Scanning", "Terminated" or "Mismatch! Do a re-build"
    bool problem = false;
};

// "Scan Record File": every indexed code against its record, asking through
// the prompter whether to repair each mismatch. A mismatch whose index code
// is damaged (not a code an asset may hold, or out of key order) is not
// offered: the record keeps its code and the index needs rebuilding. `onStep` runs before each key
// (let the user interface breathe there); returning false aborts the scan.
Status scanRecordFile(Entity& entity, Prompter& prompter, ScanResult& result,
                      const std::function<bool(const ScanProgress&)>& onStep = {});

// "List Keys in Records": the number of records to list, asked in an input
// box; nullopt when the user gives up.
std::optional<int> askKeyListingCount(const Entity& entity, Prompter& prompter);

// "Compress Record File": rewrites the record file with exactly recordCount
// records, renaming the work file over it. Asks first; a failure of the
// files is left for the caller to show.
Status compressRecordFile(Entity& entity, Prompter& prompter);

} // namespace vardelin
