#pragma once
// The regional date order and the formats derived from it. Set once at
// start-up and passed to every date routine.
#include "codes/date_order.h"

#include <string>

namespace vardelin {

struct DateSettings {
    DateOrder dateOrder = DateOrder::DayFirst;
    std::string displayDateFormat = "dd/mm/yyyy"; // every date is shown and held in this form
    std::string shortDateFormat = "dd/mm/yy";
    std::string eightDigitPattern = "00/00/0000";
    std::string baseDate = "31/12/1911"; // day number 0
    long sixDigitLow = 10100, sixDigitHigh = 311299;
    long eightDigitLow = 1011900, eightDigitHigh = 31122999;

    static DateSettings forOrder(DateOrder order);
};

} // namespace vardelin
