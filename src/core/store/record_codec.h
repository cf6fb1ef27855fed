#pragma once
// The 428-byte asset record: packing the fields into bytes and back.
#include "foundation/date_settings.h"
#include "store/asset.h"

#include <array>
#include <cstdint>
#include <string>

namespace vardelin {

inline constexpr std::size_t kRecordLength = 428;
using RecordBytes = std::array<std::uint8_t, kRecordLength>;

RecordBytes encodeRecord(const Asset& asset, const DateSettings& dates);
// Returns 0, or errors::illegalCall for a damaged record (a code field
// without its separator); on failure `asset` is left untouched.
int decodeRecord(const RecordBytes& bytes, const DateSettings& dates, Asset& asset);
// Only the code, with the same check of the code field.
int decodeRecordCode(const RecordBytes& bytes, std::string& code);

} // namespace vardelin
