#pragma once

class QEvent;

namespace platform {

// Keeps an Alt+letter access key from leaving the focus in the menu bar under a screen reader.
// The accessibility bridge holds every key event until the screen reader has seen it, then
// delivers it again, no longer spontaneous, and late when the screen reader is busy. The Alt
// press delivered again arms the menu bar's Alt navigation afresh after the access key has
// disarmed it, and an Alt release delivered late finds the menu bar armed by the next real Alt
// press: either opens the menu bar. The real Alt press and release have already done all the
// menu bar needs, so neither is delivered a second time.
bool IsAltKeyDeliveredAgain(const QEvent* event);

// A letter, digit or sign typed with Alt that no access key took. Qt hands it on to the focused
// box as typed text; on Windows such a key types nothing, and a learner who misses an access
// key must not find its letter in the answer. Ctrl+Alt is AltGr on Windows, which types the
// layout's third letters, and macOS's Option (Alt to Qt) types letters of its own, on the
// desktop and in a browser: both pass.
bool IsStrayAltLetter(const QEvent* event);

}  // namespace platform
