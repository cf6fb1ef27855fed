#pragma once
// Moving an entity through time: a new financial year, a new accounting
// period inside it, and a new commencement date with every asset's original
// WDV carried forward to it.
#include "engine/back_calculation.h"
#include "foundation/date_settings.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/control.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

inline constexpr const char* kYearQuestion =
    "Are you sure that you want to change the Start and End dates?";
inline constexpr const char* kPeriodQuestion =
    "Are you sure that you want to change the Period Start and End dates?";
inline constexpr const char* kCommencementAfterYearStart =
    "Commencement Date Must be before or equal to Year Start Date";

// The New Year and New Period windows close only by their buttons.
inline constexpr const char* kExitByOkOrCancel =
    "You Must Exit by choosing OK or Cancel\nFrom The Edit Form";

struct YearDates {
    std::string start, end;
};

// The current year moved on by one calendar year; 29 February becomes
// 28 February. A date that cannot be read is proposed empty.
YearDates proposeNewYear(const DateSettings& dates, const Control& control);

// The New Year date fields' checks on leaving them: empty or a valid date
// may stay; otherwise the refusal, not yet shown. *normalised gets the date
// in display form.
Status checkYearStart(const DateSettings& dates, const std::string& text,
                      std::string* normalised = nullptr);
Status checkYearEnd(const DateSettings& dates, const std::string& text,
                    std::string* normalised = nullptr);

// New Year's Accept: both dates valid, the end not before the start, then
// the question (No preselected). Yes sets the year and the current period to
// the new dates and writes the control file; No gives cancelled.
Status changeYear(Entity& entity, const std::string& start, const std::string& end,
                  Prompter& prompter);

// The New Period fields' checks on leaving them: the text may stay when
// empty or a valid date inside the year; else the refusal, not yet shown.
Status checkPeriodStart(const DateSettings& dates, const Control& control, const std::string& text);
Status checkPeriodEnd(const DateSettings& dates, const Control& control, const std::string& text);

// New Period: the field checks, then Accept's checks and question; Yes
// stores both period dates and writes the control file.
Status changePeriod(Entity& entity, const std::string& start, const std::string& end,
                    Prompter& prompter);

// The new-commencement-date field's check on leaving it (a refusal is not shown).
Status checkCommencementDate(const DateSettings& dates, const Control& control,
                             const std::string& text);

// Change Commencement Date's OK. The same date as now changes nothing
// (*changed false). Otherwise every asset's original WDV of each book the
// register keeps becomes the engine's opening WDV at the new date, worked
// out while the old date is still in force; then the control file gets the
// new date. Progress shows "Updating - <code>  [<n>]" and "FINISHED".
// `stop` is asked before each record; a stop gives cancelled with the
// records so far rewritten and the old date still in the control file, so
// the caller's transaction must put them back.
Status changeCommencementDate(Entity& entity, const std::string& newDate, Prompter& prompter,
                              const ProgressText& progress, bool* changed = nullptr,
                              const StopCheck& stop = {});

// What a window says after a commencement change stopped part way or
// failed, once its transaction has put every record back.
std::string commencementStoppedText(const Control& control);

} // namespace vardelin
