/*
 * Picks out Alt key events that did not come from the window system; the type test must precede
 * the cast to QKeyEvent.
 */
#include "platform/altchords.h"

#include <QAccessible>
#include <QKeyEvent>

namespace platform {

bool IsAltKeyDeliveredAgain(const QEvent* event)
{
    const QEvent::Type type = event->type();
    return (type == QEvent::KeyPress || type == QEvent::KeyRelease) && !event->spontaneous() &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt && QAccessible::isActive();
}

}  // namespace platform
