// Any 428 bytes as an asset record, in each date order: decoding returns 0
// or an error number, and a decoded record encodes into bytes that decode
// again.
#include "foundation/date_settings.h"
#include "store/record_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    RecordBytes record{};
    std::copy_n(data, std::min(size, record.size()), record.begin());
    for (int order : {0, 1, 2}) {
        const DateSettings dates = DateSettings::forOrder(dateOrderFromNumber(order));
        Asset asset;
        if (decodeRecord(record, dates, asset) != 0) continue;
        Asset again;
        if (decodeRecord(encodeRecord(asset, dates), dates, again) != 0) std::abort();
    }
    return 0;
}
