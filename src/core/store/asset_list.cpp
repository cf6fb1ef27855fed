/*
 * Walks the index in key order from startKey, collecting record numbers and reporting the
 * tree-control or walk status to the caller.
 */
#include "store/asset_list.h"

#include "store/key_index.h"

namespace vardelin {

std::vector<int> loadAssetList(Entity& entity, std::string_view startKey, Status* status) {
    std::vector<int> list;
    KeyIndex index(entity.indexFile(), entity.settings().keyCodes);
    Status result = index.getTreeControl();
    if (result) {
        const std::string highest(1, '\xFF');
        IndexWalk walk = index.listIndex(startKey);
        std::string key;
        int recordNo = 0;
        while (walk.next(key, recordNo)) {
            // std::string compares bytes as unsigned, so the first key to end the walk is one that
            // sorts after the single character 255, such as 255 followed by more characters.
            if (key > highest) break;
            list.push_back(recordNo);
        }
        result = walk.status();
    }
    if (status) *status = result;
    return list;
}

} // namespace vardelin
