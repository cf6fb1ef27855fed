/*
 * Small byte-level string helpers, plus the reader and writer for lists whose elements each end in
 * the byte 0xFF.
 */
#include "foundation/text.h"

namespace vardelin {

std::string quoteSafe(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '"') c = '\'';
    return out;
}

std::string charFromCode(int code) {
    // Only the low byte is kept, so 0x141 gives the same byte as 0x41.
    return std::string(1, static_cast<char>(code & 0xFF));
}

int codeOfChar(std::string_view text) {
    // The byte is read as unsigned, so 0xFF gives 255, not -1.
    return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

std::string_view trimView(std::string_view text) {
    // Only the space character is trimmed; tabs and other whitespace stay.
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return text.substr(b, e - b);
}

std::string trim(std::string_view text) {
    return std::string(trimView(text));
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

std::string padRight(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    // Cuts first, then pads, so padRight("abc", 5) is "abc  " and padRight("abcdef", 3) is "abc".
    out.resize(width, ' ');
    return out;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool isAllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::string Char255Reader::next() {
    std::size_t at = rest_.find(kSep255);
    // Without a separator the text is left in place, so remaining() still returns a trailing
    // unterminated element.
    if (at == std::string_view::npos) return {};
    std::string element(rest_.substr(0, at));
    rest_.remove_prefix(at + 1);
    return element;
}

bool Char255Reader::hasSeparator() const {
    return rest_.find(kSep255) != std::string_view::npos;
}

std::string joinChar255(const std::vector<std::string>& elements) {
    std::string out;
    for (const auto& e : elements) {
        out += e;
        // The trailing separator lets next() read the last element, since next needs a separator
        // after each one.
        out += kSep255;
    }
    return out;
}

} // namespace vardelin
