#pragma once

class QEvent;

namespace platform {

// Keeps an Alt+letter access key from leaving the focus in the menu bar under a screen reader.
// The accessibility bridge holds every key event until the screen reader has seen it, then
// delivers it again, no longer spontaneous. An Alt press delivered again arms the menu bar's
// Alt navigation afresh after the access key has disarmed it, and the Alt release that follows
// opens the menu bar; after an Alt pressed and released alone it turns the menu bar off again.
// The real press has armed the menu bar already: the second one is dropped.
bool IsAltPressDeliveredAgain(const QEvent* event);

}  // namespace platform
