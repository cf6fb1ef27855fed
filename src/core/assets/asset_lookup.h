#pragma once
// Finding the asset a window or command names by its code.
#include "foundation/prompter.h"
#include "foundation/status.h"
#include "store/asset.h"
#include "store/entity.h"

#include <string>

namespace vardelin {

// Looks the code up in the index and reads its record. A code that is not
// there gives, with a beep, the warning "Code <code> Does NOT Exist"; an
// empty index or a failed search is refused without a message shown (the
// status says why). Entity files must be open.
Status findAssetByCode(Entity& entity, const std::string& code, Prompter& prompter, int& recordNo,
                       Asset& asset);

} // namespace vardelin
