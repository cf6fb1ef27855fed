#pragma once
// Day numbers for the engine, which converts an asset's date texts on every
// call: display dates take a direct path, anything else goes through the
// general dayNumber, with the same result either way.
#include "foundation/date_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vardelin {

std::int32_t fastDayNumber(const DateSettings& s, std::string_view text);

// The day number of the text last converted, kept for a sweep over many
// assets with the same range and entity dates.
class CachedDay {
public:
    std::int32_t dayOf(const DateSettings& s, const std::string& text) {
        if (!valid_ || text != text_) {
            text_ = text;
            day_ = fastDayNumber(s, text);
            valid_ = true;
        }
        return day_;
    }

private:
    std::string text_;
    std::int32_t day_ = 0;
    bool valid_ = false;
};

} // namespace vardelin
