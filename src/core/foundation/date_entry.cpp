/*
 * Accepts a typed date only when it reads as a date both as typed and after normaliseDate, and
 * returns the normalised display form.
 */
#include "foundation/date_entry.h"

#include "foundation/dates.h"

namespace vardelin {

std::optional<std::string> enteredDate(const DateSettings& dates, std::string_view text) {
    if (!isValidDate(dates, text)) return std::nullopt;
    std::string date = normaliseDate(dates, text);
    if (!isValidDate(dates, date)) return std::nullopt;
    return date;
}

} // namespace vardelin
