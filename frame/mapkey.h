#pragma once

namespace shared {

// Turns the 18 punctuation and digit keys of an English keyboard into the Hungarian accented
// vowels before the character reaches the box; every other character passes unchanged.
void MapKey(char16_t& KeyAscii);

}  // namespace shared
