#pragma once
// A spreadsheet's CSV text read into rows of cells, whatever program wrote
// it: the delimiter is a comma, a semicolon or a tab (the one the first row
// uses most), fields may be quoted ("" inside stands for one quote, and a
// quoted field may run over several lines), lines end in CR LF or LF, and
// the text is UTF-8 (with or without its byte-order mark) or, when it is not
// valid UTF-8, Windows-1252. Cells come out as UTF-8.
#include "foundation/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

struct CsvRow {
    int line = 0; // the file's line the row starts on, counted from 1
    std::vector<std::string> cells;
};

struct CsvTable {
    char delimiter = ',';
    bool wasWindows1252 = false;
    std::vector<CsvRow> rows; // blank lines left out
};

// The delimiter the first row uses most among ',' ';' and tab, outside
// quotes; a comma when it uses none.
char detectCsvDelimiter(std::string_view utf8Text);

// The rows of `bytes`. Refused, naming the line, when a quoted field is
// still open at the end of the text.
Result<CsvTable> readCsv(std::string_view bytes);

} // namespace vardelin
