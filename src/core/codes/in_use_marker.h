#pragma once
// The in-use marker at the head of the control file: "XGB" while a copy of the
// program has the entity open, "RGB" once it is released.
//
// The marker is three stored bytes; the value packs them, so a marker the
// program does not know reads and writes back unchanged and counts as neither.
#include "codes/code_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr std::uint32_t packInUseMarker(std::string_view text) {
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < 3; ++i)
        packed = packed << 8 | static_cast<unsigned char>(i < text.size() ? text[i] : ' ');
    return packed;
}

enum class InUseMarker : std::uint32_t {
    InUse = packInUseMarker("XGB"),
    Released = packInUseMarker("RGB"),
};

inline constexpr CodeRow<InUseMarker> kInUseMarkerCodes[] = {
    {InUseMarker::InUse, "XGB", "In use"},
    {InUseMarker::Released, "RGB", "Released"},
};
inline constexpr const auto& codeTable(InUseMarker) {
    return kInUseMarkerCodes;
}

// The marker of the stored text (its first three bytes, blanks after a shorter
// one); the letters must match exactly.
inline InUseMarker inUseMarkerFromText(std::string_view text) {
    for (const auto& row : kInUseMarkerCodes)
        if (text.substr(0, 3) == row.fileCode) return row.value;
    return static_cast<InUseMarker>(packInUseMarker(text));
}
// The three stored bytes.
inline std::string inUseMarkerText(InUseMarker marker) {
    if (const char* code = fileCodeIn(kInUseMarkerCodes, marker); *code) return code;
    const auto packed = static_cast<std::uint32_t>(marker);
    return {static_cast<char>(packed >> 16 & 0xff), static_cast<char>(packed >> 8 & 0xff),
            static_cast<char>(packed & 0xff)};
}

} // namespace vardelin
