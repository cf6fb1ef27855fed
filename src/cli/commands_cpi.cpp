// The CPI table shared by every entity: cpi show, cpi set.
#include "cli_context.h"
#include "command_registry.h"

#include "engine/cpi_table.h"
#include "foundation/file_errors.h"
#include "store/entity_files.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace vardelin::cli {
namespace {

// The CPI file is resolved under the program folder rather than the work directory, so one table
// serves every entity.
std::string cpiPath(const Settings& s) {
    return resolveIgnoringCase(s.programFolder, "SHCON.DAT");
}

// from_chars reports empty text as an error, so no separate check for empty text is needed. A
// leading '+', spaces or trailing text are all refused.
bool wholeNumber(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void printRow(const CpiTable& table, int year) {
    // The row index is the offset from kCpiFirstYear, so callers must keep year within the table's
    // rows. Figures are stored in hundredths, so a stored 12345 prints as 123.45.
    const auto& row = table.rows[static_cast<std::size_t>(year - kCpiFirstYear)];
    char line[96];
    std::snprintf(line, sizeof line, "%d %10.2f %10.2f %10.2f %10.2f", year, row[0] / 100.0,
                  row[1] / 100.0, row[2] / 100.0, row[3] / 100.0);
    std::cout << line << "\n";
}

int commandCpi(Context& ctx) {
    const auto& words = ctx.args.positional;
    if (words.empty() || (words[0] != "show" && words[0] != "set"))
        return fail("usage: cpi show [YEAR] | cpi set YEAR QUARTER VALUE");
    CpiTable table;
    const std::string path = cpiPath(ctx.settings);
    // A missing file is not an error: the table keeps its default contents, show prints them, and
    // set goes on to write a new file.
    if (Status s = readCpiTable(path, table); !s && s.error != errors::fileNotFound) return fail(s);
    int year = 0;
    if (words[0] == "show") {
        if (words.size() > 2) return fail("usage: cpi show [YEAR]");
        // year stays 0 when no YEAR is given, and 0 below means print every row.
        if (words.size() == 2 && (!wholeNumber(words[1], year) || year < kCpiFirstYear ||
                                  year >= kCpiFirstYear + kCpiRows))
            return fail("The CPI table holds the years 1950 to 2049");
        std::cout << "Year   March Qtr   June Qtr   Sept Qtr    Dec Qtr\n";
        if (year != 0)
            printRow(table, year);
        else
            for (int y = kCpiFirstYear; y < kCpiFirstYear + kCpiRows; ++y) printRow(table, y);
        return 0;
    }
    int quarter = 0;
    double value = 0;
    if (words.size() != 4 || !wholeNumber(words[1], year) || !wholeNumber(words[2], quarter))
        return fail("usage: cpi set YEAR QUARTER VALUE");
    // VALUE is parsed as a double, with the same whole-text rule used for the year and the
    // quarter.
    auto [end, ec] = std::from_chars(words[3].data(), words[3].data() + words[3].size(), value);
    if (ec != std::errc() || end != words[3].data() + words[3].size())
        return fail("VALUE must be a number");
    // The table is written only after enterCpiFigure accepts the figure, so a refused figure
    // leaves the file as it was.
    if (Status s = enterCpiFigure(table, year, quarter, value); !s) return fail(s);
    if (Status s = writeCpiTable(path, table); !s) return fail(s);
    printRow(table, year);
    return 0;
}

const RegisterCommand registerCpi("cpi", commandCpi, "CPI table",
                                  R"(  cpi show [YEAR]     the CPI figures of every year, or of one
  cpi set YEAR QUARTER VALUE   store a figure (quarter 1 March ... 4 December; at most 320)
)");

} // namespace
} // namespace vardelin::cli
