#pragma once
// The keystroke filter of entry fields.
#include <string>

namespace vardelin {

enum class KeyFilterMode { Text = 0, WholeNumber = 1, Decimal = 2, Date = 3 };
enum class KeyFilterResult { Pass, Rejected /* beep */, NextField /* Enter: move on */ };

// Rejected keys and Enter are set to 0 (swallowed).
KeyFilterResult filterEntryKey(int& keyCode, KeyFilterMode mode);

// Whether a whole text may stand in a field of this mode, however it came
// (keys, a paste, a drop): only the characters the mode's keys give, and in
// a number at most one decimal point and a minus sign only in front.
// Thousands separators (",") in a number are dropped from `text` first, as
// the keys drop them.
bool acceptEntryText(std::string& text, KeyFilterMode mode);

} // namespace vardelin
