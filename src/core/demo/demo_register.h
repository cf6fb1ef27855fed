#pragma once
// The demonstration work directory: the DEMO entity with about forty assets
// that exercise every report, the CPI table and the familiarisation exercise.
#include "foundation/settings.h"
#include "foundation/status.h"
#include "store/control.h"

#include <string>

namespace vardelin {

inline constexpr const char* kDemoEntityCode = "DEMO";

// The financial year (1 July to 30 June) that holds `todayText`, as the
// calendar year of its 1 July; the system date when the text is not a date.
int demoYearStart(const DateSettings& dates, const std::string& todayText);

// The control fields of DEMO for the financial year starting 1 July of
// `yearStart`, with its commencement date five years earlier.
Control demoControl(const DateSettings& dates, int yearStart);

// Makes `folder` (created when missing) a work directory holding the DEMO
// entity, released, plus SHCON.DAT and vdfam.txt. The date order and key
// width come from `settings`, the year from its todayText. Refuses with
// "Entity Already Exists" when the folder holds a DEMO entity; nothing is
// written then.
Status writeDemoWorkDirectory(const Settings& settings, const std::string& folder);

} // namespace vardelin
