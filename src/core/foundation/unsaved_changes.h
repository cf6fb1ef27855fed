#pragma once
// Leaving a window whose fields were changed but not saved: the user is
// asked before the changes are thrown away.
#include "foundation/prompter.h"

#include <string>

namespace vardelin {

// "Discard the changes to <what>?"
std::string discardChangesQuestion(const std::string& what);

// True when nothing was changed, or when the user answers Yes to
// discardChangesQuestion (No preselected).
bool confirmDiscard(Prompter& prompter, bool changed, const std::string& what);

} // namespace vardelin
