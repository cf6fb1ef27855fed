#pragma once
// The control file: quoted-list text lines with CR LF, read and written whole.
#include "foundation/date_settings.h"
#include "foundation/status.h"
#include "store/control.h"

#include <string>
#include <string_view>

namespace vardelin {

// Reads the file into `control`. On an error the items read so far keep their
// new values, the rest their old ones; the message is "Error n in GetControl".
Status readControlFile(const std::string& path, const DateSettings& dates, Control& control);
// The same on bytes already in memory (for tests and fuzzing).
Status parseControlText(std::string_view bytes, const DateSettings& dates, Control& control);
// The file's bytes for these fields.
std::string controlFileText(const Control& control);
// Rewrites the file atomically; the message is "Error n in PutControl".
Status writeControlFile(const std::string& path, const Control& control);

// The 72-character header and its pieces.
std::string packControlHeader(const Control& control);

// The messages shown when reading or writing the control file fails.
std::string getControlErrorText(int error);
std::string putControlErrorText(int error);

} // namespace vardelin
