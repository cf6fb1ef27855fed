#pragma once
// Text pieces shared by the asset listings and the movement report: the
// first two header lines, the wording of a file error met while sweeping,
// the wrapped description field and amounts shown in parentheses.
#include "reports/page_buffer.h"

#include <string>
#include <string_view>

namespace vardelin {

// `registerTitle` centred on `lineWidth` with the page mark at lineWidth - 8,
// and a line of `lineWidth` spaces.
void fillTitleLines(std::vector<std::string>& lines, std::string_view registerTitle, int lineWidth);

// A description too long for its field: the first part, to be written as a
// line of its own (empty when the text fits), and the field for the line of
// amounts.
struct WrappedDescription {
    std::string firstLine;
    std::string field;
};
// Breaks at the last blank at or before column `width` (past the code when
// the code leads the text), else at column `width`; the rest is indented by
// the code width plus one, or by one blank.
WrappedDescription wrapDescription(const std::string& text, std::size_t width, bool withCode);

// A formatted amount field in parentheses: "(" in place of the blank before
// its first digit or sign, ")" after it. A field with no leading blank gets
// "(" in front and must start one column to the left (shiftLeft). A zero
// amount is left as it is.
struct Bracketed {
    std::string text;
    bool shiftLeft = false;
};
Bracketed bracketAmount(double value, int width);
// Writes bracketAmount(value, width) so that its field starts at `column`.
void placeBracketed(std::string& line, int column, double value, int width);

} // namespace vardelin
