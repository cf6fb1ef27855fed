#pragma once
// The two books an asset is depreciated in. The engine numbers them 1 tax and
// 2 book value; the control file and the report options keep "T" and "B".
#include "codes/code_table.h"

namespace vardelin {

enum class Book : char { Tax = 'T', BookValue = 'B' };

inline constexpr CodeRow<Book> kBookCodes[] = {
    {Book::Tax, "T", "Tax"},
    {Book::BookValue, "B", "Book Value"},
};
inline constexpr const auto& codeTable(Book) {
    return kBookCodes;
}

// 1 tax, 2 book value.
inline constexpr int bookNumber(Book book) {
    return book == Book::BookValue ? 2 : 1;
}

} // namespace vardelin
