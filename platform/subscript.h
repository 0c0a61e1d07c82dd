#pragma once

#include <cstddef>
#include <iterator>

#include "platform/trap.h"

namespace platform {

// A cell of a table by the int index a window keeps. Outside the table it is the run-time
// error "Subscript out of range", which a trapped routine turns into a quiet end.
template <class Table>
decltype(auto) At(Table& table, int index)
{
    if (index < 0 || std::size_t(index) >= std::size(table))
        throw RuntimeError("Subscript out of range");
    return table[std::size_t(index)];
}

}  // namespace platform
