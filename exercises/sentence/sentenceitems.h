#pragma once

#include <array>

// The sentences of exercises 4-6 as one table indexed 0..80: exercise 4 is 0..35 (standard
// 0..11), exercise 5 is 36..55 (standard 36..42), exercise 6 is 56..80 (standard 56..62).
namespace sentence {

struct Item {
    const char* prompt;  // sentence start, up to the stem of the word to complete
    const char* answer;  // the same start with the completed word
    const char* tail;    // rest of the sentence, shown after one blank
};

extern const std::array<Item, 81> kItems;

}  // namespace sentence
