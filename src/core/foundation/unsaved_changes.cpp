/*
 * Asks whether to discard unsaved changes, and allows the discard without asking when nothing was
 * changed.
 */
#include "foundation/unsaved_changes.h"

namespace vardelin {

std::string discardChangesQuestion(const std::string& what) {
    return "Discard the changes to " + what + "?";
}

bool confirmDiscard(Prompter& prompter, bool changed, const std::string& what) {
    return !changed || prompter.askYesNo(MessageKind::Question, discardChangesQuestion(what), true);
}

} // namespace vardelin
