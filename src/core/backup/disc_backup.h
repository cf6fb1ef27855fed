#pragma once
// A backup of the open entity onto a CD/DVD (or a stdio: image file): the
// entity's files, or one ZIP archive of them, burnt with the disc's other
// files kept.
#include "backup/disc_burn.h"
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

// The copy carries "RGB"; afterwards the working control file is "XGB" again
// and the entity's files are open, whatever the outcome.
Status backupEntityToDisc(Entity& entity, const std::string& device, bool zip, Prompter& prompter,
                          const DiscLog& log);

} // namespace vardelin
