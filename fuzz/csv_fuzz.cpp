// Any bytes as a spreadsheet's CSV text: reading ends in rows or a refusal
// naming a line, and the rows start on later and later lines.
#include "interchange/csv_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Result<CsvTable> table = readCsv(bytes);
    if (!table.ok()) return 0;
    int previous = 0;
    for (const CsvRow& row : table->rows) {
        if (row.line <= previous || row.cells.empty()) std::abort();
        previous = row.line;
    }
    return 0;
}
