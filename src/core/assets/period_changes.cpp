/*
 * Checks and applies changes to an entity's control dates: the financial year, the current period
 * inside it, and the commencement date. The field checks return their refusals without showing
 * them. The Accept-style functions show refusals as warnings through warned, ask their question,
 * then change entity.control and write it through writeControl. Changing the commencement date
 * first rewrites every record's original WDV from a depreciation engine run over a working copy of
 * the control, and only after that writes the new date.
 */
#include "assets/period_changes.h"

#include "engine/depreciation.h"
#include "foundation/amounts.h"
#include "foundation/date_entry.h"
#include "foundation/dates.h"
#include "foundation/text.h"

namespace vardelin {
namespace {

// Every refusal from the Accept-style functions goes through here, so the user sees it as a
// warning and the caller still gets the failing Status back.
Status warned(Prompter& prompter, Status refusal) {
    return showFailure(prompter, MessageKind::Warning, std::move(refusal));
}

Status warned(Prompter& prompter, const std::string& text) {
    return warned(prompter, Status::failure(errors::refused, text));
}

// An empty string means the date could not be parsed, and the New Year window then proposes an
// empty field.
std::string yearLater(const DateSettings& dates, const std::string& text) {
    auto d = parseDate(dates, text);
    if (!d) return {};
    d->year += 1;
    // A year after a leap year is never a leap year, so a 29th of month 2 would not exist and is
    // moved back to the 28th.
    if (d->month == 2 && d->day == 29) d->day = 28;
    return formatDate(*d, dates.displayDateFormat);
}

// Writes the control fields; on failure they are put back as they were.
Status writeControl(Entity& entity, const Control& before) {
    Status s = entity.PutControl();
    // Putting the old fields back keeps entity.control matching the control file when the write
    // fails.
    if (!s) entity.control = before;
    return s;
}

Status checkYearField(const DateSettings& dates, const std::string& text, const char* invalid,
                      std::string* normalised) {
    // A blank field may stay. *normalised is not touched then, so the caller keeps whatever it
    // held.
    if (isBlank(text)) return Status::success();
    const auto date = enteredDate(dates, text);
    if (!date) return Status::failure(errors::refused, invalid);
    // normalised may be null when the caller only wants the check.
    if (normalised) *normalised = *date;
    return Status::success();
}

// Refuses a date text that may not stay in a period field.
Status checkPeriodField(const DateSettings& dates, const Control& control, const std::string& text,
                        const char* invalid, const char* before, const char* after) {
    if (isBlank(text)) return Status::success();
    const auto date = enteredDate(dates, text);
    if (!date) return Status::failure(errors::refused, invalid);
    // Dates are compared as day numbers, and both bounds are inclusive: a date equal to the year
    // start or the year end passes.
    const std::int32_t day = dayNumber(dates, *date);
    if (day < dayNumber(dates, control.yearStartDate))
        return Status::failure(errors::refused, before);
    if (day > dayNumber(dates, control.yearEndDate)) return Status::failure(errors::refused, after);
    return Status::success();
}

} // namespace

YearDates proposeNewYear(const DateSettings& dates, const Control& control) {
    return {yearLater(dates, control.yearStartDate), yearLater(dates, control.yearEndDate)};
}

Status checkYearStart(const DateSettings& dates, const std::string& text, std::string* normalised) {
    return checkYearField(dates, text, "Invalid Start Date", normalised);
}

Status checkYearEnd(const DateSettings& dates, const std::string& text, std::string* normalised) {
    return checkYearField(dates, text, "Invalid End Date", normalised);
}

Status changeYear(Entity& entity, const std::string& start, const std::string& end,
                  Prompter& prompter) {
    const DateSettings& dates = entity.settings().dates;
    const auto startDate = enteredDate(dates, start);
    if (!startDate) return warned(prompter, "Invalid Start Date");
    const auto endDate = enteredDate(dates, end);
    if (!endDate) return warned(prompter, "Invalid End Date");
    const std::string& s = *startDate;
    const std::string& e = *endDate;
    // Only an end strictly before the start is refused, so a one-day year with equal dates is
    // accepted.
    if (dayNumber(dates, e) < dayNumber(dates, s))
        return warned(prompter, "End Date Before Start Date");
    if (!prompter.askYesNo(MessageKind::Question, kYearQuestion, true)) return Status::cancelled();
    const Control before = entity.control;
    // A new year also resets the current period to span the whole year.
    entity.control.yearStartDate = entity.control.currentPeriodStart = s;
    entity.control.yearEndDate = entity.control.currentPeriodEnd = e;
    return writeControl(entity, before);
}

Status checkPeriodStart(const DateSettings& dates, const Control& control,
                        const std::string& text) {
    return checkPeriodField(dates, control, text, "Invalid Start Date",
                            "Period Start Date before Year Start Date",
                            "Period Start Date After Year End Date");
}

Status checkPeriodEnd(const DateSettings& dates, const Control& control, const std::string& text) {
    return checkPeriodField(dates, control, text, "Invalid End Date",
                            "Period End Date before Year Start Date",
                            "Period End Date After Year End Date");
}

Status changePeriod(Entity& entity, const std::string& start, const std::string& end,
                    Prompter& prompter) {
    const DateSettings& dates = entity.settings().dates;
    // The field checks let a blank text through, so a blank start or end is refused only by the
    // enteredDate steps below, with the "Invalid Period ..." wording.
    if (Status s = checkPeriodStart(dates, entity.control, start); !s)
        return warned(prompter, std::move(s));
    if (Status s = checkPeriodEnd(dates, entity.control, end); !s)
        return warned(prompter, std::move(s));
    const auto startDate = enteredDate(dates, start);
    if (!startDate) return warned(prompter, "Invalid Period Start Date");
    const auto endDate = enteredDate(dates, end);
    if (!endDate) return warned(prompter, "Invalid Period End Date");
    const std::string& s = *startDate;
    const std::string& e = *endDate;
    // As for the year, equal start and end dates make a valid one-day period.
    if (dayNumber(dates, e) < dayNumber(dates, s))
        return warned(prompter, "End Date Before Start Date");
    if (!prompter.askYesNo(MessageKind::Question, kPeriodQuestion, true))
        return Status::cancelled();
    const Control before = entity.control;
    entity.control.currentPeriodStart = s;
    entity.control.currentPeriodEnd = e;
    return writeControl(entity, before);
}

Status checkCommencementDate(const DateSettings& dates, const Control& control,
                             const std::string& text) {
    if (isBlank(text)) return Status::success();
    const auto date = enteredDate(dates, text);
    if (!date) return Status::failure(errors::refused, "Invalid Commencement Date");
    // A commencement date equal to the year start passes; only a later one is refused.
    if (dayNumber(dates, *date) > dayNumber(dates, control.yearStartDate))
        return Status::failure(errors::refused, kCommencementAfterYearStart);
    return Status::success();
}

Status changeCommencementDate(Entity& entity, const std::string& newDate, Prompter& prompter,
                              const ProgressText& progress, bool* changed, const StopCheck& stop) {
    // *changed stays false on every early return, including a refusal or the same date.
    if (changed) *changed = false;
    const DateSettings& dates = entity.settings().dates;
    Control& control = entity.control;
    if (Status s = checkCommencementDate(dates, control, newDate); !s)
        return warned(prompter, std::move(s));
    // An empty date would recompute every WDV at day 0 and blank the
    // commencement date.
    if (isBlank(newDate)) return warned(prompter, "Invalid Commencement Date");
    // The dereference holds because the check above refused an unreadable non-blank text and the
    // blank case has already returned.
    const std::string date = *enteredDate(dates, newDate);
    const std::int32_t day = dayNumber(dates, date);
    // The comparison is by day number, so the same date typed in another form changes nothing and
    // writes nothing.
    if (day == dayNumber(dates, control.commencementDate)) return Status::success();

    // The year and period move to the new date for the calculation only; the
    // old commencement date stays in force so that each asset's entered WDV
    // is carried forward.
    Control working = control;
    // The calculation year ends 365 day numbers after the new date; for example day 1000 gives an
    // end of day 1365.
    const std::string yearLaterDate = dateFromDayNumber(dates, day + 365);
    working.yearStartDate = working.currentPeriodStart = date;
    working.yearEndDate = working.currentPeriodEnd = yearLaterDate;
    DepreciationEngine engine(dates);
    engine.periodStartDate = date;
    engine.periodEndDate = yearLaterDate;

    // A register of both books recomputes both original WDVs: leaving one
    // at the old date would mix two commencement dates in one asset.
    auto carried = [&](Book book, const Asset& asset, double& wdv) {
        Asset scratch = asset; // the engine may round the sale price in place
        engine.calculateDepreciation(book, kModeNormal, scratch, working);
        // Without a depreciation date the engine leaves the previous asset's
        // figures: this WDV is kept as entered.
        if (engine.result.noDepreciationDate != 0) return;
        // The opening WDV is rounded to the nearest cent before it is stored, so 1234.567 becomes
        // 1234.57.
        double value = engine.result.openingWdv;
        roundToUnit(value, 0.01, RoundMode::Nearest);
        wdv = value;
    };

    // This is set before the loop, so a stop or a failed record still reports a change, with the
    // records done so far rewritten.
    if (changed) *changed = true;
    // Records are numbered from 1 to recordCount inclusive, and each is read, recomputed and
    // written back in turn.
    for (int recordNo = 1; recordNo <= control.recordCount; ++recordNo) {
        // An empty StopCheck is never called, so without one the loop always runs to the end.
        if (stop && stop()) return Status::cancelled();
        Asset asset;
        if (Status s = entity.GetRecord(recordNo, asset); !s) return s;
        // Each book the register keeps is recomputed into its own field; a book it does not keep
        // leaves that field as read.
        if (keepsTax(control.registerType)) carried(Book::Tax, asset, asset.taxOriginalWdv);
        if (keepsBook(control.registerType)) carried(Book::BookValue, asset, asset.bookOriginalWdv);
        if (progress)
            progress("Updating - " + asset.assetCode + "  [" + std::to_string(recordNo) + "]");
        if (Status s = entity.PutRecord(recordNo, asset); !s) return s;
    }
    const Control before = control;
    control.commencementDate = date;
    // The new date reaches the control file only after every record is written. If this write
    // fails, the records stay rewritten while the in-memory control is put back to the old date.
    if (Status s = writeControl(entity, before); !s) return s;
    if (progress) progress("FINISHED");
    return Status::success();
}

std::string commencementStoppedText(const Control& control) {
    return "Stopped - no asset was changed; the Commencement Date is still " +
           control.commencementDate;
}

} // namespace vardelin
