#pragma once

#include <array>

// Word lists of the three suffix drills. Each list opens with its standard set; the Plus set is
// the whole list, so the two sets never need separate tables.
namespace suffix {

struct Item {
    const char* word;    // shown in the word box
    const char* answer;  // the whole suffixed form; may alter the end of the word
};

extern const std::array<Item, 33> kEx1Items;  // "-ban/-ben"
extern const std::array<Item, 30> kEx2Items;  // "-n/-on/-en/-ön"
extern const std::array<Item, 46> kEx3Items;  // "-t/-ot/-at/-et/-öt"

// Size of each standard set, i.e. the leading items of the list.
inline constexpr int kEx1Standard = 18, kEx2Standard = 22, kEx3Standard = 17;

}  // namespace suffix
