#pragma once
// Which books an entity keeps.
#include "codes/book.h"

namespace vardelin {

enum class RegisterType : char { Tax = 'T', BookValue = 'B', TaxAndBook = 'O' };

inline constexpr CodeRow<RegisterType> kRegisterTypeCodes[] = {
    {RegisterType::Tax, "T", "Tax"},
    {RegisterType::BookValue, "B", "Book"},
    {RegisterType::TaxAndBook, "O", "Tax & Book"},
};
inline constexpr const auto& codeTable(RegisterType) {
    return kRegisterTypeCodes;
}

inline constexpr bool keepsTax(RegisterType t) {
    return t == RegisterType::Tax || t == RegisterType::TaxAndBook;
}
inline constexpr bool keepsBook(RegisterType t) {
    return t == RegisterType::BookValue || t == RegisterType::TaxAndBook;
}
// The book a report or a calculation uses: the only book of a one-book
// register, else the one asked for.
inline constexpr Book reportBook(RegisterType t, Book asked) {
    if (t == RegisterType::Tax) return Book::Tax;
    if (t == RegisterType::BookValue) return Book::BookValue;
    return asked;
}

} // namespace vardelin
