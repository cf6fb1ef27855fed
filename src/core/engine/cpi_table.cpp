/*
 * Loads, saves and queries the CPI table, stored as a quoted list of numbers with one line per
 * year. Reading fills the rows in order until the file or the row count runs out. Lookups map a
 * date's year and quarter to a row and column and undo the times-100 storage.
 */
#include "engine/cpi_table.h"

#include "foundation/atomic_file.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/file_ops.h"
#include "foundation/status.h"
#include "store/quoted_list.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace vardelin {

static int readCpiFile(const std::string& path, CpiTable& table) {
    // The file is created empty when it does not exist yet; an existing one
    // is only read, so a read-only table still loads.
    int fd = -1;
    int error = fileops::openRegular(path, O_RDONLY, fd);
    // Only a missing file is created; an open that fails for any other reason returns that error.
    if (error == errors::fileNotFound) error = fileops::openRegular(path, O_RDWR | O_CREAT, fd);
    if (error == errors::fileNotFound || error == errors::pathNotFound) {
        table = CpiTable{};
        return errors::fileNotFound;
    }
    if (error != 0) return error;
    ::close(fd);
    std::string bytes;
    if (int error = readWholeFile(path, bytes); error != 0) return error;

    std::string_view rest(bytes);
    for (int row = 0; row < kCpiRows && !rest.empty(); ++row) {
        std::size_t end = rest.find_first_of("\r\n");
        std::string_view line = rest.substr(0, end);
        // Each line ends at the first CR or LF, and a CR LF pair is consumed as one break, so a
        // CRLF file does not yield empty rows.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        if (rest.substr(0, 2) == "\r\n")
            rest.remove_prefix(2);
        else if (!rest.empty())
            rest.remove_prefix(1);
        QuotedListReader reader(line);
        for (auto& figure : table.rows[static_cast<std::size_t>(row)]) {
            double value = 0;
            if (int error = reader.readNumber(value); error != 0) return error;
            // A non-finite figure, or one beyond 1e30 in size, fails the whole read with
            // errors::overflow before it is narrowed to float.
            if (!std::isfinite(value) || std::fabs(value) > 1e30) return errors::overflow;
            figure = static_cast<float>(value);
        }
    }
    return 0;
}

Status readCpiTable(const std::string& path, CpiTable& table) {
    const int error = readCpiFile(path, table);
    return error == 0 ? Status::success() : Status::failure(error);
}

Status writeCpiTable(const std::string& path, const CpiTable& table) {
    QuotedListWriter writer;
    for (const auto& row : table.rows) {
        for (float figure : row) writer.single(figure);
        writer.endLine();
    }
    const int error = writeFileAtomically(path, writer.str());
    return error == 0 ? Status::success() : Status::failure(error);
}

int cpiQuarterOfMonth(int month) {
    // Dividing by 3.1 rather than 3 keeps March, June, September and December in their own
    // quarter: 3 / 3.1 truncates to 0, giving quarter 1; 4 / 3.1 gives 1, quarter 2; 12 / 3.1
    // gives 3, quarter 4.
    return static_cast<int>(month / 3.1) + 1;
}

std::optional<double> cpiForDate(const CpiTable& table, const DateSettings& dates,
                                 std::string_view date) {
    auto d = parseDate(dates, date);
    if (!d || d->year < kCpiFirstYear || d->year >= kCpiFirstYear + kCpiRows) return std::nullopt;
    const auto& row = table.rows[static_cast<std::size_t>(d->year - kCpiFirstYear)];
    return row[static_cast<std::size_t>(cpiQuarterOfMonth(d->month) - 1)] / 100.0;
}

Status enterCpiFigure(CpiTable& table, int year, int quarter, double figure) {
    if (year < kCpiFirstYear || year >= kCpiFirstYear + kCpiRows || quarter < 1 || quarter > 4)
        return Status::failure(errors::refused, "No CPI row for " + std::to_string(year) +
                                                    " quarter " + std::to_string(quarter));
    if (!std::isfinite(figure) || figure > kCpiLargestFigure)
        return Status::failure(errors::refused, kCpiTooLargeMessage);
    table.rows[static_cast<std::size_t>(year - kCpiFirstYear)]
              [static_cast<std::size_t>(quarter - 1)] = static_cast<float>(figure * 100);
    return Status::success();
}

} // namespace vardelin
