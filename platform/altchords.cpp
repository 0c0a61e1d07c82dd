#include "platform/altchords.h"

#include <QAccessible>
#include <QKeyEvent>

namespace platform {

bool IsAltPressDeliveredAgain(const QEvent* event)
{
    return event->type() == QEvent::KeyPress && !event->spontaneous() &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt && QAccessible::isActive();
}

}  // namespace platform
