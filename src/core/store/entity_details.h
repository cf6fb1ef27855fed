#pragma once
// The entity window's rules as core calls, shared by the window and the
// command line: a date typed into one of the entity's date fields, the
// register type's default book, and OK (checks, current period, marker,
// control file).
#include "foundation/date_settings.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/control.h"
#include "store/entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardelin {

// Whether the details are those of a new entity or of the open one.
enum class EntityMode { New, Edit };

// The date fields, in the order OK checks them.
enum class EntityDateField { YearStart, YearEnd, Commencement };

inline constexpr const char* kEndBeforeStartMessage = "End Date Before Start Date";
inline constexpr const char* kCommencementChangeQuestion =
    "WARNING: The commencement date should not be changed after assets have been added. "
    "Are you sure that you want to change it?";

// The control field a date field edits.
std::string& entityDate(Control& control, EntityDateField which);

// "Invalid Start Date", "Invalid End Date" or "Invalid Commencement Date".
const char* invalidEntityDateMessage(EntityDateField which);

// What became of a date typed into a field and left.
enum class DateEntry {
    Blank,   // nothing typed: left alone
    Invalid, // not a date: the warning has been shown
    Stored,  // stored in display form
    Kept,    // a commencement change answered No: the date stays as stored
};

// A date typed into one of the date fields and left. A commencement date that
// differs from the one the edit began with (openedCommencementDay) and from
// the one in `edited`, while the entity holds assets, asks first (with a
// beep) whether to change it.
DateEntry enterEntityDate(Control& edited, EntityDateField which, std::string_view typed,
                          std::int32_t openedCommencementDay, const DateSettings& dates,
                          Prompter& prompter);

// The register type ("T", "B" or "O") and the default book that goes with
// it: a one-book register reports that book; "O" keeps a default book of "T"
// or "B", else takes "T". Any other type is left alone.
void chooseRegisterType(Control& control, RegisterType type);

// The status field of a date field.
Field statusField(EntityDateField which);

// OK of the entity window. The three dates must be dates (year start, year
// end, commencement, in that order; each refusal is the field's warning) and
// the year may not end before it starts; texts lose their double quotes. For
// an existing entity (entity.control holding the fields as read when the edit
// began) a changed year start or end also becomes the current period's, and
// the fields are written marked in use ("XGB"); a new entity is created under
// newCode with its year as the current period. Every refusal and file error
// is shown through the prompter (a refused date names its field); on failure
// nothing is written and entity.control is as before.
Status saveEntityDetails(Entity& entity, EntityMode mode, Control edited, Prompter& prompter,
                         const std::string& newCode = {});

} // namespace vardelin
