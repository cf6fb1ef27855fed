/*
 * Writes and reads comma-separated item lists. The writer appends items to one string and puts a
 * comma before every item except the first of a line. The reader keeps a position in a
 * string_view: nextItem cuts out one item and moves past its delimiter, and the typed reads parse
 * that item. Numbers are rewritten into the form from_chars takes. A result out of range becomes
 * an overflow error or 0, depending on the power of ten the text spells.
 */
#include "store/quoted_list.h"

#include "foundation/status.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace vardelin {

// ---- writing ---------------------------------------------------------------

void QuotedListWriter::separate() {
    // endLine clears lineHasItems_, so the first item of each line is written without a leading
    // comma.
    if (lineHasItems_) out_ += ',';
    lineHasItems_ = true;
}

void QuotedListWriter::text(std::string_view value) {
    separate();
    out_ += '"';
    // The reader has no escape for a quote, so replacing it is the only way the item can keep its
    // length when read back.
    for (char c : value) out_ += (c == '"') ? '\'' : c;
    out_ += '"';
}

void QuotedListWriter::number(double value) {
    separate();
    if (!std::isfinite(value)) value = 0;
    // The comparison is also true for -0, and assigning a literal 0 stores +0, which prints as
    // "0".
    if (value == 0) value = 0; // no "-0"
    char buffer[64];
    // to_chars with no format or precision gives the shortest text that reads back to the same
    // value, and 64 characters is enough for any double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void QuotedListWriter::single(float value) {
    separate();
    if (!std::isfinite(value)) value = 0;
    if (value == 0) value = 0;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void QuotedListWriter::integer(std::int64_t value) {
    separate();
    out_ += std::to_string(value);
}

void QuotedListWriter::endLine() {
    out_ += "\r\n";
    lineHasItems_ = false;
}

// ---- reading ---------------------------------------------------------------

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool isBlankChar(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlankChar(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlankChar(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The power of ten of the first significant digit of a well-formed number
// text in from_chars form (saturated, for telling huge from tiny).
long decimalMagnitude(std::string_view normal) {
    long exponent = 0;
    auto e = normal.find('e');
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        bool negative = i < normal.size() && normal[i] == '-';
        if (i < normal.size() && (normal[i] == '-' || normal[i] == '+')) ++i;
        for (; i < normal.size(); ++i)
            exponent = std::min(exponent * 10 + (normal[i] - '0'), 100000L);
        if (negative) exponent = -exponent;
        normal = normal.substr(0, e);
    }
    auto point = normal.find('.');
    if (point == std::string_view::npos) point = normal.size();
    for (std::size_t i = 0; i < normal.size(); ++i) {
        if (normal[i] < '1' || normal[i] > '9') continue;
        // Example: "1.5e400" has exponent 400 and its first significant digit just left of the
        // point (position 0), giving 400. "0.001e-400" has its first nonzero digit three places
        // right of the point (position -3), giving -403.
        long position =
            i < point ? static_cast<long>(point - i - 1) : -static_cast<long>(i - point);
        return exponent + position;
    }
    return -1; // all zeros: never out of range in practice
}

// Parses [+-] digits [. digits] [(E|D) [+-] digits] with at least one
// mantissa digit. Returns 0, 13 when the text is not such a number, 6 when
// its magnitude is beyond a double.
int parseNumber(std::string_view text, double& value) {
    std::string normal; // what from_chars accepts: no '+', 'E' for 'D'
    normal.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normal += '-';
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) normal += text[i++], ++digits;
    if (i < text.size() && text[i] == '.') {
        normal += text[i++];
        while (i < text.size() && isDigit(text[i])) normal += text[i++], ++digits;
    }
    if (digits == 0) return errors::typeMismatch;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // The exponent letter is always rewritten as 'e', so "1D3" is handed to from_chars as
        // "1e3".
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) normal += text[i++], ++expDigits;
        if (expDigits == 0) return errors::typeMismatch;
    }
    // The item was trimmed before this call, so any character still left over, such as the blank
    // in "1 2", makes it a non-number.
    if (i != text.size()) return errors::typeMismatch;

    double parsed = 0;
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), parsed,
                                  std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small is simply 0.
        if (decimalMagnitude(normal) >= 0) return errors::overflow;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()) {
        return errors::typeMismatch;
    }
    value = parsed;
    return 0;
}

} // namespace

void QuotedListReader::skipLineEnd() {
    // CR LF, a lone CR and a lone LF each count as one line end.
    if (pos_ < data_.size() && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    } else if (pos_ < data_.size() && data_[pos_] == '\n') {
        ++pos_;
    }
}

int QuotedListReader::nextItem(std::string_view& item, bool& quoted) {
    while (pos_ < data_.size() && isBlankChar(data_[pos_])) ++pos_;
    // Blanks at the very end of the data, after the last delimiter, therefore give end of data
    // rather than an empty item.
    if (pos_ >= data_.size()) return errors::endOfFile;

    if (data_[pos_] == '"') {
        quoted = true;
        std::size_t start = pos_ + 1;
        std::size_t close = data_.find('"', start);
        // A quote that is never closed takes the rest of the data as the item.
        if (close == std::string_view::npos) close = data_.size();
        item = data_.substr(start, close - start);
        pos_ = close < data_.size() ? close + 1 : close;
        // Anything between the closing quote and the delimiter is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    } else {
        quoted = false;
        std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
        // Only unquoted items are trimmed here; a quoted item keeps the blanks inside its quotes.
        item = trimBlanks(data_.substr(start, pos_ - start));
    }
    // Exactly one delimiter is consumed. For example, "a,,b" yields "a", an empty item and "b".
    if (pos_ < data_.size()) {
        if (data_[pos_] == ',')
            ++pos_;
        else
            skipLineEnd();
    }
    return 0;
}

int QuotedListReader::readText(std::string& value) {
    std::string_view item;
    bool quoted = false;
    if (int err = nextItem(item, quoted)) return err;
    value.assign(item);
    return 0;
}

int QuotedListReader::readNumber(double& value) {
    std::string_view item;
    bool quoted = false;
    if (int err = nextItem(item, quoted)) return err;
    // Quoted items reach here untrimmed. Trimming again lets a quoted number with blanks parse,
    // and a quoted empty or blank item also reads as 0.
    item = trimBlanks(item);
    if (item.empty()) {
        value = 0;
        return 0;
    }
    return parseNumber(item, value);
}

int QuotedListReader::readWhole(double& value, double low, double high) {
    double parsed = 0;
    if (int err = readNumber(parsed)) return err;
    // A fraction rounds to the nearest whole number, halves to even.
    parsed = std::nearbyint(parsed);
    // Bounds are inclusive and are checked after rounding. Example: 32767.4 becomes 32767 and
    // passes for a 16-bit read, while 32767.6 becomes 32768 and returns overflow.
    if (!(parsed >= low && parsed <= high)) return errors::overflow;
    value = parsed;
    return 0;
}

int QuotedListReader::readInt16(std::int16_t& value) {
    double whole = 0;
    if (int err = readWhole(whole, -32768.0, 32767.0)) return err;
    // The cast is exact because whole is a whole number already checked to fit the type.
    value = static_cast<std::int16_t>(whole);
    return 0;
}

int QuotedListReader::readInt32(std::int32_t& value) {
    double whole = 0;
    if (int err = readWhole(whole, -2147483648.0, 2147483647.0)) return err;
    value = static_cast<std::int32_t>(whole);
    return 0;
}

} // namespace vardelin
