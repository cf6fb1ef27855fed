#pragma once
// A date typed into a change window, checked and put in display form.
#include "foundation/date_settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

// The date in display form, or nothing when the text is not a date. A text
// that passes the check but does not survive normalising (seven characters
// such as "30/6/27" gain a "0") is not a date either, so that no garbled
// date is ever stored.
std::optional<std::string> enteredDate(const DateSettings& dates, std::string_view text);

} // namespace vardelin
