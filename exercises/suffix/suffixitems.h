#pragma once

#include <array>
#include <cstdint>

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

// How each exercise shows in the window: its number, its suffixes and their colour (0x00BBGGRR).
struct Look {
    const char* number;
    const char* pattern;
    std::uint32_t colour;
};
inline constexpr std::array<Look, 3> kLooks{{
    {"1.", "-ban/-ben", 0x006698CC},
    {"2.", "-n/-on/-en/-ön", 0x006698CC},
    {"3.", "-t/-ot/-at/-et/-öt", 0x0080FFFF},
}};

}  // namespace suffix
