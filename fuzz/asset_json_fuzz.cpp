// Any bytes as the asset JSON of add-asset and edit-asset: parsing and
// setting the fields end in an asset or a refusal, and an accepted asset
// goes into a record that reads back as the same asset.
#include "foundation/date_settings.h"
#include "json_fields.h"
#include "store/record_codec.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    if (doc.is_object()) doc = nlohmann::json::array({doc});
    if (!doc.is_array()) return 0;
    for (int order : {0, 1, 2}) {
        const DateSettings dates = DateSettings::forOrder(dateOrderFromNumber(order));
        for (const auto& object : doc) {
            Asset asset;
            if (!cli::assetFromJson(object, dates, asset).empty()) continue;
            const RecordBytes bytes = encodeRecord(asset, dates);
            Asset again;
            if (decodeRecord(bytes, dates, again) != 0) std::abort();
            if (encodeRecord(again, dates) != bytes) std::abort();
            (void)cli::assetToJson(again);
        }
    }
    return 0;
}
