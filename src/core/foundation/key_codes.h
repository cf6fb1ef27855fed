#pragma once
// The two-character number codes inside the key index, in the 8-bit form
// (base 256) or the 7-bit form (base 128) chosen by the "64bit" setting.
#include <string>
#include <string_view>

namespace vardelin {

struct KeyCodeWidth {
    int base = 256;          // keyCodeBase
    int limit = 32767;       // keyCodeLimit
    int emptyMarker = -9999; // emptyKeyMarker: no child
    int storedWidth() const { return base == 128 ? 2 : 1; } // codeWidth in the tree control

    static KeyCodeWidth eightBit() { return {256, 32767, -9999}; }
    static KeyCodeWidth sevenBit() { return {128, 16370, -9}; }
    static KeyCodeWidth fromSetting(int sixtyFourBit) {
        return sixtyFourBit == 1 ? sevenBit() : eightBit();
    }
};

std::string encodeKeyNumber(int n, const KeyCodeWidth& w);
int decodeKeyNumber(std::string_view code, const KeyCodeWidth& w);

} // namespace vardelin
