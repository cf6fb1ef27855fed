#pragma once
// Quoted-list text files (control, size and CPI files): items separated by
// commas, texts in double quotes, numbers bare, lines ending in CR LF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vardelin {

class QuotedListWriter {
public:
    // A text in double quotes. A double quote inside would end the item early
    // when read back, so it is written as an apostrophe.
    void text(std::string_view value);
    // A number in its shortest decimal form ("0.5", "1234", "1e+20").
    // NaN and infinities cannot be read back and are written as 0.
    void number(double value);
    // As number, with the shortest form that reads back as the same float.
    void single(float value);
    void integer(std::int64_t value);
    // Ends the line with CR LF.
    void endLine();

    const std::string& str() const { return out_; }

private:
    void separate();
    std::string out_;
    bool lineHasItems_ = false;
};

// Reads items one after another regardless of line ends. Every read returns 0
// or an error number: 62 past the end of the data, 13 for a number that is
// not one, 6 for a number out of range of its type. Every read that succeeds
// consumes at least one byte, so loops over a reader always end.
class QuotedListReader {
public:
    explicit QuotedListReader(std::string_view data) : data_(data) {}

    int readText(std::string& value);
    int readInt16(std::int16_t& value);
    int readInt32(std::int32_t& value);
    // Accepts what the writer writes and the usual forms: ".5", "-1.25E+3",
    // "1D3"; an empty unquoted item reads as 0.
    int readNumber(double& value);

    bool atEnd() const { return pos_ >= data_.size(); }

private:
    // The next item's text; quoted tells whether it was in quotes.
    int nextItem(std::string_view& item, bool& quoted);
    int readWhole(double& value, double low, double high);
    void skipLineEnd();

    std::string_view data_;
    std::size_t pos_ = 0;
};

} // namespace vardelin
