#pragma once
// The Y/N switches of the asset records and the control file.
#include "codes/code_table.h"

namespace vardelin {

enum class YesNo : char { No = 'N', Yes = 'Y' };

inline constexpr CodeRow<YesNo> kYesNoCodes[] = {
    {YesNo::No, "N", "No"},
    {YesNo::Yes, "Y", "Yes"},
};
inline constexpr const auto& codeTable(YesNo) {
    return kYesNoCodes;
}

inline constexpr YesNo yesNo(bool yes) {
    return yes ? YesNo::Yes : YesNo::No;
}

} // namespace vardelin
