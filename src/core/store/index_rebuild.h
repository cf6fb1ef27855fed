#pragma once
// Rebuilding an entity's asset index from its record file.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/entity.h"

#include <cstdint>
#include <random>

namespace vardelin {

// Builds a new index over records 1 to recordCount, adding them in a random
// order (from seed) so the tree stays shallow. Asks for the right record count
// when control file and index disagree, and for a new code where a record's
// code is already indexed or cannot be indexed. A failure has been shown,
// ending with "Re Index Error n"; an empty answer leaves the index incomplete
// and comes back as cancelled.
Status rebuildIndex(Entity& entity, Prompter& prompter,
                    std::uint32_t seed = std::random_device{}());

} // namespace vardelin
