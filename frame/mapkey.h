#pragma once

#include <QString>

namespace keymap {

// Turns the 18 punctuation and digit keys of an English keyboard into the Hungarian accented
// vowels before the character reaches the box; every other character passes unchanged.
void MapKey(char16_t& KeyAscii);

// The English-keyboard keys that the key map turns into this text, as a learner types it.
QString EnglishKeysFor(const QString& text);

// Every letter with the key that types it, in key names a speech synthesizer can say
// ("á: apostrophe; é: semicolon; ...").
QString KeyChartInWords();

}  // namespace keymap
