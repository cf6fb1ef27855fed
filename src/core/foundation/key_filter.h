#pragma once
// The keystroke filter of entry fields.
namespace vardelin {

enum class KeyFilterMode { Text = 0, WholeNumber = 1, Decimal = 2, Date = 3 };
enum class KeyFilterResult { Pass, Rejected /* beep */, NextField /* Enter: move on */ };

// Rejected keys and Enter are set to 0 (swallowed).
KeyFilterResult filterEntryKey(int& keyCode, KeyFilterMode mode);

} // namespace vardelin
