#pragma once
// Two switches of the profile kept as numbers: "vista" (what Enter does) and
// "finger" (which help file). A stored number outside the table reads and
// writes back unchanged and matches neither value's test.
#include "codes/code_table.h"

namespace vardelin {

enum class EnterKey { NextControl = 0, ActsAsTab = 1 };

inline constexpr CodeRow<EnterKey> kEnterKeyCodes[] = {
    {EnterKey::NextControl, "0", "Enter moves to the next control"},
    {EnterKey::ActsAsTab, "1", "Enter acts as Tab"},
};
inline constexpr const auto& codeTable(EnterKey) {
    return kEnterKeyCodes;
}

enum class HelpSystem { Html = 0, Hlp = 1 };

inline constexpr CodeRow<HelpSystem> kHelpSystemCodes[] = {
    {HelpSystem::Html, "0", "vdhelp32.chm"},
    {HelpSystem::Hlp, "1", "vdhelp32.hlp"},
};
inline constexpr const auto& codeTable(HelpSystem) {
    return kHelpSystemCodes;
}

template <typename E>
concept ProfileSwitch = std::is_same_v<E, EnterKey> || std::is_same_v<E, HelpSystem>;

template <ProfileSwitch E> constexpr int switchNumber(E value) {
    return static_cast<int>(value);
}
template <ProfileSwitch E> constexpr E switchFromNumber(int n) {
    return static_cast<E>(n);
}

} // namespace vardelin
