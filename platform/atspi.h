#pragma once

class QObject;

namespace platform {

// Mends what Qt's AT-SPI bridge tells a screen reader wrongly or in the wrong order (see
// docs/ARCHITECTURE.md, "What a screen reader hears"). Does nothing where there is no bridge.
void MendAtSpiBridge();

// The control is getting the focus: a caret move in it reaches the screen reader only once the
// focus has, as Qt tells the focus only after the control's focus handler has run.
void HoldCaretUntilFocusTold(QObject* control);

}  // namespace platform
