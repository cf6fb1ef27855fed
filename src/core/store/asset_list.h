#pragma once
// The record numbers of the entity's assets in key order, for every window
// with an asset drop-down list.
#include "foundation/status.h"
#include "store/entity.h"

#include <string_view>
#include <vector>

namespace vardelin {

// Walks the index from startKey (windows pass the character 0) and collects
// record numbers until the end or a key above the character 255. On a walk
// error the list holds what was read and *status says why.
std::vector<int> loadAssetList(Entity& entity, std::string_view startKey, Status* status = nullptr);

} // namespace vardelin
