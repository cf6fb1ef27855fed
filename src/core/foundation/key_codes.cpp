#include "foundation/key_codes.h"

#include <cstdlib>

namespace vardelin {

// Callers keep n within [-limit, limit]; larger values wrap in the two bytes.
std::string encodeKeyNumber(int n, const KeyCodeWidth& w) {
    const int b = w.base;
    if (n < 0) n = b * b - std::abs(n);
    int high = n / b;
    int low = n % b;
    if (low < 0) low = 0;
    std::string out(2, '\0');
    out[0] = static_cast<char>(low & 0xFF);
    out[1] = static_cast<char>(high & 0xFF);
    return out;
}

int decodeKeyNumber(std::string_view code, const KeyCodeWidth& w) {
    auto at = [&](std::size_t i) {
        return i < code.size() ? static_cast<unsigned char>(code[i]) : 0;
    };
    int d = at(1) * w.base + at(0);
    return d > w.limit ? d - w.base * w.base : d;
}

} // namespace vardelin
