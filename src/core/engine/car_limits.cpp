/*
 * Parses the car-limit table from a Markdown-style file and looks up the limit for an income year
 * or a date. The text is split into lines and pipe-separated cells. Each row whose first cell
 * starts with a digit becomes a year range with an amount, and one bad row fails the whole parse.
 * installedCarLimits finds the file once and keeps the parsed table for the life of the process,
 * empty on any failure.
 */
#include "engine/car_limits.h"

#include "foundation/dates.h"
#include "foundation/input_file.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vardelin {
namespace {

// Strips leading and trailing whitespace, which also removes the carriage return at the end of a
// CRLF line.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// "2024-25": the year it starts in. The second part must follow the first.
std::optional<int> incomeYear(std::string_view s) {
    s = trimmed(s);
    // "2024-25" passes because (2024 + 1) % 100 == 25, and "1999-00" passes because 2000 % 100 is
    // 0; "2024-26" is refused.
    if (s.size() != 7 || s[4] != '-') return std::nullopt;
    int start = 0, next = 0;
    for (int i = 0; i < 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
        start = start * 10 + (s[i] - '0');
    }
    for (int i = 5; i < 7; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
        next = next * 10 + (s[i] - '0');
    }
    if ((start + 1) % 100 != next) return std::nullopt;
    return start;
}

// "57,466": whole dollars with thousands separators.
std::optional<double> dollars(std::string_view s) {
    s = trimmed(s);
    if (s.empty()) return std::nullopt;
    double value = 0;
    // Commas are skipped wherever they fall, so "57,466" gives 57466; a decimal point or a sign is
    // refused.
    for (char c : s) {
        if (c == ',') continue;
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> cells(std::string_view line) {
    std::vector<std::string_view> out;
    line = trimmed(line);
    // Only lines starting with a bar are table rows: "| a | b |" splits into " a ", " b " and an
    // empty tail, which is dropped below.
    if (line.empty() || line.front() != '|') return out;
    line.remove_prefix(1);
    while (!line.empty()) {
        const auto bar = line.find('|');
        out.push_back(line.substr(0, bar));
        if (bar == std::string_view::npos) break;
        line.remove_prefix(bar + 1);
    }
    if (!out.empty() && trimmed(out.back()).empty()) out.pop_back();
    return out;
}

std::string findInstalledFile() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A set, non-empty $VARDELIN_SHARE_DIR is returned without checking that the file exists
    // there.
    if (const char* folder = std::getenv("VARDELIN_SHARE_DIR"); folder && *folder)
        return (fs::path(folder) / "data" / kCarLimitsFileName).string();
    // Installed: <prefix>/bin/vardelin and <prefix>/share/vardelin/data. In a
    // build tree inside the sources: build/src/ui/vardelin and share/data.
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return {};
    // Tries the program's folder and up to four of its parents, two layouts at each, stopping
    // early at the filesystem root.
    for (int up = 0; up < 5 && !dir.empty(); ++up, dir = dir.parent_path()) {
        for (const fs::path& candidate : {dir / "share" / "vardelin" / "data" / kCarLimitsFileName,
                                          dir / "share" / "data" / kCarLimitsFileName}) {
            std::error_code missing; // a folder that is not there is only a miss
            if (fs::is_regular_file(candidate, missing)) return candidate.string();
        }
        if (dir == dir.root_path()) break;
    }
    return {};
}

} // namespace

int incomeYearStart(int year, int month) {
    // July to December belong to the income year starting that calendar year, so March 2025 gives
    // 2024 and July 2025 gives 2025.
    return month >= 7 ? year : year - 1;
}

Result<CarLimits> CarLimits::parse(std::string_view text) {
    CarLimits limits;
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNo;
        const std::vector<std::string_view> row = cells(line);
        // A row whose first cell starts with a digit names a year; the
        // header, the rule and the text around the table do not.
        if (row.empty() || trimmed(row[0]).empty() ||
            !std::isdigit(static_cast<unsigned char>(trimmed(row[0]).front())))
            continue;
        const std::string_view years = trimmed(row[0]);
        // "2010-11 to 2015-16" gives first 2010 and last 2015; a single year makes first equal to
        // last.
        const auto to = years.find(" to ");
        const std::optional<int> first = incomeYear(years.substr(0, to));
        const std::optional<int> last =
            to == std::string_view::npos ? first : incomeYear(years.substr(to + 4));
        const std::optional<double> amount = row.size() < 2 ? std::nullopt : dollars(row[1]);
        // One bad row refuses the whole file with its one-based line number; a range running
        // backwards or a zero amount counts as bad.
        if (!first || !last || *last < *first || !amount || *amount <= 0)
            return Status::failure(errors::refused, "The car limits file has a bad row at line " +
                                                        std::to_string(lineNo));
        limits.rows_.push_back({*first, *last, *amount});
    }
    return limits;
}

Result<CarLimits> CarLimits::load(const std::string& path) {
    Result<std::string> text = readInputFile(path, std::size_t{1} << 20);
    if (!text) return text.status();
    return parse(*text);
}

std::optional<double> CarLimits::forIncomeYear(int startYear) const {
    // Rows are checked in file order, so where ranges overlap the earliest row wins.
    for (const Row& row : rows_)
        if (startYear >= row.firstYear && startYear <= row.lastYear) return row.amount;
    return std::nullopt;
}

std::optional<double> CarLimits::latest() const {
    const Row* last = nullptr;
    for (const Row& row : rows_)
        if (!last || row.lastYear > last->lastYear) last = &row;
    return last ? std::optional<double>(last->amount) : std::nullopt;
}

std::optional<double> CarLimits::forDate(const DateSettings& dates, std::string_view date) const {
    const std::optional<CivilDate> d = parseDate(dates, date);
    if (!d) return std::nullopt;
    return forIncomeYear(incomeYearStart(d->year, d->month));
}

const CarLimits& installedCarLimits() {
    // A function-local static, so the search and read happen on the first call only; a failed load
    // leaves an empty table and its error is dropped.
    static const CarLimits limits = [] {
        const std::string path = findInstalledFile();
        if (path.empty()) return CarLimits{};
        Result<CarLimits> loaded = CarLimits::load(path);
        return loaded ? *loaded : CarLimits{};
    }();
    return limits;
}

double defaultCarLimit(const CarLimits& limits, const Asset& asset, const Control& control,
                       const DateSettings& dates) {
    // An unparsable acquisition date, or a year the table lacks, falls back to the entity's own
    // limit.
    return limits.forDate(dates, asset.acquisitionDate).value_or(control.entityLuxuryLimit);
}

std::optional<double> proposedEntityCarLimit(const CarLimits& limits, const Control& control,
                                             const DateSettings& dates) {
    return limits.forDate(dates, control.yearStartDate);
}

} // namespace vardelin
