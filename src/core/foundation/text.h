#pragma once
// Single-byte (Windows-1252) text helpers and character-255-separated lists.
#include <string>
#include <string_view>
#include <vector>

namespace vardelin {

inline constexpr char kSep255 = '\xFF';

std::string quoteSafe(std::string_view text);     // every '"' becomes '\''
std::string charFromCode(int code);               // one byte: the low byte of code
int codeOfChar(std::string_view text);            // code of the first byte; 0 when empty
std::string trim(std::string_view text);          // blanks at both ends removed
std::string_view trimView(std::string_view text); // the same, without a copy
std::string upperAscii(std::string_view text);    // a-z to A-Z, other bytes kept
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string padRight(std::string_view text, std::size_t width); // cut or padded with blanks
bool isBlank(std::string_view text);                            // empty or only blanks
bool isAllDigits(std::string_view text);                        // at least one character, all 0-9

// Reads the elements of a character-255 list one by one.
class Char255Reader {
public:
    explicit Char255Reader(std::string_view text) : rest_(text) {}
    // The next element: the text before the next separator; empty when the
    // separator comes first or when no separator is left (the reader then
    // keeps its remaining text).
    std::string next();
    bool hasSeparator() const;
    std::string_view remaining() const { return rest_; }

private:
    std::string_view rest_;
};

// Every element followed by the separator, the last one included.
std::string joinChar255(const std::vector<std::string>& elements);

} // namespace vardelin
