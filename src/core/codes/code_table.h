#pragma once
// What every coded value shares: a table row per value with its screen label,
// and the conversions at the file boundary.
//
// A code stored as one character (register type, sale flag, the Y/N flags)
// is an enum whose value is that character. A byte the program does not know
// therefore reads and writes back unchanged, and comparisons keep meaning
// exactly what they meant on the stored text ("not N" is not "Y").
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vardelin {

template <typename E>
concept CharCode = std::is_enum_v<E> && std::is_same_v < std::underlying_type_t<E>,
char > ;

template <typename E> struct CodeRow {
    E value;
    const char* fileCode; // as stored in the entity files ("T", "1")
    const char* label;    // as shown on screen
};

// The stored byte of a one-character code.
template <CharCode E> constexpr char codeByte(E value) {
    return static_cast<char>(value);
}
template <CharCode E> constexpr E codeFromByte(char byte) {
    return static_cast<E>(byte);
}

// A code kept as a quoted text in the control file: its first character; an
// empty text reads as the byte 0 and writes back empty.
template <CharCode E> E codeFromText(std::string_view text) {
    return text.empty() ? static_cast<E>('\0') : static_cast<E>(text.front());
}
template <CharCode E> std::string codeText(E value) {
    const char c = static_cast<char>(value);
    return c == '\0' ? std::string() : std::string(1, c);
}

// A code read from an import file: its first character, a blank for an empty
// text (as the record would store it).
template <CharCode E> E codeFromEntry(std::string_view text) {
    return static_cast<E>(text.empty() ? ' ' : text.front());
}

template <typename E, std::size_t N>
constexpr const CodeRow<E>* findRow(const CodeRow<E> (&table)[N], E value) {
    for (const auto& row : table)
        if (row.value == value) return &row;
    return nullptr;
}

// The file code of a value, "" for one outside the table.
template <typename E, std::size_t N>
constexpr const char* fileCodeIn(const CodeRow<E> (&table)[N], E value) {
    const CodeRow<E>* row = findRow(table, value);
    return row ? row->fileCode : "";
}

// The screen label of a value, "" for one outside the table.
template <typename E, std::size_t N>
constexpr const char* labelIn(const CodeRow<E> (&table)[N], E value) {
    const CodeRow<E>* row = findRow(table, value);
    return row ? row->label : "";
}

// The value whose file code is the text (blanks around it and letter case
// do not matter); nothing for any other text.
template <typename E, std::size_t N>
std::optional<E> parseIn(const CodeRow<E> (&table)[N], std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    for (const auto& row : table) {
        std::string_view code = row.fileCode;
        if (code.size() != text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < code.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(code[i])) ==
                   std::toupper(static_cast<unsigned char>(text[i]));
        if (same) return row.value;
    }
    return std::nullopt;
}

// Each coded value names its table with codeTable(E), found by
// argument-dependent lookup; these read every table alike.
template <typename E>
concept Coded = requires(E value) {
    codeTable(value);
};

// The file code of a value ("T", "1"), "" for one outside the table.
template <Coded E> const char* fileCode(E value) {
    return fileCodeIn(codeTable(value), value);
}
// The screen label of a value, "" for one outside the table.
template <Coded E> const char* screenLabel(E value) {
    return labelIn(codeTable(value), value);
}
// The value whose file code is the text (blanks around it and letter case
// do not matter); nothing for any other text.
template <Coded E> std::optional<E> parseCode(std::string_view text) {
    return parseIn(codeTable(E{}), text);
}

} // namespace vardelin
