#pragma once

#include <QString>
#include <array>
#include <cstddef>

// A column of a window's item pool filled afresh from its item table: one field of each item,
// in order. The column and the table are the same length, or this does not compile.
template <class Item, std::size_t N>
void FillColumn(std::array<QString, N>& column, const std::array<Item, N>& items,
                const char* const Item::*field)
{
    for (std::size_t i = 0; i < N; ++i) column[i] = QString::fromUtf8(items[i].*field);
}
