#pragma once

#include <deque>

class QEvent;

namespace platform {

// Keeps an Alt+letter access key from leaving the focus in the menu bar under a screen reader.
// The accessibility bridge holds every key event until the screen reader has seen it, then
// delivers it again; the Alt press delivered again arms the menu bar's Alt navigation after the
// access key has fired, so the Alt release that follows opens the menu bar. Such a press is
// dropped; an Alt pressed and released alone arms the menu bar as usual.
class AltChords {
public:
    // True when the event is an Alt press delivered again whose chord has already fired.
    bool Swallow(const QEvent* event);

private:
    // One entry for each real Alt press not yet delivered again: whether it made a chord.
    std::deque<bool> pending_;
};

}  // namespace platform
