/*
 * Runs the acceptance checks on report options and on the stored default answers in a fixed order:
 * dates, then the asset range, then the two "only" options. The first check that fails returns a
 * refusal naming the field that gets the focus. Both windows share one private check, each passing
 * its own set of values.
 */
#include "reports/report_option_checks.h"

#include "foundation/dates.h"
#include "foundation/text.h"

namespace vardelin {
namespace {

Status refuse(const char* text, Field field) {
    return Status::failure(errors::refused, text, field);
}

Status check(const std::string& fromDate, const std::string& toDate, const std::string& fromAsset,
             const std::string& toAsset, YesNo onlyAdded, YesNo onlyDisposed,
             const Control& control, const DateSettings& dates) {
    // The dates are compared as day numbers under the date settings, so the display format does
    // not affect the order.
    if (datesOutOfRange(fromDate, toDate, control, dates))
        return refuse(kDatesOutOfRange, Field::fromDate);
    // Plain text order of the trimmed codes: the character 0 (FIRST) sorts
    // before every code and 255 (LAST) after.
    if (trim(toAsset) < trim(fromAsset)) return refuse(kFromCodeBeforeToCode, Field::fromAsset);
    if (onlyAdded == YesNo::Yes && onlyDisposed == YesNo::Yes)
        return refuse(kAddedAndDisposedBoth, Field::onlyNewlyDisposed);
    return Status::success();
}

} // namespace

bool datesOutOfRange(const std::string& fromDate, const std::string& toDate, const Control& control,
                     const DateSettings& dates) {
    // Only From is tested against the year start and only To against the year end, so a From date
    // after the To date still passes here.
    return dayNumber(dates, fromDate) < dayNumber(dates, control.yearStartDate) ||
           dayNumber(dates, toDate) > dayNumber(dates, control.yearEndDate);
}

Status checkReportOptions(const ReportOptions& o, const Control& control,
                          const DateSettings& dates) {
    return check(o.periodStartDate, o.periodEndDate, o.reportFromAsset, o.reportToAsset,
                 o.reportOnlyNewlyAdded, o.reportOnlyNewlyDisposed, control, dates);
}

Status checkEntityRange(const ReportOptions& o) {
    // Both codes are trimmed and put in capitals. For example, From "b" and To "A" become "B" and
    // "A", and because "A" sorts first the range is refused.
    if (upperAscii(trim(o.reportToEntity)) < upperAscii(trim(o.reportFromEntity)))
        return refuse(kToBeforeFrom, Field::toEntity);
    return Status::success();
}

Status checkDefaultAnswers(const Control& c, const DateSettings& dates) {
    // The control supplies both the values checked and the year bounds they are checked against.
    return check(c.currentPeriodStart, c.currentPeriodEnd, c.defaultFromAsset, c.defaultToAsset,
                 c.onlyNewlyAdded, c.onlyNewlyDisposed, c, dates);
}

} // namespace vardelin
