#include "interchange/import_reader.h"

#include "foundation/status.h"
#include "foundation/text.h"
#include "store/quoted_list.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace vardelin {
namespace {

bool isBlankByte(int c) {
    return c == ' ' || c == '\t';
}
bool isLineEndByte(int c) {
    return c == '\r' || c == '\n';
}

} // namespace

int ImportItemReader::peek() {
    if (pos_ < size_) return static_cast<unsigned char>(buffer_[pos_]);
    if (fromMemory_) {
        if (memory_.empty()) return -1;
        size_ = std::min(memory_.size(), sizeof buffer_);
        memory_.copy(buffer_, size_);
        memory_.remove_prefix(size_);
    } else {
        if (!file_ || readFailed_) return -2;
        size_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        if (size_ == 0) {
            if (std::ferror(file_)) {
                readFailed_ = true;
                return -2;
            }
            return -1;
        }
    }
    pos_ = 0;
    return static_cast<unsigned char>(buffer_[pos_]);
}

void ImportItemReader::bump() {
    if (pos_ >= size_) return;
    const char c = buffer_[pos_++];
    if (c == '\n' && !afterReturn_) ++line_;
    if (c == '\r') ++line_;
    afterReturn_ = c == '\r';
}

void ImportItemReader::startItem() {
    itemNumber_ = itemLine_ == line_ ? itemNumber_ + 1 : 1;
    itemLine_ = line_;
}

int ImportItemReader::item(std::string& value) {
    value.clear();
    int c = peek();
    while (isBlankByte(c)) {
        bump();
        c = peek();
    }
    // A comma at the end of a line leaves an empty last item on that line.
    if (afterComma_ && isLineEndByte(c)) {
        afterComma_ = false;
        startItem();
        bump();
        return 0;
    }
    // Otherwise line breaks only separate; empty lines hold no items.
    while (isBlankByte(c) || isLineEndByte(c)) {
        bump();
        c = peek();
    }
    if (c == -2) return errors::ioError;
    if (c == -1) return errors::endOfFile;
    startItem();

    auto keep = [&](int byte) {
        if (value.size() < kMaxImportItem) value += static_cast<char>(byte);
    };
    if (c == '"') {
        bump();
        // Up to the closing quote; a missing one takes the rest of the file.
        for (c = peek(); c >= 0 && c != '"'; c = peek()) {
            keep(c);
            bump();
        }
        if (c == '"') bump();
        // Anything between the closing quote and the delimiter is dropped.
        for (c = peek(); c >= 0 && c != ',' && !isLineEndByte(c); c = peek()) bump();
    } else {
        for (; c >= 0 && c != ',' && !isLineEndByte(c); c = peek()) {
            keep(c);
            bump();
        }
        while (!value.empty() && isBlankByte(static_cast<unsigned char>(value.back())))
            value.pop_back();
    }
    if (c == -2) return errors::ioError;
    afterComma_ = c == ',';
    if (c >= 0) bump(); // the comma or the line end
    return 0;
}

int ImportItemReader::readText(std::string& value) {
    std::string raw;
    if (int error = item(raw)) return error;
    value = trim(raw);
    return 0;
}

int ImportItemReader::number(double& value) {
    std::string raw;
    if (int error = item(raw)) return error;
    const std::string text = trim(raw);
    if (text.empty()) {
        value = 0;
        return 0;
    }
    // The quoted-list reader knows the number forms; a separator inside a
    // quoted item would make it see two items.
    if (text.find_first_of(",\r\n\"") != std::string::npos) return errors::typeMismatch;
    return QuotedListReader(text).readNumber(value);
}

int ImportItemReader::readDouble(double& value) {
    double parsed = 0;
    if (int error = number(parsed)) return error;
    value = parsed;
    return 0;
}

int ImportItemReader::readSingle(float& value) {
    double parsed = 0;
    if (int error = number(parsed)) return error;
    if (std::fabs(parsed) > FLT_MAX) return errors::overflow;
    value = static_cast<float>(parsed);
    return 0;
}

int ImportItemReader::readInt16(std::int16_t& value) {
    double parsed = 0;
    if (int error = number(parsed)) return error;
    // Whole numbers as the quoted-list reader makes them: halves to even.
    parsed = std::nearbyint(parsed);
    if (!(parsed >= -32768.0 && parsed <= 32767.0)) return errors::overflow;
    value = static_cast<std::int16_t>(parsed);
    return 0;
}

} // namespace vardelin
