#pragma once

#include <array>

// Exercise 7: numbers in figures to be written in words. Items 0..15 are the standard set,
// 0..32 the Plus set. Which items stand on a grey plate is decided by the window, not here.
namespace numbers {

struct Item {
    const char* prompt;  // the figures
    const char* answer;  // the words for them
    const char* tail;    // the noun shown after the answer box
};

extern const std::array<Item, 33> kItems;

}  // namespace numbers
