#include "interchange/csv_reader.h"

#include "foundation/cp1252.h"

#include <array>

namespace vardelin {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, code = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool blankRow(const std::vector<std::string>& cells) {
    return cells.size() == 1 && cells[0].empty();
}

} // namespace

char detectCsvDelimiter(std::string_view text) {
    std::array<int, kDelimiters.size()> counts{};
    bool quoted = false;
    for (char c : text) {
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
    if (!validUtf8(bytes)) {
        converted = cp1252ToUtf8(bytes);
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
                if (c == '\n') ++line;
                cell += c;
            }
        } else if (c == '"') {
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
    endRow();
    return table;
}

} // namespace vardelin
