#pragma once
// The size file: one line "1,20,<data version>" that says which data-format
// version wrote the entity.
#include "foundation/status.h"

#include <string>

namespace vardelin {

// The data version: the third item (error 53 when the file is missing). The
// file is read when an entity is opened, so 70 has the long opening text.
Result<int> readSizeFile(const std::string& path);
Status writeSizeFile(const std::string& path, int dataVersion);

} // namespace vardelin
