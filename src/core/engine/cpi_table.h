#pragma once
// The consumer-price-index table shared by every entity (SHCON.DAT in the
// program folder): one row a year from 1950 to 2049, four quarterly figures
// each, stored as the index figure times 100.
#include "foundation/date_settings.h"
#include "foundation/status.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr int kCpiFirstYear = 1950;
inline constexpr int kCpiRows = 100;
inline constexpr double kCpiLargestFigure = 320;
inline constexpr const char* kCpiTooLargeMessage = "CPI Figure too large: Re-Enter";

struct CpiTable {
    // rows[k][q]: year 1950 + k, quarter q + 1 (March, June, September, December).
    std::array<std::array<float, 4>, kCpiRows> rows{};
};

// Reads the file into `table`, creating it empty when missing. Rows past the
// file's end keep the values they had; a file that cannot be found at all
// sets every row to 0 and fails with 53. On a failure the rows read before
// the error keep their new values.
Status readCpiTable(const std::string& path, CpiTable& table);
// Rewrites all 100 lines atomically.
Status writeCpiTable(const std::string& path, const CpiTable& table);

// The quarter of a month: 1 for January to March ... 4 for October to December.
int cpiQuarterOfMonth(int month);
// The CPI (stored value / 100) for a date; nullopt when the date is not valid
// or its year has no row.
std::optional<double> cpiForDate(const CpiTable& table, const DateSettings& dates,
                                 std::string_view date);
// Stores a figure typed in the table window, or refuses it (not shown).
Status enterCpiFigure(CpiTable& table, int year, int quarter, double figure);

} // namespace vardelin
