// Any bytes as SHCON.DAT: the reader fills the table or fails with an error
// number, and a table it read is written and read back unchanged.
#include "engine/cpi_table.h"
#include "fuzz_scratch.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    const std::string path = fuzz::writeScratchFile("SHCON.DAT", data, size);
    CpiTable table;
    if (!readCpiTable(path, table)) return 0;
    const DateSettings dates = DateSettings::forOrder(DateOrder::DayFirst);
    for (const char* date : {"01/01/1950", "31/12/2049", "15/08/1999", "29/02/2024"})
        (void)cpiForDate(table, dates, date);
    if (!writeCpiTable(path, table)) std::abort();
    CpiTable again;
    if (!readCpiTable(path, again)) std::abort();
    if (again.rows != table.rows) std::abort();
    return 0;
}
