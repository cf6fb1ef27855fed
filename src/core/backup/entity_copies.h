#pragma once
// Duplicating the open entity under a new code and title, or giving it a new
// code and title in place. Both work on the control, size, record and index
// files that exist; the sort work file is left alone.
#include "foundation/status.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

inline constexpr const char* kSameCodeMessage =
    "Selected Code Exists\nYou Must Enter a Different Code";
inline constexpr const char* kCodeTakenMessage = "Selected Code Exists\nYou Must Enter a New Code";

// The open entity stays the current one; the copy carries the new title and
// the released marker "RGB".
Status duplicateEntity(Entity& entity, const std::string& newCode, const std::string& newTitle);

// The open entity becomes the new code and title. A file that cannot be
// renamed puts back the ones already renamed and reopens the old entity.
Status renameEntity(Entity& entity, const std::string& newCode, const std::string& newTitle);

} // namespace vardelin
