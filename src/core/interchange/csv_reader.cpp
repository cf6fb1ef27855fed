/*
 * Splits CSV text into rows of cells. A byte-order mark is stripped, text that is not valid UTF-8
 * is converted from Windows-1252, and the delimiter is picked from the first line. A single pass
 * then builds the cells while it tracks the quote state and line numbers, and the endRow lambda
 * commits each row.
 */
#include "interchange/csv_reader.h"

#include "foundation/cp1252.h"

#include <array>

namespace vardelin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};

bool blankRow(const std::vector<std::string>& cells) {
    // A row with one empty cell is an empty line; a row of delimiters only, such as ",,", has
    // several cells and is kept.
    return cells.size() == 1 && cells[0].empty();
}

} // namespace

char detectCsvDelimiter(std::string_view text) {
    std::array<int, kDelimiters.size()> counts{};
    bool quoted = false;
    for (char c : text) {
        // A doubled quote toggles twice, so it leaves the state as it was.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == '\n' || c == '\r')) break;
        for (std::size_t d = 0; d < kDelimiters.size(); ++d)
            if (!quoted && c == kDelimiters[d]) ++counts[d];
    }
    std::size_t best = 0;
    for (std::size_t d = 1; d < kDelimiters.size(); ++d)
        if (counts[d] > counts[best]) best = d;
    return kDelimiters[best];
}

Result<CsvTable> readCsv(std::string_view bytes) {
    CsvTable table;
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    std::string converted;
    if (!isValidUtf8(bytes)) {
        converted = cp1252ToUtf8(bytes);
        // converted must outlive the loop, since bytes now views its buffer.
        bytes = converted;
        table.wasWindows1252 = true;
    }
    table.delimiter = detectCsvDelimiter(bytes);

    int line = 1;
    CsvRow row{line, {std::string()}};
    bool quoted = false;
    int quoteLine = 0;
    auto endRow = [&] {
        if (!blankRow(row.cells)) table.rows.push_back(std::move(row));
        // The new row takes the line already advanced past the break, so it records the line it
        // starts on.
        row = CsvRow{line, {std::string()}};
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        std::string& cell = row.cells.back();
        if (quoted) {
            if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                // A line break inside a field is kept as LF alone.
            } else {
                // A line break inside a quoted field still advances the count, so later rows keep
                // their file line numbers.
                if (c == '\n') ++line;
                cell += c;
            }
        } else if (c == '"') {
            // A quote in the middle of an unquoted cell also opens quoting, so ab"c"d reads as
            // abcd.
            quoted = true;
            quoteLine = line;
        } else if (c == table.delimiter) {
            row.cells.emplace_back();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            ++line;
            endRow();
        } else {
            cell += c;
        }
    }
    if (quoted)
        return Status::failure(errors::typeMismatch,
                               "line " + std::to_string(quoteLine) +
                                   ": a quoted item is not closed before the end of the file");
    // Commits a last row that has no line break after it; after a final newline the fresh row is
    // blank and dropped.
    endRow();
    return table;
}

} // namespace vardelin
