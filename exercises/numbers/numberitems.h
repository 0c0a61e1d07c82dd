#pragma once

#include <array>
#include <cstddef>

// Exercise 7: numbers in figures to be written in words. Items 0..15 are the standard set,
// 0..32 the Plus set. Which items stand on a grey plate is decided by the window, not here.
namespace numbers {

struct Item {
    const char* prompt;  // the figures
    const char* answer;  // the words for them
    const char* tail;    // the noun shown after the answer box
};

// The table's size, which is the Plus set's, and the last item of the standard set.
inline constexpr std::size_t kCount = 33;
inline constexpr int kStandardLast = 15;

extern const std::array<Item, kCount> kItems;

}  // namespace numbers
