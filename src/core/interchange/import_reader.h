#pragma once
// Reads an import file item by item: items are separated by commas or line
// ends, a quoted item may hold commas and line ends, blanks around an
// unquoted item do not count, and line breaks mean nothing of their own
// (empty lines hold no items; a comma ending a line ends an empty item).
// The file is read in pieces and an item keeps at most kMaxImportItem bytes,
// so any file is read in bounded memory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vardelin {

inline constexpr std::size_t kMaxImportItem = 4096;

class ImportItemReader {
public:
    // Reads from `data` (tests and fuzzing) ...
    explicit ImportItemReader(std::string_view data) : memory_(data), fromMemory_(true) {}
    // ... or from an open file, which the caller closes.
    explicit ImportItemReader(std::FILE* file) : file_(file) {}

    // Each returns 0 or an error number: 62 past the end of the data, 57 when
    // the file cannot be read, 13 for an item that is not a number, 6 for a
    // number out of range of its type. Texts are trimmed. An empty item reads
    // as 0. Every call that returns 0 consumes at least one byte.
    int readText(std::string& value);
    int readInt16(std::int16_t& value);
    int readSingle(float& value);
    int readDouble(double& value);

    // Where the last item read starts: its line of the file (from 1) and its
    // place on that line (from 1), as a spreadsheet shows row and column.
    int itemLine() const { return itemLine_; }
    int itemNumber() const { return itemNumber_; }

private:
    int peek();  // the next byte (0-255), -1 at the end, -2 on a read error
    void bump(); // past the byte peek returned
    int item(std::string& value);
    int number(double& value);

    std::string_view memory_;
    bool fromMemory_ = false;
    std::FILE* file_ = nullptr;
    char buffer_[8192];
    std::size_t pos_ = 0, size_ = 0;
    bool readFailed_ = false;
    bool afterComma_ = false;  // the last item ended with a comma
    int line_ = 1;             // the line of the next byte
    bool afterReturn_ = false; // the last byte was a CR, so an LF ends no line of its own
    int itemLine_ = 0, itemNumber_ = 0;
    void startItem();
};

} // namespace vardelin
