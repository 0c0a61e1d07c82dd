#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace platform {

// Mends what Qt's AT-SPI bridge tells a screen reader wrongly or in the wrong order (see
// docs/ARCHITECTURE.md, "What a screen reader hears"). Does nothing where there is no bridge.
void MendAtSpiBridge();

// The role Qt's bridge tells wrongly for the object, as the screen reader is told it instead
// ("check menu item" for a checkable menu item); empty where the bridge tells it right.
QString MendedAtSpiRole(QAccessibleInterface* object);

// The name Qt's bridge tells wrongly for the object, as the screen reader is told it instead (a
// menu item's caption without its ellipsis, "About" for "About..."); empty where the bridge
// tells it right.
QString MendedAtSpiName(QAccessibleInterface* object);

// The control is getting the focus: a caret move in it reaches the screen reader only once the
// focus has, as Qt tells the focus only after the control's focus handler has run.
void HoldCaretUntilFocusTold(QObject* control);

}  // namespace platform
