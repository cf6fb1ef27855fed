/*
 * Builds text pieces shared by the reports: the two title lines, a description wrapped to its
 * field, and amounts in parentheses. Each is a fixed-width string that callers place into their
 * lines.
 */
#include "reports/asset_listing_text.h"

#include "reports/generator_errors.h"

#include "foundation/amounts.h"
#include "foundation/text.h"
#include "reports/schedule_layout.h"

#include <cmath>

namespace vardelin {

void fillTitleLines(std::vector<std::string>& lines, std::string_view registerTitle,
                    int lineWidth) {
    lines[0] = centreText(registerTitle, lineWidth);
    // The mark sits 8 columns from the right end, where printing later writes "Page n".
    overlayText(lines[0], kPageMark, lineWidth - 8);
    lines[1] = std::string(static_cast<std::size_t>(lineWidth), ' ');
}

WrappedDescription wrapDescription(const std::string& text, std::size_t width, bool withCode) {
    constexpr std::size_t kCodeWidth = 8;
    WrappedDescription out;
    if (text.size() <= width) {
        out.field = padRight(text, width);
        return out;
    }
    // A blank inside the code field is no place to break.
    const std::size_t lowest = withCode ? kCodeWidth + 1 : 1;
    std::size_t cut = width;
    // For example, at width 10 with no code, "ABC DEFGHIJKL" finds the blank at p = 4. The first
    // line is "ABC " padded and the field is " DEFGHIJKL". When no blank is found, the cut stays
    // at width. Because lowest is at least 1, the unsigned p never wraps below zero.
    for (std::size_t p = width; p >= lowest; --p) {
        if (text[p - 1] == ' ') {
            cut = p;
            break;
        }
    }
    out.firstLine = padRight(text.substr(0, cut), width);
    const std::string indent(withCode ? kCodeWidth + 1 : 1, ' ');
    out.field = padRight(indent + text.substr(cut), width);
    return out;
}

Bracketed bracketAmount(double value, int width) {
    Bracketed out{formatAmount(value, width, 0.01), false};
    // Zero is judged at cents, as the field shows it.
    if (std::fabs(value) < 0.005) return out;
    const std::size_t first = out.text.find_first_not_of(' ');
    // An all-blank field is left as it is.
    if (first == std::string::npos) return out;
    // For example, "   12.50" becomes "  (12.50)": the bracket replaces the last leading blank,
    // and the text grows by the closing one.
    if (first > 0) {
        out.text[first - 1] = '(';
    } else {
        out.text.insert(0, 1, '(');
        out.shiftLeft = true;
    }
    out.text += ')';
    return out;
}

void placeBracketed(std::string& line, int column, double value, int width) {
    const Bracketed b = bracketAmount(value, width);
    // Starting one column left keeps the digits of a shifted field in the same columns as an
    // unbracketed amount.
    placeAt(line, b.shiftLeft ? column - 1 : column, b.text);
}

} // namespace vardelin
