#pragma once
// The car limit: the highest first element of cost a car's decline in value
// may be worked out on, fixed by the income year (1 July to 30 June) in which
// the car is first used. The figures change with the law each year, so they
// live in a data file shipped beside the program (share/data/car-limits.md),
// read here; the program holds none of them.
#include "foundation/date_settings.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/control.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

inline constexpr const char* kCarLimitsFileName = "car-limits.md";

class CarLimits {
public:
    // The rows of the file's table: "| 2010-11 to 2015-16 | 57,466 |" or
    // "| 2024-25 | 69,674 |". Other lines (headings, the sources, the
    // table's header and rule) are text for the reader. A row that names a
    // year yet holds no amount is refused with its line number.
    static Result<CarLimits> parse(std::string_view text);
    static Result<CarLimits> load(const std::string& path);

    // The limit of the income year that starts in July of `startYear`.
    std::optional<double> forIncomeYear(int startYear) const;
    // The limit of the income year a date (display form) lies in.
    std::optional<double> forDate(const DateSettings& dates, std::string_view date) const;
    bool empty() const { return rows_.empty(); }
    // The limit of the latest income year the table knows.
    std::optional<double> latest() const;

private:
    struct Row {
        int firstYear = 0, lastYear = 0; // the calendar years the income years start in
        double amount = 0;
    };
    std::vector<Row> rows_;
};

// The calendar year in which the income year of a date starts (1 July).
int incomeYearStart(int year, int month);

// The table installed with the program, read once: found from the running
// program's own location (<prefix>/share/vardelin/data beside <prefix>/bin, or
// share/data up the build tree), so it is there whatever the data folder
// holds. $VARDELIN_SHARE_DIR names the folder instead. Empty when none is
// found or it cannot be read.
const CarLimits& installedCarLimits();

// The limit a car gets when none was entered: the table's figure for the
// income year of its acquisition date (which stands for the day it was first
// used), else the entity's own "S57AF Luxury Limit".
double defaultCarLimit(const CarLimits& limits, const Asset& asset, const Control& control,
                       const DateSettings& dates);

// The limit a new entity proposes: the table's figure for the income year
// its year start lies in; nothing when the table has no figure for it.
std::optional<double> proposedEntityCarLimit(const CarLimits& limits, const Control& control,
                                             const DateSettings& dates);

} // namespace vardelin
