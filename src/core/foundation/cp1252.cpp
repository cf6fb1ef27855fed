/*
 * Converts text between Windows-1252 bytes and UTF-8, and checks that text is well-formed UTF-8. A
 * table built once on first use maps the bytes 0x80..0xFF to code points, along with a reverse map
 * back to bytes. cp1252ToUtf8 encodes each high byte through the table. utf8ToCp1252 decodes one
 * character at a time and looks it up in reverse, writing '?' for a malformed sequence or a code
 * point with no byte. isValidUtf8 uses the same decoder.
 */
#include "foundation/cp1252.h"

#include <array>
#include <iconv.h>
#include <unordered_map>

namespace vardelin {

namespace {

// Code points of the bytes 0x80..0xFF, taken once from the system's converter.
// Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map
// to the C1 code point of the same number, so every byte survives a round trip.
struct Cp1252Table {
    std::array<char32_t, 128> upper{};
    std::unordered_map<char32_t, unsigned char> reverse;

    Cp1252Table() {
        // Each byte starts as the code point of the same number, so a byte the converter refuses
        // keeps that mapping, and so does every byte if iconv_open fails.
        for (int i = 0; i < 128; ++i) upper[i] = static_cast<char32_t>(0x80 + i);
        iconv_t cd = iconv_open("UTF-32LE", "CP1252");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            for (int i = 0; i < 128; ++i) {
                char in = static_cast<char>(0x80 + i);
                unsigned char out[8] = {};
                char* inPtr = &in;
                char* outPtr = reinterpret_cast<char*>(out);
                size_t inLeft = 1, outLeft = sizeof out;
                // Resets the converter's state before each single byte, so one failed conversion
                // cannot affect the next.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                // Exactly 4 of the 8 output bytes used means one UTF-32 code point was written,
                // read little-endian; bytes 0x34 0x12 0 0 give 0x1234.
                if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
                    outLeft == 4)
                    upper[i] = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                                     static_cast<char32_t>(out[3]) << 24);
            }
            iconv_close(cd);
        }
        // emplace never overwrites, so if two bytes share a code point, the lower byte wins the
        // reverse lookup.
        for (int i = 0; i < 128; ++i)
            reverse.emplace(upper[i], static_cast<unsigned char>(0x80 + i));
    }
};

const Cp1252Table& table() {
    // Built on first call; initialising a static local is thread-safe in C++11.
    static const Cp1252Table t;
    return t;
}

// Writes 1 to 4 bytes by size of code point; 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | cp >> 18);
        out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i]; a malformed sequence yields one
// byte and no code point.
bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (i + length > text.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        cp = cp << 6 | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (0xC0 0x80 decodes to 0, below min 0x80), values past Unicode and
    // surrogate halves.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    // Only a whole valid sequence advances past all its bytes; every failure advances one, so the
    // caller resumes at the next byte.
    i += length;
    return true;
}

} // namespace

std::string cp1252ToUtf8(std::string_view text) {
    const auto& t = table();
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // ASCII bytes pass through unchanged.
        if (b < 0x80)
            out += c;
        else
            appendUtf8(out, t.upper[b - 0x80]);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    const auto& t = table();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        if (!decodeUtf8(text, i, cp)) {
            out += '?';
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else {
            // Code points that are neither ASCII nor among the 128 table entries have no byte and
            // become '?'.
            const auto it = t.reverse.find(cp);
            out += it == t.reverse.end() ? '?' : static_cast<char>(it->second);
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    char32_t cp = 0;
    // Returns false at the first malformed sequence; empty text is valid.
    for (std::size_t i = 0; i < text.size();)
        if (!decodeUtf8(text, i, cp)) return false;
    return true;
}

} // namespace vardelin
