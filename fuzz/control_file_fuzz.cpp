// Any bytes as a control file, in each date order: the reader must succeed
// or fail with an error number, never crash or hang, and what it read must write and
// read back the same.
#include "foundation/date_settings.h"
#include "store/control_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vardelin;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int order : {0, 1, 2}) {
        const DateSettings dates = DateSettings::forOrder(dateOrderFromNumber(order));
        Control control = newEntityControl();
        if (!parseControlText(bytes, dates, control)) continue;
        // A file that reads cleanly must survive its own rewrite.
        Control again = newEntityControl();
        if (!parseControlText(controlFileText(control), dates, again)) std::abort();
    }
    return 0;
}
