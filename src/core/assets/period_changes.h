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

struct YearDates {
    std::string start, end;
};

// The current year moved on by one calendar year; 29 February becomes
// 28 February. A date that cannot be read is proposed empty.
YearDates proposeNewYear(const DateSettings& dates, const Control& control);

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
Status changeCommencementDate(Entity& entity, const std::string& newDate, Prompter& prompter,
                              const ProgressText& progress, bool* changed = nullptr);

} // namespace vardelin
