/*
 * Decides which keystrokes and whole texts an entry field of a given mode accepts, with one
 * character table, accepts, shared by both paths. Text mode accepts everything.
 */
#include "foundation/key_filter.h"

namespace vardelin {

namespace {

bool isDigit(int key) {
    return key >= '0' && key <= '9';
}

bool accepts(int key, KeyFilterMode mode) {
    switch (mode) {
    case KeyFilterMode::WholeNumber:
        return key == '-' || isDigit(key);
    case KeyFilterMode::Decimal:
        return key == '-' || key == '.' || isDigit(key);
    case KeyFilterMode::Date:
        return key == '/' || isDigit(key);
    default:
        return true;
    }
}

} // namespace

KeyFilterResult filterEntryKey(int& keyCode, KeyFilterMode mode) {
    constexpr int backspace = 8, tab = 9, enter = 13;
    // Backspace and Tab pass in every mode, before the mode's characters are looked at.
    if (keyCode == backspace || keyCode == tab) return KeyFilterResult::Pass;
    if (keyCode == enter) {
        keyCode = 0;
        return KeyFilterResult::NextField;
    }
    if (accepts(keyCode, mode)) return KeyFilterResult::Pass;
    keyCode = 0;
    return KeyFilterResult::Rejected;
}

bool acceptEntryText(std::string& text, KeyFilterMode mode) {
    if (mode == KeyFilterMode::Text) return true;
    const bool number = mode != KeyFilterMode::Date;
    // Commas are dropped for WholeNumber and Decimal before the check, so "1,234.5" becomes
    // "1234.5" and passes. "1.2.3" fails at the second point, "12-3" fails at its minus, and an
    // empty text passes.
    if (number) std::erase(text, ',');
    int points = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!accepts(static_cast<unsigned char>(c), mode)) return false;
        if (number && c == '-' && i != 0) return false;
        if (c == '.' && ++points > 1) return false;
    }
    return true;
}

} // namespace vardelin
