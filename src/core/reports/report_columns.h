#pragma once
// The tables of named amount columns the movement report and the capital
// profits schedule print: each report numbers its columns from 1 in an
// `enum class`, in the order they print, and keeps one row a column in that
// order; the totals are indexed by the same numbers.
#include <array>
#include <cstddef>

namespace vardelin {

// A row of a line whose fields follow one another: the column and the width
// of its field with cents (whole dollars print in the same width).
template <typename Column> struct FieldWidth {
    Column column;
    int width;
};

// The totals index of a column.
template <typename Column> constexpr std::size_t columnSlot(Column column) {
    return static_cast<std::size_t>(column);
}

// True when the rows name the columns 1, 2, 3 ... in turn.
template <typename Field, std::size_t N>
constexpr bool inColumnOrder(const std::array<Field, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        if (columnSlot(table[i].column) != i + 1) return false;
    return true;
}

// The row of a column in a table in column order.
template <typename Field, std::size_t N>
constexpr const Field& fieldOf(const std::array<Field, N>& table, decltype(Field::column) column) {
    return table[columnSlot(column) - 1];
}

} // namespace vardelin
