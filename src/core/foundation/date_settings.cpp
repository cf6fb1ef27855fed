/*
 * Builds the date settings for one regional order. Month-first and year-first replace every field
 * with their own formats, base date and number ranges, while day-first returns the member defaults
 * unchanged.
 */
#include "foundation/date_settings.h"

namespace vardelin {

DateSettings DateSettings::forOrder(DateOrder order) {
    DateSettings s;
    switch (order) {
    case DateOrder::MonthFirst:
        s.dateOrder = order;
        s.displayDateFormat = "mm/dd/yyyy";
        s.shortDateFormat = "mm/dd/yy";
        s.eightDigitPattern = "00/00/0000";
        s.baseDate = "12/31/1911";
        s.sixDigitLow = 10100;
        s.sixDigitHigh = 123199;
        s.eightDigitLow = 1011900;
        s.eightDigitHigh = 12312999;
        break;
    case DateOrder::YearFirst:
        s.dateOrder = order;
        s.displayDateFormat = "yyyy/mm/dd";
        s.shortDateFormat = "yy/mm/dd";
        s.eightDigitPattern = "0000/00/00";
        s.baseDate = "1911/12/31";
        s.sixDigitLow = 101;
        // Year-first six-digit numbers read as yy/mm/dd, so the low bound 101 pads to 00/01/01,
        // which is 1 January 2000.
        s.sixDigitHigh = 991231;
        s.eightDigitLow = 19000101;
        s.eightDigitHigh = 29991231;
        break;
    case DateOrder::DayFirst: // the member defaults
        break;
    }
    return s;
}

} // namespace vardelin
