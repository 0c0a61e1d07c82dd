#pragma once

#include <QString>
#include <span>

namespace keymap {

// One key of the map: the character an English keyboard types, the letter it becomes, and the
// key as a speech synthesizer says it.
struct Mapping {
    char16_t typed;
    char16_t letter;
    const char* key;
};

// The whole map, the one place it is written: the nine keys of the chart, then the same keys
// with Shift for the capitals. The chart, the spoken chart and the map itself come from it; the
// README's and the manual page's tables are checked against it.
std::span<const Mapping> Keys();

// Turns the 18 punctuation and digit keys of an English keyboard into the Hungarian accented
// vowels before the character reaches the box; every other character passes unchanged.
void MapKey(char16_t& KeyAscii);

// The English-keyboard keys that the key map turns into this text, as a learner types it.
QString EnglishKeysFor(const QString& text);

// Every letter with the key that types it, in key names a speech synthesizer can say
// ("á: apostrophe key, é: semicolon key, ...").
QString KeyChartInWords();

// The chart the learner sees: each small letter with its key, as the charts show them.
QString KeyChartText(bool leadingBlank);

}  // namespace keymap
